#!/usr/bin/env python3
"""Runs two builds of numora-calc over the same generated workspaces and constant
additions, and reports every input whose output differs.

    fuzz/constants_differential.py OLD_NUMORA_CALC NEW_NUMORA_CALC [--count N] [--seed S]

Each input opens a generated workspace (constants of earlier ones, control variables,
refused entries of every kind, from files_differential.py) and then adds constants one
by one with ":const": mostly new names with expressions of the constants so far, also
replacements of existing rows and control variables, names taken twice, refused and
volatile expressions, some spelled with blanks, in another letter case or in a
complex or exponent form. After every addition it evaluates every constant's name, and at
the end it saves the workspace; standard output, standard error, the exit status and
the saved file are compared; a constants-section message that now names the file and line
counts as the same (listed apart). Exit status 0 when every output matched.
"""

import argparse
import os
import random
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from files_differential import expression, name, run, workspace  # noqa: E402

EXTRA = ["random(1)*0", "now*0", "year(1)", "Gamma(2)", "if(gr(1,0),2,3)", "max(1,2,3)", "(a=3)"]


def spelled(rng, text):
    """The same expression as a user might also type it: blanks around the
    operators, names in another letter case, a complex or exponent form."""
    r = rng.random()
    if r < 0.3:
        return re.sub(r"([+*/^-])", r" \1 ", text)
    if r < 0.6:
        return text.upper() if rng.random() < 0.5 else text.swapcase()
    if r < 0.8:
        return f"complex({text}, 1)"
    return f"1.5E+3*({text})"


def additions(rng, names, count):
    lines, known = [], list(names)
    for _ in range(count):
        r = rng.random()
        if r < 0.1 and known:
            n = rng.choice(known)  # a replacement, or a name taken twice in another case
        elif r < 0.15:
            n = rng.choice(["step", "FROM", "colwidth", "sin", "now", "1x"])
        else:
            n = f"n{rng.randint(0, 99999)}"
        e = rng.choice(EXTRA) if rng.random() < 0.1 else expression(rng, known)
        if rng.random() < 0.25:
            e = spelled(rng, e)
        desc = f" // d{rng.randint(0, 9)}" if rng.random() < 0.3 else ""
        lines.append(f":const {n} = {e}{desc}")
        if n[0].isalpha() and n not in known:
            known.append(n)
        listed = [k for k in known if k.lower() != "now" and k.isidentifier()][-30:]
        lines.append(", ".join(listed))
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--count", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="constants-diff-")
    homes = {w: os.path.join(work, w) for w in ("old", "new")}
    for h in homes.values():
        os.makedirs(h)
    same = located = different = 0
    for i in range(args.count):
        # Some lists long enough to be compiled in several pieces.
        text, names = workspace(rng, rng.choice([0, 3, 10, 30, 120, 1500, 2500]))
        # A function variable no constant can take, so that every listing evaluates.
        # (A brace in the constants section ends the file's reading there, function variable and all.)
        text = re.sub(r"(Function variable\r\n\{\r\n)[^\r]*", r"\1fv_only", text.replace("{1}", "(1)"))
        ws = os.path.join(work, "ws.txt")
        with open(ws, "w", newline="") as f:
            f.write(text)
        saved = os.path.join(work, "saved.txt")
        script = "\n".join([f":open {ws}"] + additions(rng, names, rng.randint(1, 12)) + [f":save {saved}"]) + "\n"
        results = {}
        for which in ("old", "new"):
            if os.path.exists(saved):
                os.remove(saved)
            code, out, err = run(getattr(args, which), [], homes[which], script.encode())
            kept = open(saved, "rb").read() if os.path.exists(saved) else b"<none>"
            results[which] = (code, out, err, kept)
        if results["old"] == results["new"]:
            same += 1
            continue
        # Messages of the constants section now begin with the file and line they come from.
        prefix = re.compile(re.escape(ws.encode()) + rb", line \d+: ")
        code, out, err, kept = results["new"]
        if results["old"] == (code, out, prefix.sub(b"", err), kept):
            located += 1
            continue
        different += 1
        keep = os.path.join(work, f"diff-{i}")
        with open(keep + ".ws", "w", newline="") as f:
            f.write(text)
        with open(keep + ".script", "w") as f:
            f.write(script)
        print(f"DIFFERENT {keep}\n  old: {results['old'][0]} {results['old'][2][-300:]!r}\n"
              f"  new: {results['new'][0]} {results['new'][2][-300:]!r}", flush=True)
    print(f"{args.count} inputs: {same} same, {located} the same but for messages naming the file and line, "
          f"{different} different")
    return 1 if different else 0


if __name__ == "__main__":
    sys.exit(main())
