#!/usr/bin/env python3
"""Covering sets of 5-number lines that a group of maps of the numbers leaves as they are.

Offline, for the wheels the program carries. A group acting on the pool splits the lines and the
t-subsets into orbits; a set made of whole line orbits covers a t-subset orbit as soon as one of
its lines holds one member of it. So the search is a small 0/1 programme over orbits (Kramer and
Mesner): the fewest lines, every t-subset orbit covered. CBC (Debian's coinor-cbc) solves it.

    orbitcover.py T V GROUP [--m M] [--k K] [--exact] [--seconds S] [--out FILE]

GROUP names the maps, on the numbers 1..V:
    affine:Q:H[:E]   x -> w x + b over the field of Q elements, w of order H; E numbers fixed
    affinef:Q:H[:E]  the same with the field's Frobenius map x -> x^p
    psl:Q:H[:E]      x -> w x + b and x -> -1/x on the field and infinity (Q+1 numbers), E fixed
    pslf:Q:H[:E]     the same with the Frobenius map
    cyclic:N:A[:E]   x -> x + 1 and x -> A x modulo N; E numbers fixed
    cyclic2:N:A[:E]  the same on two copies of the numbers modulo N
    cycles:N:C[:E]   x -> x + 1 on C copies of the numbers modulo N; E numbers fixed
    all              each of the above of order V/2 to 12 V in turn; the smallest set is kept
--m M asks only that each t-subset share M of its numbers with a line ("M if T").
--exact asks every t-subset to lie in exactly one line (a Steiner system).
The set is written as the coversearch sets are: a header, then a line per row, numbers 1..V.
"""
import argparse
import itertools
import math
import os
import subprocess
import sys
import tempfile


