#!/usr/bin/env python3
"""Runs two builds of numora-calc over generated interpolation sheets whose rows come in
every order the sort meets: distinct abscissae shuffled, sorted or reversed, and the same
with repeated abscissae (a few values many times, or a few pairs), and reports every input
whose output differs.

    fuzz/sheet_order_differential.py OLD_NUMORA_CALC NEW_NUMORA_CALC [--count N] [--seed S]

Each sheet is read twice with --sheet (sheet 1, and sheet 2 as a periodic spline) and
evaluated with Lagrange and CubicSpline at nodes and between them. Standard output,
standard error and the exit status are compared. Exit status 0 when nothing differed.
"""

import argparse
import os
import random
import shutil
import sys
import tempfile

from files_differential import run


def abscissae(rng, rows):
    shape = rng.choice(["shuffled", "sorted", "reversed", "ties", "sorted-ties", "reversed-ties", "pairs"])
    if shape in ("ties", "sorted-ties", "reversed-ties"):
        pool = [rng.randint(-50, 50) / 4 for _ in range(rng.randint(1, max(1, rows // 3)))]
        xs = [rng.choice(pool) for _ in range(rows)]
    else:
        xs = rng.sample(range(-5 * rows - 10, 5 * rows + 10), rows)
        xs = [v / 8 for v in xs]
        if shape == "pairs" and rows > 1:
            for _ in range(rng.randint(1, 3)):
                xs[rng.randrange(rows)] = xs[rng.randrange(rows)]
    if shape.startswith("sorted"):
        xs.sort()
    elif shape.startswith("reversed"):
        xs.sort(reverse=True)
    return shape, xs


def sheet(rng, xs):
    lines = []
    lo, hi = min(xs), max(xs)
    for i, x in enumerate(xs):
        f = rng.choice([f"{rng.uniform(-100, 100):.6g}", f"sin({x!r})", str(i % 7)])
        if x in (lo, hi):
            f = "1"  # the same value at both ends, as the periodic spline wants
        lines.append(rng.choice([f"{i + 1}  {x!r}  {f}", f"{x!r},{f}", f"{x!r} {f}"]))
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=29)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="sheet-order-")
    totals = {"inputs": 0, "same": 0, "different": 0}
    shapes = {}
    try:
        homes = {k: os.path.join(work, "home-" + k) for k in ("old", "new")}
        for home in homes.values():
            os.makedirs(home)
        for _ in range(args.count):
            rows = rng.choice([rng.randint(2, 12), rng.randint(13, 80), rng.randint(200, 2000)])
            shape, xs = abscissae(rng, rows)
            path = os.path.join(work, "sheet.dat")
            with open(path, "w", newline="") as f:
                f.write(sheet(rng, xs))
            lo, hi = min(xs), max(xs)
            points = [rng.choice(xs) for _ in range(2)] + [rng.uniform(lo, hi) for _ in range(3)]
            exprs = [f"CubicSpline({p!r}, {k})" for p in points for k in (1, 2)]
            if rows <= 400:
                exprs += [f"Lagrange({p!r}, 1)" for p in points[:3]]
            argv = ["--sheet", path, "--sheet", path + ":periodic"] + exprs
            old = run(args.old, argv, homes["old"])
            new = run(args.new, argv, homes["new"])
            totals["inputs"] += 1
            shapes[shape] = shapes.get(shape, 0) + 1
            if old == new:
                totals["same"] += 1
            else:
                totals["different"] += 1
                keep = os.path.join(work, f"diff-{totals['inputs']}.dat")
                shutil.copy(path, keep)
                print(f"DIFFERENT {shape}: {keep} {exprs}\n  old: {old!r:.600}\n  new: {new!r:.600}", flush=True)
    finally:
        if totals["different"] == 0:
            shutil.rmtree(work, ignore_errors=True)
    print(f"inputs {totals['inputs']} {shapes}: same {totals['same']}, different {totals['different']}")
    return 0 if totals["different"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
