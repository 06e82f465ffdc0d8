#!/usr/bin/env python3
"""Runs two builds of numora-calc's --integrate over the same generated smooth integrands
and ranges, and compares both with a 30-digit reference (mpmath).

    fuzz/integration_differential.py OLD_NUMORA_CALC NEW_NUMORA_CALC [--count N] [--seed S]

The integrands are sums, products and compositions of x, constants, sin, cos, exp,
1/(1+u^2), sqrt(1+u^2) and ln(2+sin(u)): analytic on every range, so both rules should
print a number that agrees with the reference to 1e-12 of the scale (the larger of |I|
and a hundredth of the integral of |f|). Every input where the two builds disagree
(a different number, or a number against a message) is listed with each build's error
against the reference. Exit status 0 when no printed number of the new build is wrong.
"""

import argparse
import random
import subprocess
import sys

import mpmath as mp

mp.mp.dps = 30


class Generator:
    def __init__(self, rng):
        self.rng = rng

    def constant(self):
        c = round(self.rng.uniform(0.1, 3.0), self.rng.choice([1, 2, 3]))
        return str(c), mp.mpf(str(c))

    def expr(self, depth):
        """A pair (numora text, mpmath function of x)."""
        rng = self.rng
        if depth <= 0 or rng.random() < 0.25:
            if rng.random() < 0.6:
                return "x", lambda x: x
            text, value = self.constant()
            return text, lambda x, v=value: v
        r = rng.random()
        if r < 0.45:
            (ta, fa), (tb, fb) = self.expr(depth - 1), self.expr(depth - 1)
            op = rng.choice("+-*")
            ops = {"+": lambda x: fa(x) + fb(x), "-": lambda x: fa(x) - fb(x), "*": lambda x: fa(x) * fb(x)}
            return f"({ta}{op}{tb})", ops[op]
        ta, fa = self.expr(depth - 1)
        name = rng.choice(["sin", "cos", "exp", "rat", "root", "log"])
        if name == "sin":
            return f"sin({ta})", lambda x: mp.sin(fa(x))
        if name == "cos":
            return f"cos({ta})", lambda x: mp.cos(fa(x))
        if name == "exp":
            # Bounded growth: exp of a sine.
            return f"exp(sin({ta}))", lambda x: mp.exp(mp.sin(fa(x)))
        if name == "rat":
            return f"1/(1+({ta})^2)", lambda x: 1 / (1 + fa(x) ** 2)
        if name == "root":
            return f"sqrt(1+({ta})^2)", lambda x: mp.sqrt(1 + fa(x) ** 2)
        return f"ln(2+sin({ta}))", lambda x: mp.log(2 + mp.sin(fa(x)))


def run(binary, function, lo, hi):
    out = subprocess.run([binary, "--integrate", function, "--", lo, hi], capture_output=True, text=True, timeout=60)
    lines = out.stdout.splitlines()
    result = lines[2] if len(lines) >= 3 else out.stdout + out.stderr
    try:
        return float(result), result
    except ValueError:
        return None, result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--count", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    gen = Generator(rng)
    tally = {"both agree": 0, "both message": 0, "numbers differ": 0, "old number, new message": 0,
             "old message, new number": 0}
    wrong = {"old": 0, "new": 0}
    listed = []
    for _ in range(args.count):
        text, f = gen.expr(3)
        lo = round(rng.uniform(-3, 3), 2)
        hi = round(lo + rng.uniform(0.1, 6), 2)
        exact = mp.quad(f, [lo, hi])
        absolute = mp.quad(lambda x: abs(f(x)), mp.linspace(lo, hi, 9))
        scale = max(abs(exact), absolute / 100)
        values = {}
        for name, binary in (("old", args.old), ("new", args.new)):
            values[name] = run(binary, text, str(lo), str(hi))
        errors = {}
        for name, (value, _) in values.items():
            if value is not None:
                errors[name] = float(abs(value - exact) / scale) if scale else float(abs(value - exact))
                if errors[name] > 1e-12:
                    wrong[name] += 1
        old, new = values["old"][0], values["new"][0]
        if old is None and new is None:
            tally["both message"] += 1
            continue
        if old is not None and new is not None:
            if abs(old - new) <= 1e-12 * float(scale):
                tally["both agree"] += 1
                continue
            kind = "numbers differ"
        else:
            kind = "old number, new message" if old is not None else "old message, new number"
        tally[kind] += 1
        listed.append((kind, text, lo, hi, mp.nstr(exact, 17), values, errors))
    print(f"{args.count} integrands, seed {args.seed}")
    for kind, count in tally.items():
        print(f"  {kind}: {count}")
    print(f"  printed numbers off by more than 1e-12 of the scale: old {wrong['old']}, new {wrong['new']}")
    for kind, text, lo, hi, exact, values, errors in listed:
        print(f"{kind}: {text} from {lo} to {hi} (reference {exact})")
        for name in ("old", "new"):
            err = f" (error {errors[name]:.2g} of the scale)" if name in errors else ""
            print(f"    {name}: {values[name][1]}{err}")
    return 0 if wrong["new"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
