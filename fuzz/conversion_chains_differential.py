#!/usr/bin/env python3
"""Runs two builds of numora-calc over larger generated conversion categories and
compares `Conv` for every ordered pair of units (a unit to itself included).

    fuzz/conversion_chains_differential.py OLD_NUMORA_CALC NEW_NUMORA_CALC [--tables N] [--seed S]

Each table is one category of 40 to 150 units: a square grid, a complete bipartite
graph, a random graph of 2 to 12 definitions per unit, or several components (some
units unreachable), with unit names whose sorted order is not the order of the rows.
Every definition multiplies by its own factor (x*k and back x/k with k differing per
row, none a power of another), so that two different chains between the same units
give different values: the values show which chain was taken. Each run converts
from one unit to every unit, so that one process serves many conversions from
several starts. Standard output, standard error and the exit status are compared.
Exit status 0 when every run matched.
"""

import argparse
import os
import random
import sys
import tempfile

from conversion_linsys_differential import run


def names(rng, n):
    taken = set()
    while len(taken) < n:
        taken.add("".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 5))))
    result = sorted(taken)
    rng.shuffle(result)
    return result


def edges(rng, shape, n):
    if shape == "grid":
        side = int(n ** 0.5)
        cells = side * side
        return cells, [(i, i + 1) for i in range(cells) if (i + 1) % side] + \
            [(i, i + side) for i in range(cells - side)]
    if shape == "bipartite":
        half = n // 2
        return n, [(i, j) for i in range(half) for j in range(half, n)]
    if shape == "components":
        cut = n // 3
        return n, [(rng.randrange(i), i) for i in range(1, cut)] + \
            [(rng.randrange(cut, i), i) for i in range(cut + 1, n - 2)]
    per_unit = rng.randint(2, 12)
    pairs = {(rng.randrange(i), i) for i in range(1, n)}
    while len(pairs) < min(n * per_unit // 2, n * (n - 1) // 2):
        a, b = rng.randrange(n), rng.randrange(n)
        if a != b and (b, a) not in pairs:
            pairs.add((a, b))
    return n, list(pairs)


def table(rng):
    shape = rng.choice(["grid", "bipartite", "random", "random", "components"])
    n, joined = edges(rng, shape, rng.randint(40, 150 if shape != "bipartite" else 60))
    units = names(rng, n)
    rng.shuffle(joined)
    lines = ["[G]"]
    for k, (a, b) in enumerate(joined, 1):
        if rng.random() < 0.5:
            a, b = b, a
        factor = 1 + k / 1000 + rng.random() / 1000
        lines.append(f"{k}={units[a]} : {units[b]} : x*{factor!r} : x/{factor!r} : 0 : 0 : 0 : 0")
    return shape, n, "\r\n".join(lines) + "\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--tables", type=int, default=12)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    differences = runs = conversions = 0
    with tempfile.TemporaryDirectory() as work:
        homes = {}
        for side in ("old", "new"):
            homes[side] = os.path.join(work, side)
            os.makedirs(homes[side])
        for t in range(args.tables):
            shape, n, text = table(rng)
            path = os.path.join(work, f"g{t}.cnv")
            with open(path, "w", newline="") as f:
                f.write(text)
            # The units are numbered by sorted name; a run per start, in a random order.
            starts = list(range(1, n + 1))
            rng.shuffle(starts)
            for i in starts:
                argv = ["--cnv", path] + [f"Conv(1,{i},{j},1)" for j in range(1, n + 1)]
                runs += 1
                conversions += n
                a = run(args.old, argv, homes["old"])
                b = run(args.new, argv, homes["new"])
                if a != b:
                    differences += 1
                    print(f"DIFFERENT table {t} ({shape}, {n} units), from unit {i}")
            print(f"table {t}: {shape}, {n} units", flush=True)
    print(f"tables {args.tables}, runs {runs}, conversions {conversions}, different runs {differences}")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
