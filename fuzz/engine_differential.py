#!/usr/bin/env python3
"""Runs two builds of numora-calc in engine mode over the same generated texts and
reports every text whose output differs.

    fuzz/engine_differential.py OLD_NUMORA_CALC NEW_NUMORA_CALC [--count N] [--seed S]

The texts mix what the compiler treats specially: repeated sub-expressions (shared
records), signs and double negation, exponent literals, lists, calls with right and
wrong argument counts, run-time functions (some called in a loop often enough to
run as machine code), control functions, volatile calls, assignments, syntax
errors, and mixed case. Each batch runs in several modes: plain,
currency, implicit multiplication and derivatives (engine and Mathematica notation).
Exit status 0 when every output matched.
"""

import argparse
import random
import subprocess
import sys

VARIABLES = ["x", "y", "z", "a", "b", "X", "n"]
UNARY = ["sin", "cos", "sqrt", "ln", "exp", "abs", "tan", "arctan", "sqr", "Sin"]
VARIADIC = ["max", "min", "mean"]
BINARY = ["power", "eq", "ls", "arctan2"]
BROKEN = ["1+", "(,1)", "f()", "x{1}", "1e3x", "1e999", "2e", "sin()", "(1)(2)", ")1(", "1 2", "3=4",
          "x=y=2", "--", "*2", "true+1", "12.5:30", "12.31.2024", "directedinfinity(2)", "g(x,x)~x",
          "sin(x)~x", "f(2)~x", "x(2)"]


class Generator:
    def __init__(self, rng):
        self.rng = rng
        self.seen = []  # sub-expressions written so far in this text, reused to make shared records

    def number(self):
        r = self.rng.random()
        if r < 0.4:
            return str(self.rng.randint(0, 20))
        if r < 0.6:
            return f"{self.rng.randint(0, 99)}.{self.rng.randint(0, 9999)}"
        if r < 0.75:
            return f"{self.rng.randint(1, 9)}e{self.rng.choice(['', '+', '-'])}{self.rng.randint(0, 30)}"
        return self.rng.choice(["pi", "e", "true", "false", "nan", "0", "1", "-1"])

    def atom(self):
        if self.seen and self.rng.random() < 0.25:
            return self.rng.choice(self.seen)
        return self.rng.choice(VARIABLES) if self.rng.random() < 0.55 else self.number()

    def expr(self, depth):
        rng = self.rng
        if depth <= 0 or rng.random() < 0.2:
            return self.atom()
        r = rng.random()
        if r < 0.45:
            text = f"{self.expr(depth - 1)}{rng.choice('+-*/^+*')}{self.expr(depth - 1)}"
        elif r < 0.55:
            text = f"{rng.choice(['-', '+', '--', '-(-'])}{self.expr(depth - 1)}"
            if text.startswith("-(-"):
                text += ")"
        elif r < 0.7:
            text = f"{rng.choice(UNARY)}({self.expr(depth - 1)})"
        elif r < 0.8:
            if rng.random() < 0.6:
                args = ",".join(self.expr(depth - 1) for _ in range(rng.randint(1, 4)))
                text = f"{rng.choice(VARIADIC)}({args})"
            else:
                text = f"{rng.choice(BINARY)}({self.expr(depth - 1)},{self.expr(depth - 1)})"
        elif r < 0.85:
            text = f"if(ls({self.expr(depth - 1)},{self.expr(depth - 1)}),{self.expr(depth - 1)},{self.expr(depth - 1)})"
        elif r < 0.9:
            text = f"({self.expr(depth - 1)},{self.expr(depth - 1)})"
        elif r < 0.93:
            text = f"random({rng.randint(1, 9)})"
        elif r < 0.96:
            text = f"{rng.choice(['x', 'y', 'z'])}={self.expr(depth - 1)}"
        else:
            text = f"(({self.expr(depth - 1)}))"
        if rng.random() < 0.3:
            text = f"({text})"
        if len(text) < 60:
            self.seen.append(text)
        return text

    def text(self):
        rng = self.rng
        self.seen = []
        parts = []
        if rng.random() < 0.8:
            parts += [f"{v}={self.number()}" for v in rng.sample(["x", "y", "z", "a", "b", "n"], rng.randint(3, 6))]
        r = rng.random()
        if r < 0.15:
            arity = rng.randint(1, 2)
            params = ",".join(["x", "y"][:arity])
            name = rng.choice(["f", "g", "F"])
            call = f"{name}({','.join(self.expr(1) for _ in range(rng.choice([arity, arity, arity, 3 - arity])))})"
            definition = f"{name}({params})~{self.expr(2)}"
            parts += [call, definition] if rng.random() < 0.5 else [definition, call]
        elif r < 0.2:
            parts.append(rng.choice(BROKEN))
        elif r < 0.3:
            # A run-time function called a few hundred times: its body runs long
            # enough to be turned into machine code.
            count = rng.randint(70, 300)
            body = self.expr(rng.randint(1, 4))
            parts += [f"f(x,y)~{body}", "s=0", "i=0",
                      f"while(ls(i,{count}),bk(i=i+1,s=s+f(i/{rng.randint(1, 50)}-{rng.randint(0, 5)},{self.number()})))",
                      "s", f"f({self.number()},{self.number()})"]
        for _ in range(rng.randint(1, 3)):
            parts.append(self.expr(rng.randint(1, 5)))
        text = ", ".join(parts) if rng.random() < 0.5 else ",".join(parts)
        if rng.random() < 0.1:
            text = text.upper()
        if rng.random() < 0.1:
            text = text.replace("*", " * ").replace("+", "+ ")
        return text


MODES = [
    ["--engine", "--seed", "7"],
    ["--engine", "--seed", "7", "--currency"],
    ["--plain", "--seed", "7", "--implicit"],
    ["--engine", "--derive", "x"],
    ["--engine", "--derive", "x", "--mathematica"],
]


def run(binary, mode, texts):
    stdin = "".join(t + "\n" for t in texts)
    p = subprocess.run([binary] + mode, input=stdin, capture_output=True, text=True, timeout=600)
    return p.returncode, p.stdout, p.stderr


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--count", type=int, default=5000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--batch", type=int, default=500)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    gen = Generator(rng)
    texts = [gen.text() for _ in range(args.count)]
    mismatches = 0
    for mode in MODES:
        for start in range(0, len(texts), args.batch):
            batch = texts[start:start + args.batch]
            if run(args.old, mode, batch) == run(args.new, mode, batch):
                continue
            for t in batch:  # find the texts that differ
                old, new = run(args.old, mode, [t]), run(args.new, mode, [t])
                if old != new:
                    mismatches += 1
                    if mismatches <= 20:
                        print(f"DIFF {' '.join(mode)}: {t}\n  old: {old}\n  new: {new}")
    print(f"{len(texts)} texts x {len(MODES)} modes: {mismatches} differing outputs")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
