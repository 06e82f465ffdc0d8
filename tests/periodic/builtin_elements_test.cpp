// The built-in elements: the fixed rows, the layout of the grid, and the
// categories, states and flags as our lists give them.

#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>

#include "periodic/builtin_elements.h"
#include "periodic/periodic_table.h"

namespace numora::periodic {
namespace {

// One expected element. z is the lookup key, handed to Find as decimal text, and the other fields
// are compared with what the table returns for it. Weights, temperatures and densities are kept as
// text because the tests pin their exact spelling: "98" for Tc would not match "98.0". An empty
// string means the table gives no value.
struct TellingRow {
    int z;
    const char* symbol;
    const char* name;
    int group, period;
    const char* state;
    const char* weight;
    const char* melting;
    const char* boiling;
    const char* density;
};

class TellingRows : public ::testing::TestWithParam<TellingRow> {};

TEST_P(TellingRows, MatchExactly) {
    const TellingRow& r = GetParam();
    // No file is applied to this table, so the comparison sees the built-in data alone.
    const PeriodicTable table;
    const TPerElem* e = table.Find(std::to_string(r.z));
    // ASSERT rather than EXPECT: a failed lookup must end the test before e is dereferenced below.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Symbol, r.symbol);
    EXPECT_EQ(e->Name, r.name);
    EXPECT_EQ(e->Group, r.group);
    EXPECT_EQ(e->Period, r.period);
    EXPECT_EQ(e->State, r.state);
    EXPECT_EQ(e->AtomicWeight, r.weight);
    EXPECT_EQ(e->MeltingPoint, r.melting);
    EXPECT_EQ(e->BoilingPoint, r.boiling);
    EXPECT_EQ(e->Density, r.density);
}

// The rows cover distinct cases: Ce, in a series row, has group and period 0; Mt has a weight but
// no other values; Br is liquid; the density of H is written with an exponent. The lambda names
// each case by its symbol, so symbols must stay unique here, as GoogleTest rejects duplicate
// parameter names.
INSTANTIATE_TEST_SUITE_P(
    Builtin, TellingRows,
    ::testing::Values(TellingRow{1, "H", "Hydrogen", 1, 1, "Gas", "1.00794", "-259.2", "-252.7", "8.988E-2"},
                      TellingRow{2, "He", "Helium", 18, 1, "Gas", "4.002602", "-272.2", "-268.935", "0.1785"},
                      TellingRow{4, "Be", "Beryllium", 2, 2, "Solid", "9.012182", "1286.85", "2471.85", "1850"},
                      TellingRow{35, "Br", "Bromine", 17, 4, "Liquid", "79.904", "-7.2", "58", "3120"},
                      TellingRow{43, "Tc", "Technetium", 7, 5, "Solid", "98", "2199.85", "4264.85", "11500"},
                      TellingRow{57, "La", "Lanthanum", 3, 6, "Solid", "138.9055", "919.85", "3456.85", "6145"},
                      TellingRow{58, "Ce", "Cerium", 0, 0, "Solid", "140.115", "797.85", "3425.85", "6780"},
                      TellingRow{109, "Mt", "Meitnerium", 9, 7, "Solid", "266", "", "", ""}),
    [](const auto& info) { return std::string(info.param.symbol); });

TEST(BuiltinElements, EveryElementOnceInItsPlace) {
    const PeriodicTable table;
    std::set<int> seen;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const TPerElem& cell = table.Cell(row, column);
            if (!cell.IsElement()) continue;
            // Row 0 holds group labels only. H stands at row 1, so the label of group 1 needs a
            // row above it.
            EXPECT_NE(row, 0);
            // insert reports false in second when the number is already in the set, which catches
            // an element placed in two cells.
            EXPECT_TRUE(seen.insert(cell.AtomicNumber).second) << cell.Symbol;
            if (row <= 7) {
                // Periods in rows 1 to 7, each element in column group - 1.
                EXPECT_EQ(cell.Period, row) << cell.Symbol;
                // Columns count from 0 and groups from 1: Hf in column 3 has group 4.
                EXPECT_EQ(cell.Group, column + 1) << cell.Symbol;
            } else {
                // Rows below 7 hold the two series, whose elements carry 0 for both group and
                // period, as Ce does at row 8.
                EXPECT_EQ(cell.Group, 0) << cell.Symbol;
                EXPECT_EQ(cell.Period, 0) << cell.Symbol;
            }
        }
    }
    // Three checks together prove there are no gaps: 109 distinct whole numbers with smallest 1
    // and largest 109 must be all of 1 to 109.
    EXPECT_EQ(seen.size(), 109u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 109);
}

