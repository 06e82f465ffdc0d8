#!/usr/bin/env python3
"""Runs two builds of numora-calc over the same generated conversion tables and
linear systems and reports every run whose output differs.

    fuzz/conversion_linsys_differential.py OLD_NUMORA_CALC NEW_NUMORA_CALC
        [--tables N] [--systems N] [--seed S]

Tables (.cnv): random small categories (parallel rows and rows joining a unit to
itself included, which the checks refuse, and now and then a row whose text the
check refuses or that fails when converted), and structured ones: chains, cycles,
stars, grids, trees, complete and complete bipartite graphs, several components,
units named so that their sorted order differs from the order they are met; now
and then a category's last rows come under its header repeated further down, and
lines the reader skips or reads whole (comments, no "=", no unit A) come between
rows. Each table runs --convert for several pairs (a unit to itself and unreachable units
included), Conv for every pair of one category, and --graph with --paths, --tree
and --flow.

Systems: random small ones (real, complex, singular, ill conditioned, not linear,
too few equations, huge coefficients, zero constants that give negative zeros)
and structured ones: diagonal, permuted diagonal, tridiagonal, random sparse and
dense up to 60 unknowns. Each runs --vars/--equations (Solution, Determinant,
Inverse matrix), a few through a .sle file with --solve.

Standard output, standard error and the exit status are compared. Exit status 0
when every run matched.
"""

import argparse
import os
import random
import string
import subprocess
import sys
import tempfile


def unit_names(rng, n):
    # Mixed case and prefixes, so that the sorted order is not the order of the rows.
    names = set()
    while len(names) < n:
        word = "".join(rng.choice(string.ascii_lowercase) for _ in range(rng.randint(1, 4)))
        if rng.random() < 0.3:
            word = word.capitalize()
        if word.lower() not in {x.lower() for x in names}:
            names.add(word)
    names = list(names)
    rng.shuffle(names)
    return names


def expression_pair(rng):
    k = rng.choice([2, 3, 5, 7, 10, 11, 0.5, 1.25, 1000, 1e-3])
    c = rng.choice([0, 0, 1, -4, 273.15])
    if c == 0:
        return f"x*{k}", f"x/{k}"
    return f"x*{k}+{c}", f"(x-{c})/{k}"


def shape_edges(rng, shape, n):
    if shape == "chain":
        return [(i, i + 1) for i in range(n - 1)]
    if shape == "cycle":
        return [(i, (i + 1) % n) for i in range(n)] if n > 2 else [(0, 1)]
    if shape == "star":
        return [(0, i) for i in range(1, n)]
    if shape == "grid":
        cols = max(2, int(n ** 0.5))
        edges = []
        for v in range(n):
            if (v + 1) % cols and v + 1 < n:
                edges.append((v, v + 1))
            if v + cols < n:
                edges.append((v, v + cols))
        return edges
    if shape == "tree":
        return [(rng.randrange(i), i) for i in range(1, n)]
    if shape == "complete":
        return [(i, j) for i in range(n) for j in range(i + 1, n)]
    if shape == "bipartite":
        half = n // 2
        return [(i, j) for i in range(half) for j in range(half, n)]
    if shape == "components":
        half = n // 2
        return [(i, i + 1) for i in range(half - 1)] + [(i, i + 1) for i in range(half, n - 1)]
    # random: repeated pairs and loops now and then
    edges = [(rng.randrange(i), i) for i in range(1, n)] if rng.random() < 0.7 else []
    for _ in range(rng.randint(1, 2 * n)):
        a, b = rng.randrange(n), rng.randrange(n)
        if a != b or rng.random() < 0.05:
            edges.append((a, b))
    return edges


SIZES = {"chain": 40, "cycle": 30, "star": 30, "grid": 36, "tree": 40, "complete": 12, "bipartite": 14,
         "components": 30, "random": 14}


# Texts the check refuses (syntax, not linear, no x, an unknown name) and
# texts it accepts that fail only when converted.
ODD_EXPRESSIONS = ["x*", "(x", "x*x", "5", "y*2", "sin(x)", "x/0", "x*1e308*10", "x+ln(0)", "sqrt(x)*sqrt(x)"]


