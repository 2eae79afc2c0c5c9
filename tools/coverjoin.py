#!/usr/bin/env python3
"""Covering sets built from others, offline, for the wheels the program carries.

    coverjoin.py extend A.txt B.txt M T   lines of A on 1..n, and each part of B (four numbers
                                          on 1..n) with the number n + 1: a set on n + 1 numbers
    coverjoin.py drop A.txt V M T         lines of A on more numbers, the numbers above V taken
                                          away: a line left with T numbers or more is kept,
                                          filled up with the lowest numbers it lacks

With A covering every T of its numbers, "extend" covers every T of n + 1 when B covers every
T - 1 of n, and "drop" covers every T of V. The files are as orbitcover.py and coversearch write
them: a header, then a line of numbers a row. The set is written to standard output; the program
proves it again when it is taken in.
"""
import sys


def read(path):
    with open(path) as f:
        return [list(map(int, row.split())) for row in f if row.strip() and not row.startswith("#")]


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode == "extend" and len(sys.argv) == 6:
        a, b = read(sys.argv[2]), read(sys.argv[3])
        m, t = int(sys.argv[4]), int(sys.argv[5])
        n = max(max(line) for line in a + b)
        lines = {tuple(sorted(line)) for line in a} | {tuple(sorted(part + [n + 1])) for part in b}
        v = n + 1
    elif mode == "drop" and len(sys.argv) == 6:
        a, v = read(sys.argv[2]), int(sys.argv[3])
        m, t = int(sys.argv[4]), int(sys.argv[5])
        lines = set()
        for line in a:
            keep = [x for x in line if x <= v]
            if len(keep) < t:
                continue
            x = 1
            while len(keep) < 5:
                if x not in keep:
                    keep.append(x)
                x += 1
            lines.add(tuple(sorted(keep)))
    else:
        sys.exit(__doc__)
    print(f"# {m} if {t}, {v} numbers: {len(lines)} lines")
    for line in sorted(lines):
        print(*line)


if __name__ == "__main__":
    main()
