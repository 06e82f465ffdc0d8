// What the element window shows and hands on: label lines, the property
// grid, the constant of "&Add to Const" (stored through the constants list)
// and the converter's status text.

#include <gtest/gtest.h>

#include "periodic/element_view.h"
#include "periodic/pte_file.h"
#include "tests/session/session_fixture.h"

namespace numora::periodic {
namespace {

using Lines = std::vector<std::string>;

struct LabelCase {
    const char* symbol;
    Lines lines;
};

class LabelLines : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelLines, AsTheWindowShowsThem) {
    const PeriodicTable table;
    EXPECT_EQ(ElementLabelLines(*table.Find(GetParam().symbol)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Element, LabelLines,
    ::testing::Values(
        // A series element: no group and no period line.
        LabelCase{"Ce", {"58", "Ce", "Cerium", "Solid", "+3", "+4", "Lanthanoid"}},
        // Flags in their order: Radioactive, Toxic, Synthetic.
        LabelCase{"Tc", {"43", "Tc", "Technetium", "Group: 7", "Period: 5", "Solid", "Radioactive", "Synthetic",
                         "+4", "+7", "Transition Metal"}},
        LabelCase{"U", {"92", "U", "Uranium", "Solid", "Radioactive", "Toxic", "+6", "Actinoid"}},
        LabelCase{"Be", {"4", "Be", "Beryllium", "Group: 2", "Period: 2", "Solid", "Toxic", "+2",
                         "Alkaline Earth Metal"}},
        LabelCase{"H", {"1", "H", "Hydrogen", "Group: 1", "Period: 1", "Gas", "-1", "+1", "Nonmetal"}},
        LabelCase{"Ne", {"10", "Ne", "Neon", "Group: 18", "Period: 2", "Gas", "Noble Gas"}}),
    [](const auto& info) { return std::string(info.param.symbol); });

TEST(ElementView, ConstantAndConverterTexts) {
    const PeriodicTable table;
    const TPerElem& h = *table.Find("h");
    const PropertyRow weight{"Atomic Weight", "1.00794", "amu"};
    const ConstantProposal constant = ConstantFromProperty(h, weight);
    EXPECT_EQ(constant.name, "H_Atomic_Weight");
    EXPECT_EQ(constant.expression, "1.00794");
    EXPECT_EQ(constant.description, "(amu)");
    EXPECT_EQ(ConstantLine(constant), "H_Atomic_Weight = 1.00794 //(amu)");
    // Blanks at the ends go, each inner blank becomes "_".
    EXPECT_EQ(ConstantFromProperty(h, {" Ionisation  energy ", "13.6", ""}).name, "H_Ionisation__energy");
    EXPECT_EQ(ConstantFromProperty(h, {" Ionisation  energy ", "13.6", ""}).description, "()");
    EXPECT_EQ(ConverterStatusText(h, weight), " Initial Hydrogen Atomic Weight = 1.00794 amu");
}

TEST(ElementView, ReportOfTheDefaultFile) {
    PeriodicTable table;
    const auto content = ParsePteLines(DefaultPteLines(), table, "numora.pte");
    ASSERT_TRUE(content.ok()) << content.error();
    table.Apply(content.value());
    EXPECT_EQ(ElementReport(table, *table.Find("58")),
              (Lines{"58", "Ce", "Cerium", "Solid", "+3", "+4", "Lanthanoid", "Atomic Weight\t140.115\tamu",
                     "Melting Point\t797.85\tC", "Boiling Point\t3425.85\tC", "Density\t6780\tkg/cu.m",
                     "Ce_Atomic_Weight = 140.115 //(amu)"}));
}

// "&Add to Const" stores through AddConst on a new row; the same constant a
// second time is refused with the editor's message about the existing name.
class AddToConst : public session_test::ScratchDataFolder, public ::testing::Test {
protected:
    session_test::SessionRig rig{folder.path()};
};

TEST_F(AddToConst, HydrogenAtomicWeightOnceOnly) {
    PeriodicTable table;
    table.Apply(ParsePteLines(DefaultPteLines(), table, "numora.pte").value());
    const TPerElem& h = *table.Find("H");
    const ConstantProposal constant = ConstantFromProperty(h, PropertyGrid(table, h)[1]);

    const auto first = rig.Add(constant.name, constant.expression, constant.description);
    ASSERT_TRUE(first.stored) << first.messages.front();
    const int row = rig.constants.FindRow("H_Atomic_Weight");
    ASSERT_EQ(row, 7);
    EXPECT_EQ(rig.constants.Row(row).value, "1.00794");
    EXPECT_EQ(rig.constants.Row(row).description, "(amu)");
    EXPECT_EQ(rig.Evaluate("2*H_Atomic_Weight"), Lines{"2.01588"});

    const auto second = rig.Add(constant.name, constant.expression, constant.description);
    EXPECT_FALSE(second.stored);
    EXPECT_EQ(second.messages, Lines{"IsValidIdentName-> IDENTIFIER NAME ALREADY EXIST : h_atomic_weight"});
    EXPECT_EQ(rig.constants.RowCount(), 8);
}

}  // namespace
}  // namespace numora::periodic