TEST(BuiltinElements, SeriesRowsAndPeriodSeven) {
    const PeriodicTable table;
    // La and Ac stay in the main grid at column 2, and Hf and Rf follow directly in column 3. The
    // 14 elements after each of La and Ac move to rows 8 and 9, columns 3 to 16.
    EXPECT_EQ(table.Cell(6, 2).Symbol, "La");
    EXPECT_EQ(table.Cell(7, 2).Symbol, "Ac");
    EXPECT_EQ(table.Cell(6, 3).Symbol, "Hf");
    EXPECT_EQ(table.Cell(8, 3).Symbol, "Ce");
    EXPECT_EQ(table.Cell(8, 16).Symbol, "Lu");
    EXPECT_EQ(table.Cell(9, 3).Symbol, "Th");
    EXPECT_EQ(table.Cell(9, 16).Symbol, "Lr");
    EXPECT_EQ(table.Cell(7, 3).Symbol, "Rf");
    EXPECT_EQ(table.Cell(7, 8).Symbol, "Mt");
    // Mt is the last element, so the next cell is empty. The two checks after it pin both ends of
    // the lanthanoid row.
    EXPECT_FALSE(table.Cell(7, 9).IsElement());
    EXPECT_FALSE(table.Cell(8, 2).IsElement());
    EXPECT_FALSE(table.Cell(8, 17).IsElement());
}

// Each label sits in the empty cell right above its group's first element.
TEST(BuiltinElements, GroupLabelsAboveEachGroup) {
    const PeriodicTable table;
    int labels = 0;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const std::string label = GroupLabelAt(row, column);
            if (label.empty()) continue;
            ++labels;
            EXPECT_EQ(label, std::to_string(column + 1));
            EXPECT_FALSE(table.Cell(row, column).IsElement()) << label;
            EXPECT_TRUE(table.Cell(row + 1, column).IsElement()) << label;
            // No label may stand higher in the same column, so a column has at most one. With the
            // total of 18 below, a group can be neither labelled twice nor left out.
            for (int above = 0; above < row; ++above) EXPECT_TRUE(GroupLabelAt(above, column).empty()) << label;
        }
    }
    EXPECT_EQ(labels, 18);
    // Group 3 begins in row 4 and group 13 in row 2, so their labels stand at rows 3 and 1, one
    // row higher.
    EXPECT_EQ(GroupLabelAt(3, 2), "3");
    EXPECT_EQ(GroupLabelAt(1, 12), "13");
}

TEST(BuiltinElements, OurListsWinOverReferenceData) {
    const PeriodicTable table;
    const auto category = [&](const char* s) { return table.Find(s)->Category; };
    EXPECT_EQ(category("La"), "Lanthanoid");
    EXPECT_EQ(category("Ac"), "Actinoid");
    EXPECT_EQ(category("Se"), "Nonmetal");
    EXPECT_EQ(category("Po"), "Metalloid");
    for (const char* s : {"Sn", "Pb", "Bi", "Al", "Tl"}) EXPECT_EQ(category(s), "Other Metal") << s;
    EXPECT_EQ(category("Y"), "Transition Metal");
    EXPECT_EQ(category("Hg"), "Transition Metal");
    EXPECT_EQ(category("At"), "Halogen");
    EXPECT_EQ(category("Fr"), "Alkaline Metal");
    EXPECT_EQ(category("Ra"), "Alkaline Earth Metal");
    for (const char* s : {"He", "Ne", "Ar", "Kr", "Xe", "Rn"}) {
        EXPECT_EQ(category(s), "Noble Gas") << s;
        // Noble gases have an empty list, not a list holding 0.
        EXPECT_TRUE(table.Find(s)->OxidationStates.empty()) << s;
        EXPECT_EQ(table.Find(s)->State, "Gas") << s;
    }
    EXPECT_EQ(table.Find("Hg")->State, "Liquid");
    // Gallium melts a little below 30 °C, so it sits close to the limit between solid and liquid
    // at room temperature.
    EXPECT_EQ(table.Find("Ga")->State, "Solid");
    EXPECT_EQ(table.Find("Pd")->Name, "Palladim");
    EXPECT_EQ(table.Find("S")->Name, "Sulphur");
    EXPECT_EQ(table.Find("Al")->Name, "Aluminium");
    EXPECT_EQ(table.Find("Cs")->Name, "Cesium");
    // Vector equality also checks order: the negative state comes before the positive one.
    EXPECT_EQ(table.Find("H")->OxidationStates, (std::vector<std::int8_t>{-1, 1}));
}

