// Changes made through the table window's dialogs: categories, units with
// their renumbering and merging, and the deletion of rows.

#include <gtest/gtest.h>

#include "conversion/conversion_messages.h"
#include "tests/conversion/conversion_rig.h"

namespace numora::conversion_test {
namespace {

struct EditRig : ConversionRig {
    int locks = 0;
    EditRig() {
        const auto path = folder / "t.cnv";
        numora::testing::WriteBytes(path,
                                    "[Len]\r\n1=b : d : x*2 : x/2 : 1 : 1 : 2 : 2\r\n2=d : f : x*3 : x/3 : 0 : 0 : 3 : 3\r\n"
                                    "3=b : f : x*6 : x/6 : 0 : 0 : 0 : 0\r\n\r\n[Time]\r\n");
        session.OpenConvFile(path.string());
        session.AddLockListener([this] { ++locks; });
    }
    conversion::TRecList& Len() { return session.Table().Category(0).list; }
    // Each row as "A>B" by unit names.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& d : Len().definitions) rows.push_back(Len().UnitName(d.unitA) + ">" + Len().UnitName(d.unitB));
        return rows;
    }
};

TEST(TableEdits, CategoriesAreUniqueAndRemovedOnlyWhenEmpty) {
    EditRig rig;
    EXPECT_EQ(rig.session.AddCategory("  ").error(), conversion::kEmptyName);
    EXPECT_EQ(rig.session.AddCategory("TIME").error(), conversion::kDuplicateCategory);
    // Renaming onto another category's name is refused like adding it.
    EXPECT_EQ(rig.session.RenameCategory(0, "time").error(), conversion::kDuplicateCategory);
    EXPECT_EQ(rig.locks, 0);
    EXPECT_EQ(rig.session.RenameCategory(0, " Zlength ").value(), 1);
    EXPECT_EQ(rig.session.Table().Category(1).name, "Zlength");
    EXPECT_EQ(rig.session.RemoveCategory(1).message(), conversion::kDeleteAllDefinitions);
    EXPECT_TRUE(rig.session.RemoveCategory(0).ok());
    EXPECT_EQ(rig.session.Table().CategoryCount(), 1);
    EXPECT_EQ(rig.locks, 2);
}

TEST(TableEdits, AddingAUnitShiftsTheIndicesAfterIt) {
    EditRig rig;
    ASSERT_TRUE(rig.session.AddUnit(0, " c ").ok());
    ASSERT_EQ(rig.Len().UnitCount(), 4);
    EXPECT_EQ(rig.Len().UnitName(1), "c");
    EXPECT_EQ(rig.Len().Units()[1].point.X, conversion::kNewUnitPosition);
    EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"b>d", "d>f", "b>f"}));
    // An existing name (any case) adds nothing.
    ASSERT_TRUE(rig.session.AddUnit(0, "C").ok());
    EXPECT_EQ(rig.Len().UnitCount(), 4);
}

TEST(TableEdits, EditUnitRenamesMergesOrRemoves) {
    EditRig rig;
    // Renamed past the others: the rows still name the same units.
    ASSERT_TRUE(rig.session.EditUnit(0, 0, "z").ok());
    EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"z>d", "d>f", "z>f"}));
    // Merged into d: d keeps its position, the row z>d joins d to itself and goes.
    ASSERT_TRUE(rig.session.EditUnit(0, rig.Len().FindUnit("z"), "D").ok());
    EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"d>f", "d>f"}));
    EXPECT_EQ(rig.Len().UnitCount(), 2);
    EXPECT_EQ(rig.Len().Units()[0].point.X, 2);
    // An empty name removes only a unit no row uses.
    ASSERT_TRUE(rig.session.EditUnit(0, 0, "").ok());
    EXPECT_EQ(rig.Len().UnitCount(), 2);
    ASSERT_TRUE(rig.session.AddUnit(0, "a").ok());
    ASSERT_TRUE(rig.session.EditUnit(0, 0, " ").ok());
    EXPECT_EQ(rig.Len().UnitCount(), 2);
    EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"d>f", "d>f"}));
}

TEST(TableEdits, DeleteDialog) {
    struct Case {
        const char* from;
        const char* count;
        const char* message;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // Count cut to the rows left after From #.
        {"2", "10", "", {"b>d"}},
        {"1", "1", "", {"d>f", "b>f"}},
        {"0", "1", "Invalid #", {"b>d", "d>f", "b>f"}},
        {"4", "1", "Invalid #", {"b>d", "d>f", "b>f"}},
        {"1", "0", "Invalid count", {"b>d", "d>f", "b>f"}},
        {"1x", "1", "'1x' is not a valid integer value", {"b>d", "d>f", "b>f"}},
    };
    for (const auto& c : cases) {
        EditRig rig;
        const auto outcome = rig.session.DeleteDefinitions(0, c.from, c.count, [](std::string_view) { return true; });
        EXPECT_EQ(outcome.message, c.message) << c.from << " " << c.count;
        EXPECT_EQ(outcome.closed, std::string(c.message).empty());
        EXPECT_EQ(rig.Rows(), c.rows) << c.from << " " << c.count;
    }
    EditRig rig;
    const auto declined = rig.session.DeleteDefinitions(0, "1", "3", [](std::string_view q) {
        EXPECT_EQ(q, "ARE YOU SURE ?");
        return false;
    });
    EXPECT_FALSE(declined.closed);
    EXPECT_EQ(rig.Rows().size(), 3u);
}

}  // namespace
}  // namespace numora::conversion_test
