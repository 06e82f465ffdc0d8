#!/usr/bin/python3
"""Writes builtin_elements.inc, the table of the 109 built-in elements.

Run by hand when the reference data changes; the output is checked in:
    /usr/bin/python3 periodic/make_builtin_elements.py > periodic/builtin_elements.inc

Sources (Debian packages, see scripts/install-deps):
  - bodr, /usr/share/bodr/elements.xml (Blue Obelisk Data Repository):
    atomic weights, melting and boiling points (Kelvin).
  - python3-periodictable (periodictable.density, from the CRC Handbook,
    80th ed.): densities of solids and liquids in g/cm3; its gas densities are
    those of the liquids at the boiling point, so gases get none.
  - python3-periodictable (periodictable.core.element_base): the common
    oxidation states.

Our own lists win over the reference data: names and their spellings, the
layout, categories, states, the Radioactive/Synthetic/Toxic flags, no
oxidation states for the noble gases, and the eight rows below whose values
are fixed. Kelvin becomes Celsius (K - 273.15) and g/cm3 becomes kg/m3 in
decimal arithmetic, so no value carries binary rounding noise.
"""

import sys
import xml.etree.ElementTree as ET
from decimal import Decimal

from periodictable import elements as pt_elements
from periodictable.core import element_base

BODR = "/usr/share/bodr/elements.xml"
CML = "{http://www.xml-cml.org/schema}"

NAMES = """H Hydrogen; He Helium; Li Lithium; Be Beryllium; B Boron; C Carbon; N Nitrogen;
O Oxygen; F Fluorine; Ne Neon; Na Sodium; Mg Magnesium; Al Aluminium; Si Silicon; P Phosphorus;
S Sulphur; Cl Chlorine; Ar Argon; K Potassium; Ca Calcium; Sc Scandium; Ti Titanium; V Vanadium;
Cr Chromium; Mn Manganese; Fe Iron; Co Cobalt; Ni Nickel; Cu Copper; Zn Zinc; Ga Gallium;
Ge Germanium; As Arsenic; Se Selenium; Br Bromine; Kr Krypton; Rb Rubidium; Sr Strontium;
Y Yttrium; Zr Zirconium; Nb Niobium; Mo Molybdenum; Tc Technetium; Ru Ruthenium; Rh Rhodium;
Pd Palladim; Ag Silver; Cd Cadmium; In Indium; Sn Tin; Sb Antimony; Te Tellurium; I Iodine;
Xe Xenon; Cs Cesium; Ba Barium; La Lanthanum; Ce Cerium; Pr Praseodymium; Nd Neodymium;
Pm Promethium; Sm Samarium; Eu Europium; Gd Gadolinium; Tb Terbium; Dy Dysprosium; Ho Holmium;
Er Erbium; Tm Thulium; Yb Ytterbium; Lu Lutetium; Hf Hafnium; Ta Tantalum; W Tungsten;
Re Rhenium; Os Osmium; Ir Iridium; Pt Platinum; Au Gold; Hg Mercury; Tl Thallium; Pb Lead;
Bi Bismuth; Po Polonium; At Astatine; Rn Radon; Fr Francium; Ra Radium; Ac Actinium; Th Thorium;
Pa Protactinium; U Uranium; Np Neptunium; Pu Plutonium; Am Americium; Cm Curium; Bk Berkelium;
Cf Californium; Es Einsteinium; Fm Fermium; Md Mendelevium; No Nobelium; Lr Lawrencium;
Rf Rutherfordium; Db Dubnium; Sg Seaborgium; Bh Bohrium; Hs Hassium; Mt Meitnerium"""

ELEMENTS = [tuple(item.split()) for item in NAMES.replace("\n", " ").split(";")]
assert len(ELEMENTS) == 109
SYMBOLS = [symbol for symbol, _ in ELEMENTS]


def z_of(symbol):
    return SYMBOLS.index(symbol) + 1


def z_range(first, last):
    return set(range(z_of(first), z_of(last) + 1))


def z_set(symbols):
    return {z_of(s) for s in symbols.split()}


LANTHANOIDS = {57} | z_range("Ce", "Lu")
ACTINOIDS = {89} | z_range("Th", "Lr")
CATEGORIES = [
    ("Nonmetal", z_set("H C N O P S Se")),
    ("AlkalineMetal", z_set("Li Na K Rb Cs Fr")),
    ("AlkalineEarthMetal", z_set("Be Mg Ca Sr Ba Ra")),
    ("TransitionMetal", z_range("Sc", "Zn") | z_range("Y", "Cd") | z_range("Hf", "Hg") | z_range("Rf", "Mt")),
    ("Lanthanoid", LANTHANOIDS),
    ("Actinoid", ACTINOIDS),
    ("OtherMetal", z_set("Al Ga In Tl Sn Pb Bi")),
    ("Metalloid", z_set("B Si Ge As Sb Te Po")),
    ("Halogen", z_set("F Cl Br I At")),
    ("NobleGas", z_set("He Ne Ar Kr Xe Rn")),
]
NOBLE_GASES = z_set("He Ne Ar Kr Xe Rn")
GASES = z_set("H N O F Cl") | NOBLE_GASES
LIQUIDS = z_set("Br Hg")
RADIOACTIVE = z_set("Tc Pm Po At Rn Fr Ra Ac Th Pa U") | z_range("Np", "Lr") | z_range("Rf", "Mt")
SYNTHETIC = z_set("Tc Pm") | z_range("Np", "Lr") | z_range("Rf", "Mt")
TOXIC = z_set("Be F Cl As Cd Ba Os Hg Tl Pb Pa U")