def field(q):
    """Addition and multiplication tables of the field with q elements, and a primitive element."""
    p = next(d for d in range(2, q + 1) if q % d == 0)
    k = 0
    while p ** k < q:
        k += 1
    assert p ** k == q, "not a prime power"

    def digits(x):
        return [(x // p ** i) % p for i in range(k)]

    def number(ds):
        return sum(d * p ** i for i, d in enumerate(ds))

    def polymulmod(a, b, mod):
        prod = [0] * (2 * k)
        for i, x in enumerate(a):
            for j, y in enumerate(b):
                prod[i + j] = (prod[i + j] + x * y) % p
        for i in range(2 * k - 1, k - 1, -1):  # mod is monic of degree k
            c = prod[i]
            if c:
                for j in range(k + 1):
                    prod[i - k + j] = (prod[i - k + j] - c * mod[j]) % p
        return prod[:k]

    add = [[number([(a + b) % p for a, b in zip(digits(x), digits(y))]) for y in range(q)]
           for x in range(q)]
    # the first monic polynomial of degree k that gives a field: every element but 0 has an
    # inverse (having no root is not enough from degree 4 on)
    for low in itertools.product(range(p), repeat=k):
        mod = list(low) + [1]
        mul = [[number(polymulmod(digits(x), digits(y), mod)) for y in range(q)]
               for x in range(q)]
        if all(1 in mul[x] for x in range(1, q)):
            break
    for g in range(2, q) if q > 2 else [1]:
        seen, x = set(), 1
        for _ in range(q - 1):
            x = mul[x][g]
            seen.add(x)
        if len(seen) == q - 1:
            return p, add, mul, g
    raise ValueError("no primitive element")


def group_generators(spec, v):
    kind, *args = spec.split(":")
    args = [int(a) for a in args]
    gens = []
    if kind in ("affine", "affinef", "psl", "pslf"):
        q, h = args[0], args[1]
        extra = args[2] if len(args) > 2 else 0
        p, add, mul, g = field(q)
        proj = kind.startswith("psl")
        n = q + (1 if proj else 0) + extra
        assert n == v, f"the group acts on {n} numbers, not {v}"
        inf = q

        def perm(f):
            return [f(x) if x < q else x for x in range(n)]

        e = 1
        while e < q:  # translations by an additive basis
            gens.append(perm(lambda x, e=e: add[x][e]))
            e *= p
        w = 1
        for _ in range((q - 1) // h):
            w = mul[w][g]
        gens.append(perm(lambda x: mul[x][w]))
        if kind.endswith("f"):
            def frob(x):
                y = 1
                for _ in range(p):
                    y = mul[y][x]
                return y if x else 0
            gens.append(perm(frob))
        if proj:
            neg1 = next(y for y in range(q) if add[1][y] == 0)
            inv = {x: next(y for y in range(q) if mul[x][y] == 1) for x in range(1, q)}
            t = list(range(n))
            t[0], t[inf] = inf, 0
            for x in range(1, q):
                t[x] = mul[neg1][inv[x]]
            gens.append(t)
    elif kind in ("cyclic", "cyclic2", "cycles"):
        # copies of the numbers modulo N turned together (and multiplied by A); E fixed
        m = args[0]
        copies, a = {"cyclic": (1, args[1]), "cyclic2": (2, args[1]), "cycles": (args[1], 1)}[kind]
        extra = args[2] if len(args) > 2 else 0
        n = copies * m + extra
        assert n == v, f"the group acts on {n} numbers, not {v}"

        def on_copies(f):
            return [f(x % m) + (x // m) * m if x < copies * m else x for x in range(n)]
        gens.append(on_copies(lambda x: (x + 1) % m))
        if a != 1:
            gens.append(on_copies(lambda x: (a * x) % m))
    else:
        raise ValueError("unknown group " + kind)
    for gen in gens:
        assert sorted(gen) == list(range(v)), "not a permutation"
    return gens


def is_prime_power(q):
    p = next(d for d in range(2, q + 1) if q % d == 0)
    while q % p == 0:
        q //= p
    return q == 1


def unit_order(a, n):
    if math.gcd(a, n) != 1:
        return None
    k, x = 1, a % n
    while x != 1:
        x, k = x * a % n, k + 1
    return k


def candidate_groups(v):
    """The groups "all" tries for V numbers: of order V/2 to 12 V, the largest (quickest) first."""
    out = {}
    for e in range(4):
        q = v - e
        if q > 3 and is_prime_power(q):
            for h in range(1, q):
                if (q - 1) % h == 0:
                    out[f"affine:{q}:{h}:{e}"] = q * h
        n, seen = v - e, set()
        prime = n > 1 and all(n % d for d in range(2, int(n ** 0.5) + 1))
        for a in range(1, n):
            o = unit_order(a, n)
            if o and o not in seen and not prime:  # a prime cycle is an affine group above
                seen.add(o)
                out[f"cyclic:{n}:{a}:{e}"] = n * o
        if (v - e) % 2 == 0:
            n, seen = (v - e) // 2, set()
            for a in range(1, n):
                o = unit_order(a, n)
                if o and o not in seen:
                    seen.add(o)
                    out[f"cyclic2:{n}:{a}:{e}"] = n * o
    return sorted((g for g, order in out.items() if v / 2 <= order <= 12 * v),
                  key=lambda g: -out[g])


def image(mask, gen):
    out = 0
    while mask:
        low = mask & -mask
        out |= 1 << gen[low.bit_length() - 1]
        mask ^= low
    return out


def orbits(v, k, gens):
    """Orbits of the k-subsets: (representatives, orbit sizes, map subset -> orbit number)."""
    masks = [sum(1 << x for x in c) for c in itertools.combinations(range(v), k)]
    orbit_of = {}
    reps, sizes = [], []
    for mask in masks:
        if mask in orbit_of:
            continue
        number = len(reps)
        orbit_of[mask] = number
        todo = [mask]
        count = 1
        while todo:
            cur = todo.pop()
            for gen in gens:
                nxt = image(cur, gen)
                if nxt not in orbit_of:
                    orbit_of[nxt] = number
                    todo.append(nxt)
                    count += 1
        reps.append(mask)
        sizes.append(count)
    return reps, sizes, orbit_of


def members(mask, gens):
    seen = {mask}
    todo = [mask]
    while todo:
        cur = todo.pop()
        for gen in gens:
            nxt = image(cur, gen)
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def solve(t, v, k, group, exact, seconds, m=None):
    """The set of whole orbits CBC finds in the time, as masks, and CBC's word on it. With m < t
    a line covers the ways of t numbers that share m of its numbers with it."""
    m = t if m is None else m
    gens = group_generators(group, v)
    reps, sizes, orbit_line = orbits(v, k, gens)
    _, sizes_t, orbit_t = orbits(v, t, gens)
    # rows[i]: the line orbits that cover way orbit i, each with how many of its lines hold one
    # given way of that orbit (what an exact set counts)
    rows = [[] for _ in sizes_t]
    if m == t:
        for j, rep in enumerate(reps):
            count = {}
            for c in itertools.combinations([x for x in range(v) if rep >> x & 1], t):
                i = orbit_t[sum(1 << x for x in c)]
                count[i] = count.get(i, 0) + 1
            for i, n in count.items():
                rows[i].append((j, n * sizes[j] // sizes_t[i]))
    else:
        pairs = set()
        for line, j in orbit_line.items():
            pts = [x for x in range(v) if line >> x & 1]
            for c in itertools.combinations(pts, m):
                inner = sum(1 << x for x in c)
                rest = [x for x in range(v) if not inner >> x & 1]
                for d in itertools.combinations(rest, t - m):
                    pairs.add((orbit_t[inner | sum(1 << x for x in d)], j))
        for i, j in pairs:
            rows[i].append((j, 1))
    print(f"{group}: {len(reps)} line orbits, {len(sizes_t)} way orbits", file=sys.stderr)

    with tempfile.TemporaryDirectory() as tmp:
        lp, sol = os.path.join(tmp, "m.lp"), os.path.join(tmp, "m.sol")
        with open(lp, "w") as f:
            f.write("Minimize\n obj: " + " + ".join(f"{n} x{j}" for j, n in enumerate(sizes)) +
                    "\nSubject To\n")
            for i, row in enumerate(rows):
                if exact:
                    f.write(f" c{i}: " + " + ".join(f"{n} x{j}" for j, n in row) + " = 1\n")
                else:
                    f.write(f" c{i}: " + " + ".join(f"x{j}" for j, _ in row) + " >= 1\n")
            f.write("Binary\n" + "\n".join(f" x{j}" for j in range(len(sizes))) + "\nEnd\n")
        subprocess.run(["cbc", lp, "sec", str(seconds), "solve", "solu", sol],
                       stdout=subprocess.DEVNULL, check=True)
        chosen, status = [], "no solution"
        if os.path.exists(sol):
            with open(sol) as f:
                status = f.readline().strip()
                for line in f:
                    parts = line.split()
                    if len(parts) >= 3 and parts[1].startswith("x") and float(parts[2]) > 0.5:
                        chosen.append(int(parts[1][1:]))
    lines = set()
    for j in chosen:
        lines |= members(reps[j], gens)
    # proven here too (the program proves every set again when it is taken in)
    for way in itertools.combinations(range(v), t):
        mask = sum(1 << x for x in way)
        if not any(bin(mask & line).count("1") >= m for line in lines):
            return None, status
    print(f"{group}: {status}; {len(lines)} lines", file=sys.stderr)
    return lines, status


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("t", type=int)
    ap.add_argument("v", type=int)
    ap.add_argument("group", help='a group as above, or "all" for every candidate in turn')
    ap.add_argument("--exact", action="store_true")
    ap.add_argument("--m", type=int, help="numbers of the way a line must hold (t unless given)")
    ap.add_argument("--k", type=int, default=5, help="numbers in a line (4 for parts of a set)")
    ap.add_argument("--seconds", type=float, default=120, help="for CBC, each group")
    ap.add_argument("--out")
    a = ap.parse_args()

    best, best_group = None, None
    for group in candidate_groups(a.v) if a.group == "all" else [a.group]:
        lines, _ = solve(a.t, a.v, a.k, group, a.exact, a.seconds, a.m)
        if lines and (best is None or len(lines) < len(best)):
            best, best_group = lines, group
    if best is None:
        sys.exit("no set found")
    text = (f"# {a.m or a.t} if {a.t}, {a.v} numbers, {a.k} to a line: {len(best)} lines "
            f"({best_group})\n" + "".join(
                " ".join(str(x + 1) for x in range(a.v) if line >> x & 1) + "\n"
                for line in sorted(best)))
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