def make_table(rng):
    categories = []
    for c in range(rng.randint(1, 3)):
        shape = rng.choice(list(SIZES))
        n = rng.randint(2, SIZES[shape])
        names = unit_names(rng, n)
        edges = shape_edges(rng, shape, n)
        if not edges:
            edges = [(0, 1)]
        rng.shuffle(edges)
        rows = []
        for a, b in edges:
            if rng.random() < 0.5:
                a, b = b, a
            there, back = expression_pair(rng)
            rows.append((names[a], names[b], there, back))
        if rng.random() < 0.25:
            k = rng.randrange(len(rows))
            a, b, there, back = rows[k]
            odd = rng.choice(ODD_EXPRESSIONS)
            rows[k] = (a, b, odd, back) if rng.random() < 0.5 else (a, b, there, odd)
        categories.append((f"Cat{c}{shape}", names, rows))
    lines = []
    later = []
    for name, _, rows in categories:
        lines.append(f"[{name}]")
        # Now and then the last rows come under the header repeated further
        # down (in other letter case): their units join the ones read before.
        split = rng.randrange(len(rows) + 1) if rng.random() < 0.3 else len(rows)
        for k, (a, b, there, back) in enumerate(rows, 1):
            pos = [rng.randint(0, 900) for _ in range(4)]
            line = f"{k}={a} : {b} : {there} : {back} : {pos[0]} : {pos[1]} : {pos[2]} : {pos[3]}"
            if k > split:
                later.append((name.swapcase(), line))
            else:
                lines.append(line)
            # Lines the reader skips or reads whole.
            if rng.random() < 0.05:
                lines.append(rng.choice(["; a comment", f"{a} : {b} : {there} : {back}",
                                         f"{k}= : {b} : x : x : 1 : 2 : 3 : 4", "   ", "9="]))
        lines.append("")
    for header, line in later:
        lines += [f"[{header}]", line]
    return categories, "\r\n".join(lines) + "\r\n"


def table_runs(rng, path, categories):
    runs = []
    for cat_id, (name, names, _) in enumerate(categories, 1):
        units = sorted(names, key=str.lower)
        pairs = [(rng.choice(units), rng.choice(units)) for _ in range(4)]
        pairs.append((units[0], units[0]))
        pairs.append((units[0], units[-1]))
        for a, b in pairs:
            runs.append(["--cnv", path, "--convert", name, a, b, str(rng.choice([1, 0, -3.5, 100]))])
        if len(units) <= 40:
            conv = [f"Conv({cat_id},{i},{j},{rng.choice([1, 2.5])})" for i in range(1, len(units) + 1)
                    for j in range(1, len(units) + 1)]
            runs.append(["--cnv", path] + conv)
        a, b = rng.choice(units), rng.choice(units)
        runs.append(["--cnv", path, "--graph", name, "--paths", a, b])
        runs.append(["--cnv", path, "--graph", name, "--flow", a, b])
        runs.append(["--cnv", path, "--graph", name, "--tree"])
    return runs


COEFFICIENTS = ["1", "2", "-1", "3.5", "0.1", "1/3", "sin(e)", "1e-8", "-2.25", "7", "0", "1e5", "2^0.5"]


def term(rng, var, allow_complex):
    r = rng.random()
    if r < 0.03:
        return f"(0.5-{var})*0"  # a negative zero coefficient
    if r < 0.06 and allow_complex:
        return f"Complex({rng.randint(-3, 3)},{rng.randint(-3, 3)})*{var}"
    if r < 0.08:
        return f"1e300*{var}"
    c = rng.choice(COEFFICIENTS)
    if r < 0.35:
        return f"{c} {var}"  # implicit multiplication
    if r < 0.5:
        return var
    return f"{c}*{var}"


def equation(rng, variables, allow_complex):
    text = ""
    for v in variables:
        t = term(rng, v, allow_complex)
        text += t if not text else rng.choice(["+", "-"]) + t
    if not text:
        text = "0"
    r = rng.random()
    if r < 0.4:
        text += rng.choice(["+", "-"]) + rng.choice(["1", "2", "0.5", "10", "0", "1e-3"])
    return text


