# Shared by scripts/test and scripts/run; sourced, not run.

# The repository's root, whatever the current folder.
SORABAKO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs the given Debian packages that are missing. When all are installed already, apt-get
# is not touched at all, so repeated runs are quick and work offline.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# What building and testing needs. The offscreen Qt platform comes with libqt6gui6; the
# Japanese font lets the window tests measure real Japanese text; Qt's translations make its
# own dialogs Japanese.
BUILD_PACKAGES=(
    cmake ninja-build g++
    qt6-base-dev qt6-base-private-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk
)

# Two jobs on a two-core machine; more where there are more cores.
build_jobs() {
    nproc 2>/dev/null || echo 2
}
