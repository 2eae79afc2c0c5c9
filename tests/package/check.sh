#!/usr/bin/env bash
# Checks the Debian package: its fields and dependencies, that it holds exactly the program, the
# desktop entry, the icons and the metadata, and that the entry and the metadata pass the
# validators desktops and software centres use. The package is unpacked with `dpkg -x` into a
# temporary root, never installed.
#
#   bash tests/package/check.sh [DEB]   # without DEB it builds one with scripts/package
#
# scripts/test runs it when SORABAKO_PACKAGE_TEST=1 is set.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/lib.sh"
ensure_packages dpkg-dev file desktop-file-utils appstream

if [ "$#" -ge 1 ]; then
    DEB="$1"
else
    DEB="$(bash "$ROOT/scripts/package")"
fi

VERSION="$(sed -n 's/^project(Sorabako VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
ID=example.sorabako.Sorabako
FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# --- name and fields ---------------------------------------------------------------------------
[ "$(basename "$DEB")" = "sorabako_${VERSION}_amd64.deb" ] ||
    fail "file name $(basename "$DEB"), wanted sorabako_${VERSION}_amd64.deb"
[ "$(dpkg-deb -f "$DEB" Package)" = sorabako ] || fail "Package: $(dpkg-deb -f "$DEB" Package)"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "Version: $(dpkg-deb -f "$DEB" Version)"
[ "$(dpkg-deb -f "$DEB" Architecture)" = amd64 ] || fail "Architecture is not amd64"
DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
DEPENDED="$(tr ',' '\n' <<<"$DEPENDS" | sed 's/^ *//; s/ .*//')"  # the names alone
# From the binary (dpkg-shlibdeps), then the three added by hand.
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
    qt6-qpa-plugins qt6-translations-l10n fonts-noto-cjk; do
    grep -qxF "$dep" <<<"$DEPENDED" || fail "Depends lacks $dep: $DEPENDS"
done
# No maintainer scripts: installing and removing only places and takes away files.
dpkg-deb -e "$DEB" "$TMP/control"
EXTRA="$(ls "$TMP/control" | grep -Evx 'control|md5sums' || true)"
[ -z "$EXTRA" ] || fail "control files beyond control and md5sums: $EXTRA"

# --- the files, all of them --------------------------------------------------------------------
dpkg -x "$DEB" "$TMP/root"
EXPECTED="$TMP/expected"
{
    echo ./usr/bin/sorabako
    echo "./usr/share/applications/$ID.desktop"
    echo "./usr/share/metainfo/$ID.metainfo.xml"
    echo "./usr/share/icons/hicolor/scalable/apps/$ID.svg"
    for size in 16 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x${size}/apps/$ID.png"
    done
} | sort >"$EXPECTED"
(cd "$TMP/root" && find . ! -type d | sort) >"$TMP/actual"
diff -u "$EXPECTED" "$TMP/actual" >&2 || fail "the package's files differ from the list above"

BIN="$TMP/root/usr/bin/sorabako"
if [ -f "$BIN" ]; then
    file "$BIN" | grep -q 'ELF 64-bit.*executable.*, stripped' || fail "not a stripped program: $(file "$BIN")"
    [ -x "$BIN" ] || fail "/usr/bin/sorabako is not executable"
    # Runs from the unpacked root with no display: --version needs no window.
    OUT="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$BIN" --version)" ||
        fail "sorabako --version failed"
    [ "$OUT" = "Sorabako $VERSION" ] || fail "sorabako --version printed: $OUT"
fi

for size in 16 24 32 48 64 128 256; do
    PNG="$TMP/root/usr/share/icons/hicolor/${size}x${size}/apps/$ID.png"
    [ -f "$PNG" ] || continue
    file "$PNG" | grep -q "PNG image data, $size x $size," || fail "$(file "$PNG")"
done

# --- the desktop entry and the metadata --------------------------------------------------------
DESKTOP="$TMP/root/usr/share/applications/$ID.desktop"
METAINFO="$TMP/root/usr/share/metainfo/$ID.metainfo.xml"
if [ -f "$DESKTOP" ]; then
    desktop-file-validate "$DESKTOP" >&2 || fail "desktop-file-validate: $DESKTOP"
    for line in "Exec=sorabako" "Icon=$ID" "Name=Sorabako" "Terminal=false"; do
        grep -qx "$line" "$DESKTOP" || fail "the desktop entry lacks $line"
    done
    for key in 'Name\[ja\]' Comment 'Comment\[ja\]'; do
        grep -Eq "^$key=.+" "$DESKTOP" || fail "the desktop entry lacks $key"
    done
    grep -Eq '^Categories=.*(Utility|Game);' "$DESKTOP" || fail "the desktop entry's category"
fi
if [ -f "$METAINFO" ]; then
    appstreamcli validate --no-net "$METAINFO" >&2 || fail "appstreamcli validate: $METAINFO"
    grep -q "<id>$ID</id>" "$METAINFO" || fail "the metadata's id is not $ID"
    grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$METAINFO" ||
        fail "the metadata does not launch $ID.desktop"
    grep -q "<release version=\"$VERSION\"" "$METAINFO" || fail "the metadata's release is not $VERSION"
fi

if [ "$FAILURES" -ne 0 ]; then
    echo "tests/package/check.sh: $FAILURES failure(s) in $DEB" >&2
    exit 1
fi
echo "tests/package/check.sh: $DEB is fine"