# Rows whose values are fixed: atomic weight, melting point, boiling point, density.
FIXED = {
    "H": ("1.00794", "-259.2", "-252.7", "8.988E-2"),
    "He": ("4.002602", "-272.2", "-268.935", "0.1785"),
    "Be": ("9.012182", "1286.85", "2471.85", "1850"),
    "Br": ("79.904", "-7.2", "58", "3120"),
    "Tc": ("98", "2199.85", "4264.85", "11500"),
    "La": ("138.9055", "919.85", "3456.85", "6145"),
    "Ce": ("140.115", "797.85", "3425.85", "6780"),
    "Mt": ("266", "", "", ""),
}

PERIOD_ENDS = [2, 10, 18, 36, 54, 86, 118]


def period_of(z):
    return next(p for p, end in enumerate(PERIOD_ENDS, start=1) if z <= end)


def group_of(z):
    """Group 1 to 18, or 0 in the two series rows."""
    if z in (LANTHANOIDS | ACTINOIDS) - {57, 89}:
        return 0
    period = period_of(z)
    first = PERIOD_ENDS[period - 2] + 1 if period > 1 else 1
    offset = z - first
    if period == 1:
        return 1 if z == 1 else 18
    if period <= 3:
        return offset + 1 if offset < 2 else offset + 11
    if period <= 5:
        return offset + 1
    if offset <= 2:  # alkali, alkaline earth, La/Ac
        return offset + 1
    return offset - 14 + 1  # Hf/Rf onwards, after the 14 series elements


def layout(z):
    """(row, column) of the 10 x 18 grid."""
    if z in LANTHANOIDS - {57}:
        return 8, 3 + z - z_of("Ce")
    if z in ACTINOIDS - {89}:
        return 9, 3 + z - z_of("Th")
    return period_of(z), group_of(z) - 1


def plain(value):
    """A Decimal as plain decimal text without trailing zeros."""
    text = format(value.normalize(), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def bodr_values():
    values = {}
    for atom in ET.parse(BODR).getroot().iter(CML + "atom"):
        scalars = {s.get("dictRef"): (s.text or "").strip() for s in atom.iter(CML + "scalar")}
        z = int(scalars["bo:atomicNumber"])
        values[z] = scalars
    return values


def celsius(kelvin):
    return plain(Decimal(kelvin) - Decimal("273.15")) if kelvin else ""


def reference_row(z, bodr):
    scalars = bodr.get(z, {})
    weight = scalars.get("bo:mass", "")
    melting = celsius(scalars.get("bo:meltingpoint", ""))
    boiling = celsius(scalars.get("bo:boilingpoint", ""))
    density = ""
    grams = pt_elements[z]._density
    if grams is not None and z not in GASES:
        density = plain(Decimal(repr(grams)) * 1000)
    return weight, melting, boiling, density


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    bodr = bodr_values()
    out = sys.stdout
    out.write("// Generated by periodic/make_builtin_elements.py; do not edit by hand.\n")
    out.write("// Reference values: Blue Obelisk Data Repository (Debian bodr) for atomic\n")
    out.write("// weights, melting and boiling points; python3-periodictable (CRC Handbook,\n")
    out.write("// 80th ed.) for densities and common oxidation states.\n")
    out.write("// Z, symbol, name, category, state, atomic weight, melting point (C),\n")
    out.write("// boiling point (C), density (kg/m3), group, period, row, column,\n")
    out.write("// oxidation states, radioactive, synthetic, toxic.\n")
    for z, (symbol, name) in enumerate(ELEMENTS, start=1):
        category = next(c for c, members in CATEGORIES if z in members)
        state = "Gas" if z in GASES else "Liquid" if z in LIQUIDS else "Solid"
        values = FIXED.get(symbol) or reference_row(z, bodr)
        oxidation = [] if z in NOBLE_GASES else sorted(element_base[z][2])
        row, column = layout(z)
        group = group_of(z)
        period = 0 if group == 0 else period_of(z)
        fields = [
            str(z), c_string(symbol), c_string(name), "ElementCategory::" + category,
            "ElementState::" + state, *[c_string(v) for v in values],
            str(group), str(period), str(row), str(column),
            "{" + ", ".join(str(o) for o in oxidation) + "}",
            str(int(z in RADIOACTIVE)), str(int(z in SYNTHETIC)), str(int(z in TOXIC)),
        ]
        out.write("{" + ", ".join(fields) + "},\n")


if __name__ == "__main__":
    main()