def random_system(rng):
    kind = rng.random()
    n = rng.randint(1, 6)
    names = [f"x{i}" for i in range(1, n + 1)] if rng.random() < 0.5 else list("xyzwuv")[:n]
    allow_complex = rng.random() < 0.2
    eqs = []
    for _ in range(n):
        used = [v for v in names if rng.random() < 0.7] or [rng.choice(names)]
        eqs.append(equation(rng, used, allow_complex))
    if kind < 0.05 and n > 1:
        eqs[-1] = eqs[0]  # singular
    elif kind < 0.08:
        eqs[0] = f"{names[0]}*{names[-1]}-1"  # not linear (or a square)
    elif kind < 0.11 and n > 1:
        eqs.pop()  # too few equations
    elif kind < 0.14:
        eqs = [f"1e-8 {v} + 2e-8 {names[0]} - 1e-8" for v in names]  # ill conditioned
    return ",".join(names), ", ".join(eqs)


def structured_system(rng):
    shape = rng.choice(["diagonal", "permuted", "tridiagonal", "sparse", "dense", "zeroconst"])
    n = rng.randint(2, 60 if shape != "dense" else 40)
    names = [f"v{i}" for i in range(1, n + 1)]
    perm = list(range(n))
    rng.shuffle(perm)
    eqs = []
    for i in range(n):
        if shape == "diagonal":
            eqs.append(f"{names[i]} - {i + 1}")
        elif shape == "permuted":
            eqs.append(f"{rng.choice(['', '2 ', '-'])}{names[perm[i]]} - {i}")
        elif shape == "tridiagonal":
            parts = [f"4 {names[i]}"]
            if i > 0:
                parts.append(f"-{names[i - 1]}")
            if i + 1 < n:
                parts.append(f"-{names[i + 1]}")
            eqs.append("".join(parts) + f"-{i % 3}")
        elif shape == "sparse":
            used = sorted({perm[i]} | {rng.randrange(n) for _ in range(rng.randint(0, 3))})
            eqs.append(equation(rng, [names[j] for j in used], False))
        elif shape == "dense":
            eqs.append(equation(rng, names, rng.random() < 0.1))
        else:
            used = [names[perm[i]]] + ([names[rng.randrange(n)]] if rng.random() < 0.5 else [])
            eqs.append("+".join(f"{rng.choice(['1', '-1', '0.5'])}*{v}" for v in used))
    return ",".join(names), ",\r\n".join(eqs)


def sle_text(variables, equations):
    return ("List of variables\r\n{\r\n" + variables + "\r\n}\r\n\r\nSystem of linear equatins\r\n{\r\n" +
            equations.replace(",\r\n", ",\n").replace("\n", "\r\n") + "\r\n}\r\n")


def run(binary, args, home):
    env = dict(os.environ, NUMORA_HOME=home, QT_QPA_PLATFORM="offscreen")
    p = subprocess.run([binary] + args, capture_output=True, env=env, timeout=600)
    return p.returncode, p.stdout, p.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--tables", type=int, default=300)
    parser.add_argument("--systems", type=int, default=1500)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    differences = 0
    runs = 0
    inputs = 0
    with tempfile.TemporaryDirectory() as work:
        home_old = os.path.join(work, "old")
        home_new = os.path.join(work, "new")
        os.makedirs(home_old)
        os.makedirs(home_new)

        def compare(label, run_args):
            nonlocal differences, runs
            runs += 1
            a = run(args.old, run_args, home_old)
            b = run(args.new, run_args, home_new)
            if a != b:
                differences += 1
                print(f"DIFFERENT {label}: {' '.join(run_args)[:300]}")
                print(f"  old: {a!r:.600}")
                print(f"  new: {b!r:.600}")

        for t in range(args.tables):
            categories, text = make_table(rng)
            path = os.path.join(work, f"t{t}.cnv")
            with open(path, "w", newline="") as f:
                f.write(text)
            inputs += 1
            for run_args in table_runs(rng, path, categories):
                compare(f"table {t}", run_args)
        for s in range(args.systems):
            variables, equations = (random_system if rng.random() < 0.6 else structured_system)(rng)
            inputs += 1
            compare(f"system {s}", ["--vars", variables, "--equations", equations])
            if s % 10 == 0:
                path = os.path.join(work, f"s{s}.sle")
                with open(path, "w", newline="") as f:
                    f.write(sle_text(variables, equations))
                compare(f"system file {s}", ["--solve", path])
    print(f"{inputs} inputs ({args.tables} tables, {args.systems} systems), {runs} runs, {differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
