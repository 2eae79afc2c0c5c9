#!/usr/bin/env bash
# Start-up of the program against a bare Qt window (bench/barewindow.cpp), measured from outside
# on a virtual X display:
#
#   bash bench/startup.sh [RUNS] [BUILD_DIR]
#
# Builds both in Release in BUILD_DIR (build/ unless given), then starts each RUNS times (20
# unless given), one after the other, after one start of each that is not counted. Each start is
# timed by bench/startwatch.cpp: to the window mapped and to its first paint, the CPU time of all
# its threads by then, and its resident memory 0.5 s after the paint. The program starts in a
# fresh folder with a generated history of 1,300 draws and an empty settings file, as the demo.
# Prints the medians and the program's ratios to the bare window.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

RUNS="${1:-20}"
BUILD_DIR="${2:-$SORABAKO_ROOT/build}"
ensure_packages "${BUILD_PACKAGES[@]}" pkg-config libxcb-damage0-dev xvfb xauth

cmake -S "$SORABAKO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORABAKO_SANITIZE=OFF -DSORABAKO_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(build_jobs)" \
    --target sorabako barewindow startwatch sorabako-sample-history

WORK="$(mktemp -d)"
XVFB_PID=""
cleanup() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

FOLDER="$WORK/folder"
mkdir -p "$FOLDER"
"$BUILD_DIR/tools/sorabako-sample-history" "$FOLDER/atarimgrp.txt" 1300 >/dev/null
printf '%s\r\n' "[ Sorabako の環境ﾌｧｲﾙ ]" "Your editor=" "Your data dirctory=" \
    "Your calcsoft=" "Your browser=" | iconv -f UTF-8 -t CP932 >"$FOLDER/Sorabako.ini"

# -noreset: the server would reset as each start's last client leaves, refusing the next start.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
if [ ! -s "$WORK/display" ]; then
    echo "bench/startup.sh: Xvfb did not start:" >&2
    cat "$WORK/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(tr -dc '0-9' <"$WORK/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$WORK"

WATCH="$BUILD_DIR/bench/startwatch"
run_bare() { "$WATCH" "$BUILD_DIR/bench/barewindow"; }
run_app() { "$WATCH" "$BUILD_DIR/src/sorabako" "$FOLDER"; }

run_bare >/dev/null
run_app >/dev/null
for _ in $(seq "$RUNS"); do
    run_bare >>"$WORK/bare"
    run_app >>"$WORK/app"
done

# The median of one field (mapped_ms, painted_ms, cpu_ms, rss_kb) over a file's lines.
median() {
    sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Start-up, medians of $RUNS starts each (load average: $(cut -d' ' -f1-3 /proc/loadavg)):"
printf '%-12s %12s %12s %8s\n' "" "program" "bare window" "ratio"
for field in mapped_ms painted_ms cpu_ms rss_kb; do
    app="$(median "$field" "$WORK/app")"
    bare="$(median "$field" "$WORK/bare")"
    printf '%-12s %12s %12s %8s\n' "$field" "$app" "$bare" \
        "$(awk -v a="$app" -v b="$bare" 'BEGIN { printf "%.2f", a / b }')"
done
