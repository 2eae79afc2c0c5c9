#!/usr/bin/env bash
# The background search behind the carried wheels (docs/wheels.md), at the lowest priority:
#
#   nohup setsid nice -n 19 bash tools/coversearch-run.sh BIN DIR > DIR/log.txt 2>&1 &
#
# BIN is sorabako-coversearch, DIR where it keeps the sets (M-T-V.txt). First a quick set for
# every case the program did not carry, then passes over the cases furthest from the best
# published sizes (2 if 2 first: it is quick), each pass with twice the processor seconds of the one before: for each case
# the sets invariant under turns of one cycle (all numbers, all but one), and from the second
# pass on under two half cycles, then the plain search from the smallest set so far.
set -u
# With the kernel's autogroups, nice ranks it only within its own session (setsid): against
# other sessions it still takes a session's share. To yield to them too:
#   echo 19 > /proc/<pid of this script>/autogroup
BIN="$1"
DIR="$2"
for v in $(seq 21 31); do
    for mt in "2 3" "2 4" "2 5" "3 4" "3 5" "4 5" "3 3" "4 4"; do
        [ -e "$DIR/${mt// /-}-$v.txt" ] || "$BIN" $mt "$v" 1 3 1 "$DIR"
    done
done
seconds=15
seed=1
while :; do
    for v in 27 28 29 30 31; do
        "$BIN" 2 2 "$v" $((v / 4)) "$seconds" "$seed" "$DIR"
        "$BIN" 2 2 "$v" 1 "$seconds" "$seed" "$DIR"
    done
    for v in 26 31 30 29 28 27 25 24 23 22 21; do
        for mt in "3 3" "4 4"; do
            "$BIN" $mt "$v" $((v - 1)) "$seconds" "$seed" "$DIR"
            "$BIN" $mt "$v" "$v" "$seconds" "$seed" "$DIR"
            # Past the first pass: two half cycles, and the plain search from the best set.
            if [ "$seconds" -gt 15 ]; then
                "$BIN" $mt "$v" $((v / 2)) "$seconds" "$seed" "$DIR"
                "$BIN" $mt "$v" 1 $((seconds * 2)) "$seed" "$DIR"
            fi
        done
    done
    for c in "4 5 16" "4 5 14" "3 5 18" "3 5 14" "3 4 18" "3 4 16" "3 3 19" "3 3 20" \
        "4 4 13" "4 4 14" "4 4 15" "3 3 16" "4 4 16" "4 4 17" "4 4 18" "4 4 19" "4 4 20"; do
        "$BIN" $c 1 $((seconds * 2)) "$seed" "$DIR"
    done
    for v in $(seq 21 31); do
        for mt in "3 4" "3 5" "4 5"; do
            "$BIN" $mt "$v" $((v - 1)) "$seconds" "$seed" "$DIR"
            "$BIN" $mt "$v" 1 "$seconds" "$seed" "$DIR"
        done
        for mt in "2 3" "2 4" "2 5"; do "$BIN" $mt "$v" 1 "$seconds" "$seed" "$DIR"; done
    done
    seconds=$((seconds * 2))
    seed=$((seed + 1))
done