TEST(BuiltinElements, FlagsFollowTheirLists) {
    const PeriodicTable table;
    // Each flagged symbol is appended with a blank after it, so one string comparison checks both
    // membership and order. The expected texts must therefore end in a blank too.
    std::string radioactive, synthetic, toxic;
    table.ForEachElement([&](const TPerElem& e, int) {
        if (e.Radioactive) radioactive += e.Symbol + " ";
        if (e.Synthetic) synthetic += e.Symbol + " ";
        if (e.Toxic) toxic += e.Symbol + " ";
    });
    // Grid order: periods first, then the two series rows.
    EXPECT_EQ(radioactive,
              "Tc Po At Rn Fr Ra Ac Rf Db Sg Bh Hs Mt Pm Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr ");
    // Each symbol here also stands in the radioactive list, but not the reverse: U is radioactive
    // without being synthetic.
    EXPECT_EQ(synthetic, "Tc Rf Db Sg Bh Hs Mt Pm Np Pu Am Cm Bk Cf Es Fm Md No Lr ");
    EXPECT_EQ(toxic, "Be F Cl As Cd Ba Os Hg Tl Pb Pa U ");
}

TEST(BuiltinElements, CategoryColours) {
    EXPECT_EQ(StyleOf(ElementCategory::Nonmetal).cell, (Rgb{255, 255, 163}));
    EXPECT_EQ(StyleOf(ElementCategory::Lanthanoid).cell, (Rgb{0, 102, 0}));
    // Both series use white symbols, while a metalloid keeps a black one, so the symbol colour has
    // to be checked apart from the cell colour.
    EXPECT_EQ(StyleOf(ElementCategory::Lanthanoid).symbol, (Rgb{255, 255, 255}));
    EXPECT_EQ(StyleOf(ElementCategory::Actinoid).symbol, (Rgb{255, 255, 255}));
    EXPECT_EQ(StyleOf(ElementCategory::Metalloid).symbol, (Rgb{0, 0, 0}));
    EXPECT_EQ(StyleOf(ElementCategory::NobleGas).cell, (Rgb{255, 255, 255}));
}

// Converted reference values are decimal text: a number, without the tails
// binary arithmetic leaves (1286.8500000000001).
TEST(BuiltinElements, ValuesAreCleanDecimalNumbers) {
    const PeriodicTable table;
    table.ForEachElement([&](const TPerElem& e, int) {
        // Ids 1 to 4 are atomic weight, melting point, boiling point and density.
        for (int id = 1; id <= 4; ++id) {
            const std::string value(e.BuiltinValue(id));
            // A missing value is allowed and is stored as empty text, as for the density of Mt.
            if (value.empty()) continue;
            double number = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // from_chars stops quietly at the first character it can't use, so success alone is
            // not enough: "58 C" would parse as 58. Requiring end to reach the end of the text
            // rules that out. Exponents such as 8.988E-2 are accepted.
            EXPECT_TRUE(ec == std::errc() && end == value.data() + value.size()) << e.Symbol << " " << value;
            // A run of four zeros or four nines marks a rounding tail, as in 919.8499999999999.
            // The search covers the whole text, so a value spelled 10000 would fail as well.
            EXPECT_EQ(value.find("0000"), std::string::npos) << e.Symbol << " " << value;
            EXPECT_EQ(value.find("9999"), std::string::npos) << e.Symbol << " " << value;
        }
    });
}

}  // namespace
}  // namespace numora::periodic
