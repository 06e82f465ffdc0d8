#!/usr/bin/env python3
"""Checks numora-calc's --sheet-sort (the sheet window's "Ordination") against the exchange
sort itself, written out here: for i from 0 to n-1, for j from i to n-1, rows i and j change
places when x[i] > x[j]. The sheets are those of sheet_order_differential.py (distinct
abscissae shuffled, sorted or reversed, and repeated abscissae in the same orders), so the
order among equal x, which the window writes back into the grid, is checked from outside.

    fuzz/sheet_sort_check.py NUMORA_CALC [--count N] [--seed S]

Exit status 0 when every printed grid was the expected one.
"""

import argparse
import os
import random
import shutil
import sys
import tempfile

from files_differential import run
from sheet_order_differential import abscissae, sheet


def fields(line):
    """The x and f(x) cells of one generated line, split as the sheet reader splits."""
    def cut(text):
        text = text.strip()
        at = text.find(",") if "," in text else text.find(" ")
        return (text, None) if at < 0 else (text[:at].strip(), text[at + 1:].strip())
    first, rest = cut(line)
    if rest is None:
        return first, ""
    second, last = cut(rest)
    return (second, last) if last is not None else (first, second)


def expected(text):
    rows = [fields(line) for line in text.splitlines()]
    xs = [float(x) for x, _ in rows]
    n = len(rows)
    for i in range(n):
        for j in range(i, n):
            if xs[i] > xs[j]:
                xs[i], xs[j] = xs[j], xs[i]
                rows[i], rows[j] = rows[j], rows[i]
    lines = ["#\tx\tf(x)"] + [f"{r + 1}\t{x}\t{f}" for r, (x, f) in enumerate(rows)]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("calc")
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=31)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="sheet-sort-")
    home = os.path.join(work, "home")
    os.makedirs(home)
    wrong = 0
    shapes = {}
    try:
        for count in range(args.count):
            rows = rng.choice([rng.randint(2, 12), rng.randint(13, 80), rng.randint(200, 600)])
            shape, xs = abscissae(rng, rows)
            text = sheet(rng, xs)
            path = os.path.join(work, "sheet.dat")
            with open(path, "w", newline="") as f:
                f.write(text)
            shapes[shape] = shapes.get(shape, 0) + 1
            got = run(args.calc, ["--sheet", path, "--sheet-sort", "1"], home)
            want_out = expected(text)
            want = (0, want_out.encode(), b"")
            if got != want:
                wrong += 1
                keep = os.path.join(work, f"wrong-{count}.dat")
                shutil.copy(path, keep)
                print(f"WRONG {shape}: {keep}\n  got:  {got!r:.600}\n  want: {want_out!r:.600}", flush=True)
    finally:
        if wrong == 0:
            shutil.rmtree(work, ignore_errors=True)
    print(f"sheets {args.count} {shapes}: wrong {wrong}")
    return 0 if wrong == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
