#!/usr/bin/env python3
"""Writes a full-history rate document in the bank's -hist.xml form, built from
one real day of the 90-day fixture, and prints cross-rate checks for it.

    tests/zelfin/make_rate_history.py FIXTURE OUT.xml [--days N] [--checks]

The document holds N business days (6500 by default, about 25 years from
1999-01-04), newest first, as the bank publishes it. Every day carries the
fixture's currencies at rates that drift from the fixture's day (same number of
decimals, one more for a few, so that scaled nominals occur), except that the
currencies the bank used before they were retired (CYP, MTL, SIT, SKK, EEK,
LVL, LTL, ROL, TRL) stand in their years in place of the last-listed ones (ROL
and TRL in place of RON and TRY), so every day has the fixture's 32 currencies
until HRK ends with 2022.

With --checks, each following line of standard output is one conversion and its
exact result: DATE FROM TO AMOUNT RESULT, RESULT rounded half to even to four
decimals from the exact rates written in the document (cross rate through the
euro: AMOUNT / rate(FROM) * rate(TO)). The first line is "rows R days D".
"""

import argparse
import datetime
import math
import re
import sys
from decimal import Decimal, ROUND_HALF_EVEN
from fractions import Fraction

# Code: (last day quoted, typical rate then).
RETIRED = {
    "CYP": (datetime.date(2007, 12, 31), "0.58420"),
    "MTL": (datetime.date(2007, 12, 31), "0.4293"),
    "SIT": (datetime.date(2006, 12, 29), "239.64"),
    "SKK": (datetime.date(2008, 12, 31), "30.126"),
    "EEK": (datetime.date(2010, 12, 31), "15.6466"),
    "LVL": (datetime.date(2013, 12, 31), "0.7028"),
    "LTL": (datetime.date(2014, 12, 31), "3.4528"),
    "ROL": (datetime.date(2005, 6, 30), "36121"),
    "TRL": (datetime.date(2004, 12, 31), "1836200"),
}
# Current codes that replaced a retired one, and their first day.
SUCCESSORS = {"RON": datetime.date(2005, 7, 1), "TRY": datetime.date(2005, 1, 3)}
LAST_DAY = {"HRK": datetime.date(2022, 12, 30)}
# One decimal more than the fixture for these, so that some rates need a scaled nominal.
FINER = {"GBP", "CYP"}

# Used by the checks, so never given way.
KEEP = {"USD", "JPY", "GBP", "CHF", "HRK", "TRY"}

CHECKS = [
    (datetime.date(2001, 3, 15), [("CYP", "USD", "100"), ("TRL", "SIT", "1000000"), ("GBP", "JPY", "250.5")]),
    (datetime.date(2008, 6, 16), [("EEK", "GBP", "100"), ("SKK", "LTL", "1234.56"), ("USD", "LVL", "10")]),
    (datetime.date(2020, 9, 15), [("USD", "GBP", "100"), ("HRK", "TRY", "55"), ("JPY", "CHF", "100000")]),
]


def fixture_day(path):
    text = open(path, encoding="utf-8").read()
    first = re.search(r"<Cube time=['\"]([0-9-]+)['\"]>(.*?)</Cube>", text, re.S)
    return re.findall(r"currency=['\"]([A-Z]{3})['\"] rate=['\"]([0-9.]+)['\"]", first.group(2))


def business_days(count):
    day = datetime.date(1999, 1, 4)
    days = []
    while len(days) < count:
        if day.weekday() < 5:
            days.append(day)
        day += datetime.timedelta(days=1)
    return days


def drifted(base, index, code, finer):
    decimals = len(base.split(".")[1]) if "." in base else 0
    if finer:
        decimals += 1
    phase = sum(ord(c) for c in code)
    factor = 1 + 0.15 * math.sin(index / 400.0 + phase) + 0.02 * math.sin(index / 7.0 + phase)
    value = (Decimal(base) * Decimal(repr(factor))).quantize(Decimal(1).scaleb(-decimals), ROUND_HALF_EVEN)
    return format(value, "f")


def day_rates(day, index, base_rates):
    retired = [(code, base) for code, (last, base) in RETIRED.items() if day <= last]
    kept = [(code, base) for code, base in base_rates
            if not (code in SUCCESSORS and day < SUCCESSORS[code]) and not (code in LAST_DAY and day > LAST_DAY[code])]
    # The bank quoted fewer distant currencies in the retired ones' years: the
    # day keeps the fixture's count, the last-listed currencies giving way.
    surplus = len(kept) + len(retired) - len(base_rates)
    while surplus > 0:
        late = next(i for i in range(len(kept) - 1, -1, -1) if kept[i][0] not in KEEP)
        del kept[late]
        surplus -= 1
    return [(code, drifted(base, index, code, code in FINER)) for code, base in kept + retired]


def rounded(value):
    scaled = value * 10000
    whole = math.floor(scaled)
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    text = str(abs(whole)).rjust(5, "0")
    return ("-" if whole < 0 else "") + text[:-4] + "." + text[-4:]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("fixture")
    parser.add_argument("out")
    parser.add_argument("--days", type=int, default=6500)
    parser.add_argument("--checks", action="store_true")
    args = parser.parse_args()
    base_rates = fixture_day(args.fixture)
    days = business_days(args.days)
    rows = 0
    by_day = {}
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?><gesmes:Envelope xmlns:gesmes="http://www.gesmes.org/xml/2002-08-01" '
                  'xmlns="http://www.ecb.int/vocabulary/2002-08-01/eurofxref"><gesmes:subject>Reference rates</gesmes:subject>'
                  '<gesmes:Sender><gesmes:name>European Central Bank</gesmes:name></gesmes:Sender><Cube>')
        for index in range(len(days) - 1, -1, -1):
            day = days[index]
            rates = day_rates(day, index, base_rates)
            by_day[day] = dict(rates)
            rows += len(rates)
            out.write('<Cube time="%s">' % day.isoformat())
            out.write("".join('<Cube currency="%s" rate="%s"/>' % rate for rate in rates))
            out.write("</Cube>\n")
        out.write("</Cube></gesmes:Envelope>")
    if args.checks:
        print("rows %d days %d" % (rows, len(days)))
        for day, pairs in CHECKS:
            if day not in by_day:
                continue
            rates = by_day[day]
            for source, target, amount in pairs:
                print(day.isoformat(), source, target, amount, rounded(Fraction(amount) / Fraction(rates[source]) * Fraction(rates[target])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
