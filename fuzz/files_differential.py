#!/usr/bin/env python3
"""Runs two builds of numora-calc over the same generated files and reports every input
whose output differs.

    fuzz/files_differential.py OLD_NUMORA_CALC NEW_NUMORA_CALC [--count N] [--seed S]

Each round writes one file of each kind and reads it with both programs:
- a workspace, opened with ":open", saved back with ":save" (the constants list as written:
  names, expressions, descriptions, order) and listed by evaluating every constant's name,
  then a few ":const" additions; the constants sections mix constants of earlier ones,
  control variables, refused entries (unknown, reserved, date/time and host-function
  names, doubled names, self references, assignments, lists, missing "=" or ";"), random
  and blank lines;
- a constants library (.con), listed with --con-list and partly added with --add-const;
- a periodic table file (.pte), read with --element;
- an interpolation sheet, read with --sheet and evaluated with Lagrange and CubicSpline;
- a linear system (.sle), solved with --solve;
- a conversion table (.cnv), loaded with --cnv and converted with --convert.
Standard output, standard error, the exit status and the saved workspace are compared. An
input whose outputs differ only in a message that now names its file (and line), quotes a
line by its first 80 characters, or refuses a file of another kind, is counted as a
deliberate change and listed apart. Exit status 0 when nothing else differed.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

WORDS = ["alpha", "beta", "g", "k1", "Rate", "x2", "Mass_e", "c0", "step", "STEP", "from", "To", "colwidth",
         "dettolerance", "sin", "pi", "e", "year", "now", "gamma", "conv", "random", "x", "A", "a", "_u", "v9"]
NUMBERS = ["1", "2.5", "0", "-3", "1e3", "6.02E+23", "1/3", "0.1", "100", "7"]
BAD_EXPR = ["1+", "(2", "1 2", "unknown_thing", "sqrt(-1)", "1/0", "ln(0)", "max(1,2)", "eq(1,1)", "nan",
            "random(10)*0", "1.2.2003", "12:30", "(3)", "--2", "2^0.5", "Gamma(5)", "Conv(1,1,2,3)", "true",
            "sin(1)~2", "b=2", "1,2", "{1}", "_step*2"]


def name(rng, taken):
    r = rng.random()
    if r < 0.15:
        return rng.choice(WORDS)
    if r < 0.2 and taken:
        return rng.choice(taken).swapcase()
    return rng.choice(["c", "k", "Const_", "v", "m"]) + str(rng.randint(0, 999))


def expression(rng, taken):
    r = rng.random()
    if r < 0.25 or not taken:
        return rng.choice(NUMBERS)
    if r < 0.75:
        parts = [rng.choice(taken) if rng.random() < 0.7 else rng.choice(NUMBERS) for _ in range(rng.randint(1, 3))]
        ops = [rng.choice("+-*/^") for _ in parts[1:]]
        text = parts[0] + "".join(o + p for o, p in zip(ops, parts[1:]))
        if rng.random() < 0.2:
            text = rng.choice(["sqrt", "sin", "abs", "max", "ln"]) + "(" + text + (",1" if rng.random() < 0.3 else "") + ")"
        return text
    return rng.choice(BAD_EXPR)


def workspace(rng, size):
    taken, entries = [], []
    for _ in range(size):
        r = rng.random()
        n = name(rng, taken)
        e = expression(rng, taken)
        if r < 0.04:
            entries.append(f"{n} {e};")  # no "="
        elif r < 0.07:
            entries.append(f"{n} = {e} // note = x;")
        elif r < 0.1:
            entries.append(f"{n} = {n}+1;")
        elif r < 0.6:
            entries.append(f"{n} = {e};")
        else:
            entries.append(f"{n} = {e} //{rng.choice(['', ' (m/s)', 'desc', ' '])};")
        taken.append(n)
    text = "\r\n".join(entries)
    if rng.random() < 0.3:
        text = text.replace(";", ";\r\n\r\n")
    if rng.random() < 0.2:
        text += " trailing = 1"
    if rng.random() < 0.1:
        text += " long_" + "y" * rng.randint(80, 200) + ";"
    # "now" would print the clock, which differs between any two runs.
    names = [n for n in taken if re.fullmatch(r"[A-Za-z_]\w*", n) and n.lower() != "now"][:40] + \
        ["step", "from", "colwidth"]
    return ("Constants\r\n{\r\n" + text + "\r\n}\r\n\r\nFunction variable\r\n{\r\n" + rng.choice(["x", "t", "g"]) +
            "\r\n}\r\n\r\nUser definitions\r\n{\r\ny=1/3\r\n}\r\n\r\nMathematical expressions\r\n{\r\n" +
            ", ".join(names) + "\r\n}\r\n"), names


def con_library(rng, size):
    lines, cats = [], []
    clean = rng.random() < 0.6  # most files read whole; the others fail somewhere
    if rng.random() < 0.1:
        lines.append("stray line before any section")
    for _ in range(rng.randint(1, 4)):
        cat = rng.choice(["Physical", "physical", "Maths", "Money", "Z cat", ""]) if rng.random() < 0.2 else \
            f"Cat{rng.randint(0, 50)}"
        if clean:
            cat = f"Cat{len(cats)}"
        lines.append(f"[{cat}]")
        cats.append(cat)
        taken = []
        for _ in range(size):
            r = rng.random()
            n = name(rng, taken)
            while clean and n.lower() in (t.lower() for t in taken):
                n = name(rng, taken) + "x"
            if clean and (r < 0.03 or 0.11 <= r < 0.12):
                r = 0.5
            if r < 0.03:
                lines.append(n)  # no "="
            elif r < 0.06:
                lines.append("; comment")
            elif r < 0.09:
                lines.append("")
            elif r < 0.11:
                lines.append(f"{n} = 1 // " + "d" * rng.randint(70, 120))
            elif r < 0.12:
                lines.append("x" * rng.randint(81, 300))
            else:
                lines.append(f"{n} = {rng.choice(NUMBERS)}{rng.choice(['', ' //(kg)', ' // note', '//'])}")
            taken.append(n)
        lines.append("")
    if rng.random() < 0.5 and not clean:
        rng.shuffle(lines)
    return "\r\n".join(lines) + ("\r\n" if rng.random() < 0.7 else ""), cats


def pte_file(rng, default_lines):
    lines = list(default_lines)
    if rng.random() < 0.15:
        return "just some text\nof another kind\n"
    for _ in range(rng.randint(0, 6)):
        at = rng.randint(0, len(lines))
        lines.insert(at, rng.choice(["5=Electronegativity", "[Properties]", "[Units]", "5=eV", "[H]", "6=2.2",
                                      "x=1", "", "; note", "10=far", "[Zz]", "1=renamed", "7=" + "v" * 90,
                                      "[he]", "[PROPERTIES]", "[Fe] after", "+5=plus", " 5 = spaced ", "99999999999=big",
                                      "5", "[Other]", "[units]", "y=2", "[fe]"]))
    return "\r\n".join(lines) + "\r\n"


def sheet_file(rng):
    rows = []
    # Now and then many rows, or cells past 127 bytes.
    count = rng.choice([rng.randint(0, 12)] * 3 + [rng.randint(100, 400)])
    long_cells = ["1" + "+0" * rng.randint(64, 200), "(" * 70 + "2" + ")" * 70]
    for i in range(count):
        x, f = rng.choice(["0", "1", "2", "3", "0.5", "pi/2", "abc", "4", "-1", str(i), long_cells[0]]), \
            rng.choice(["0", "1", "4", "2.5", "sin(1)", str(i * i), long_cells[1]])
        rows.append(rng.choice([f"{i + 1}  {x}  {f}", f"{x},{f}", f"{x}", f"{i + 1},{x},{f}", "", f"{x} {f}",
                                "some words of text here", f"# {x} {f}"]))
    return "\n".join(rows) + ("\n" if rng.random() < 0.8 else "")


def sle_file(rng):
    n = rng.randint(1, 4)
    names = ["x", "y", "z", "w"][:n]
    eqs = []
    for _ in range(n):
        eqs.append("+".join(f"{rng.randint(-5, 5)}*{v}" for v in names) + f"-{rng.randint(0, 9)}")
    body = "\r\n".join(eqs)
    if rng.random() < 0.3:
        body = body.replace("\r\n", "\r\n\r\n")
    if rng.random() < 0.1:
        body += "\r\n{"
    return f"Variables\r\n{{\r\n{','.join(names)}\r\n}}\r\n\r\nEquations\r\n{{\r\n{body}\r\n}}\r\n"


def run(calc, args, home, stdin=None):
    env = dict(os.environ, NUMORA_HOME=home, QT_QPA_PLATFORM="offscreen")
    p = subprocess.run([calc] + args, input=stdin, capture_output=True, env=env, timeout=300)
    return p.returncode, p.stdout, p.stderr


def deliberate(old, new, path):
    """Only messages differ, and every new message line that differs names the file, or the old
    program read a file the new one refuses as another kind."""
    refusals = [b"not an interpolation sheet line", b"not a periodic table file", b"Not a constants library file",
                b"more than the 1000000 rows", b"not a conversion file"]
    if new[0] == 1 and path.encode() in new[2] and any(r in new[2] for r in refusals):
        return True  # a file of another kind, refused now instead of read
    if old[0] != new[0] or old[1] != new[1]:
        return False
    old_err, new_err = old[2].splitlines(), new[2].splitlines()
    if len(old_err) != len(new_err):
        return False
    for a, b in zip(old_err, new_err):
        if a != b and path.encode() not in b and len(a) <= 80:
            return False
        # A workspace's constants message gains its file and line, nothing else.
        if a != b and (a.startswith(b"Bad constants section") or a.startswith(b"Doublecating")) and len(a) <= 80 \
                and not re.fullmatch(re.escape(path.encode()) + rb", line \d+: " + re.escape(a), b):
            return False
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--count", type=int, default=40)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--verbose", action="store_true", help="show each deliberately changed message")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="files-diff-")
    totals = {"inputs": 0, "same": 0, "deliberate": 0, "different": 0}
    kinds = {}
    try:
        homes = {}
        for which in ("old", "new"):
            homes[which] = os.path.join(work, which)
            os.makedirs(homes[which])
        default_pte = run(args.new, ["--pte-default"], homes["new"])[1].decode().splitlines()
        cnv_default = os.path.join(work, "default.cnv")
        run(args.new, ["--write-default-cnv", cnv_default], homes["new"])
        cnv_lines = open(cnv_default, encoding="utf-8").read().splitlines()

        def compare(kind, path, argv, stdin=None, outputs=()):
            results = {}
            for which in ("old", "new"):
                for out in outputs:
                    if os.path.exists(out):
                        os.remove(out)
                res = run(getattr(args, which), argv, homes[which], stdin)
                extra = b"".join(open(o, "rb").read() if os.path.exists(o) else b"<none>" for o in outputs)
                results[which] = (res[0], res[1] + extra, res[2])
            totals["inputs"] += 1
            if results["old"] == results["new"]:
                totals["same"] += 1
            elif deliberate(results["old"], results["new"], path):
                totals["deliberate"] += 1
                kinds[kind] = kinds.get(kind, 0) + 1
                if args.verbose:
                    print(f"deliberate {kind}: old {results['old'][2][-160:]!r}\n  new {results['new'][2][-160:]!r}")
            else:
                totals["different"] += 1
                keep = os.path.join(work, f"diff-{totals['inputs']}-{kind}")
                shutil.copy(path, keep)
                print(f"DIFFERENT {kind}: {keep} {argv}\n  old: {results['old'][0]} {results['old'][1][-300:]!r} "
                      f"{results['old'][2][-300:]!r}\n  new: {results['new'][0]} {results['new'][1][-300:]!r} "
                      f"{results['new'][2][-300:]!r}", flush=True)

        for round_ in range(args.count):
            size = rng.choice([3, 10, 30, 120])
            ws_path = os.path.join(work, "ws.txt")
            text, names = workspace(rng, size)
            with open(ws_path, "w", newline="") as f:
                f.write(text)
            saved = os.path.join(work, "saved.txt")
            script = f":open {ws_path}\n:save {saved}\n{', '.join(names)}\n"
            for _ in range(rng.randint(0, 3)):
                script += f":const {name(rng, names)} = {expression(rng, names)}\n"
            script += f":open {ws_path}\n" if rng.random() < 0.3 else ""
            compare("workspace", ws_path, [], script.encode(), (saved,))
            compare("workspace-w", ws_path, ["-w", ws_path, "-c", f"{name(rng, names)} = {expression(rng, names)}"])

            con_path = os.path.join(work, "lib.con")
            text, cats = con_library(rng, rng.choice([2, 10, 40]))
            with open(con_path, "w", newline="") as f:
                f.write(text)
            compare("con", con_path, ["--con", con_path, "--con-list"])
            m = re.search(r"^\s*\[([^\]]*)\]\s*$\s*^\s*(\w+)\s*=", text, re.M)
            if m:
                compare("con-add", con_path, ["--con", con_path, "--add-const", f"{m.group(1).strip()}/{m.group(2)}",
                                              m.group(2)])

            pte_path = os.path.join(work, "table.pte")
            with open(pte_path, "w", newline="") as f:
                f.write(pte_file(rng, default_pte))
            compare("pte", pte_path, ["--element", rng.choice(["H", "He", "Fe", "U", "1", "Zz"]), "--pte", pte_path])

            sheet_path = os.path.join(work, "sheet.dat")
            with open(sheet_path, "w", newline="") as f:
                f.write(sheet_file(rng))
            compare("sheet", sheet_path, ["--sheet", sheet_path, "Lagrange(1.5, 1)", "CubicSpline(1.5, 1)"])

            sle_path = os.path.join(work, "system.sle")
            with open(sle_path, "w", newline="") as f:
                f.write(sle_file(rng))
            compare("sle", sle_path, ["--solve", sle_path])

            cnv_path = os.path.join(work, "table.cnv")
            lines = list(cnv_lines)
            for _ in range(rng.randint(0, 5)):
                lines.insert(rng.randint(0, len(lines)), rng.choice(["", "; note", "[Extra]", "junk line", "   ",
                                                                     "[extra]", "[aaa]", "[ZZZ]", "[temperature]",
                                                                     "1=p : q : x*2 : x/2 : 0 : 0 : 0 : 0"]))
            r = rng.random()
            if r < 0.1:
                lines = con_library(rng, 3)[0].splitlines()  # a file of another kind
            elif r < 0.15:
                lines = workspace(rng, 3)[0].splitlines()
            elif r < 0.2:
                lines = [ln for ln in lines if not re.match(r"\s*\d+=", ln)]  # categories alone
            with open(cnv_path, "w", newline="") as f:
                f.write("\r\n".join(lines) + "\r\n")
            compare("cnv", cnv_path, ["--cnv", cnv_path, "--convert", "Temperature", "Kelvin", "Rankine", "300"])
            compare("cnv-list", cnv_path, ["--cnv", cnv_path, "--convert", rng.choice(["1", "2", "5", "extra", "aaa"]),
                                           "1", "2", "1"])
    finally:
        shutil.rmtree(work, ignore_errors=True) if totals["different"] == 0 else None
    print(f"inputs {totals['inputs']}: same {totals['same']}, deliberately changed messages "
          f"{totals['deliberate']} {kinds}, different {totals['different']}")
    return 0 if totals["different"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
