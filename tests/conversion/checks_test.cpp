// The two checks every definition must pass before the table is used.

#include <gtest/gtest.h>

#include "conversion/conversion_messages.h"
#include "tests/conversion/conversion_rig.h"

namespace numora::conversion_test {
namespace {

// A session over `text` as its .cnv file.
void Load(ConversionRig& rig, const std::string& text) {
    const auto path = rig.folder / "t.cnv";
    numora::testing::WriteBytes(path, text);
    rig.session.OpenConvFile(path.string());
    // ASSERT_TRUE returns from this helper only, so after a failed load the calling test still
    // runs on. Being loaded says nothing about the checks: the rows below that they refuse are
    // read without complaint.
    ASSERT_TRUE(rig.session.Loaded());
}

TEST(ConversionChecks, DefaultTablePasses) {
    ConversionRig rig;
    rig.StartChecked();
    // Checked() is asserted beside the empty message list because a check could otherwise fail
    // without showing anything.
    EXPECT_TRUE(rig.session.Checked());
    EXPECT_TRUE(rig.messages.empty());
}

TEST(ConversionChecks, DuplicateRowsAndIdenticalUnits) {
    struct Case {
        const char* file;
        const char* message;
    };
    // In the first case a and A differ only in letter case, so the reader makes them one unit and
    // the row joins it to itself. In the second, row 1 joins a and c and is no part of the clash,
    // so the message must name rows 2 and 3, counted from 1.
    const Case cases[] = {
        {"[Len]\n1=a : A : x : x\n", "Error in category : Len : Row# 1 : units cannot be identical"},
        // a to b and b to a join the same two units.
        {"[Len]\n1=a : c : x : x\n2=a : b : x : x\n3=b : a : x*2 : x/2\n",
         "Error in category : Len : Row# 2 and Row#3 : rows cannot be identical"},
    };
    for (const auto& c : cases) {
        ConversionRig rig;
        Load(rig, c.file);
        EXPECT_FALSE(rig.session.CheckConversions()) << c.file;
        EXPECT_TRUE(rig.session.CheckFailed());
        EXPECT_FALSE(rig.session.Checked());
        EXPECT_EQ(rig.TakeMessages(), std::vector<std::string>{c.message}) << c.file;
    }
}

// The limit is inclusive: a category of 1,000 units counts 1,000 * 1,000 = 1,000,000 pairs, so
// four reach exactly 4,000,000 and pass, while the fifth makes 5,000,000.
TEST(ConversionChecks, AllCategoriesTogetherStayWithinThePairLimit) {
    // Five categories of 1,000 units: each within its own limits, 5,000,000
    // pairs of units in all; four of them are within the table's limit.
    for (const int categories : {4, 5}) {
        ConversionRig rig;
        auto& table = rig.session.Table();
        for (int c = 0; c < categories; ++c) {
            ASSERT_TRUE(table.AddCategory("C" + std::to_string(c)).ok());
            auto& list = table.Category(c).list;
            // All units go in before the first definition, because definitions refer to units by
            // position and a unit inserted later in name order would move them.
            for (int u = 0; u < 1000; ++u) list.InsertUnitOnly("u" + std::to_string(u), 0, 0);
            // 999 rows link each position to the next, the last one 998 to 999. No pair repeats
            // and no unit meets itself, so the total is the only thing left to refuse.
            for (int k = 0; k + 1 < 1000; ++k) {
                conversion::ConvDefinition d;
                d.unitA = k;
                d.unitB = k + 1;
                d.expressions = {"x*2", "x/2"};
                list.definitions.push_back(std::move(d));
            }
        }
        EXPECT_EQ(rig.session.CheckConversions(), categories == 4);
        if (categories == 5) {
            EXPECT_EQ(rig.TakeMessages(),
                      std::vector<std::string>{"5000000 pairs of units in all categories, the limit is 4000000"});
        }
    }
}

TEST(ConversionChecks, CategoriesBeyondTheSizeLimitsAreRefusedBeforeAnyOtherCheck) {
    struct Case {
        int units;
        int definitions;
        const char* message;  // none: within both limits
    };
    // The first case sits on the edge of two limits: 2000 units, and 2000 * 2000 = 4,000,000 pairs
    // in all. The second is one unit over with its definitions far below their limit, the third
    // one definition over with only 3 units.
    const Case cases[] = {
        {2000, 1999, nullptr},
        {2001, 2000, "Error in category : Big : 2001 units, the limit is 2000"},
        {3, 40001, "Error in category : Big : 40001 definitions, the limit is 40000"},
    };
    for (const auto& c : cases) {
        ConversionRig rig;
        auto& table = rig.session.Table();
        ASSERT_TRUE(table.AddCategory("Big").ok());
        auto& list = table.Category(0).list;
        for (int u = 0; u < c.units; ++u) list.InsertUnitOnly("u" + std::to_string(u), 0, 0);
        // A chain through the sorted units, then rows again over its first
        // pair: duplicates that only a later check would meet, and would
        // fail on.
        for (int k = 0; k < c.definitions; ++k) {
            conversion::ConvDefinition d;
            // With 3 units, k = 0 and 1 give the rows 0-1 and 1-2, and every k from 2 on gives 0-1
            // again. With 2000 units and 1999 definitions the chain uses up all rows, so the
            // passing case holds no duplicate.
            const bool chain = k + 1 < c.units;
            d.unitA = chain ? k : 0;
            d.unitB = chain ? k + 1 : 1;
            d.expressions = {"x*2", "x/2"};
            list.definitions.push_back(std::move(d));
        }
        EXPECT_EQ(rig.session.CheckConversions(), c.message == nullptr) << c.units;
        if (c.message == nullptr) {
            // The streamed text is evaluated only when the expectation fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(rig.messages.empty()) << rig.messages.front();
        } else {
            // Exactly one message: the size refusal ends the check before the repeated 0-1 rows
            // are reported.
            EXPECT_EQ(rig.TakeMessages(), std::vector<std::string>{c.message});
        }
    }
}

TEST(ConversionChecks, ParseDefinitionsMessages) {
    struct Case {
        const char* row;
        const char* message;
    };
    // Each row has one bad direction and a valid x in the other, so the message must name the
    // direction that failed.
    const Case cases[] = {
        {"1=a : b : x*x : x", "Error in category : T : Row# 1 A => B :  Expression must be linear"},
        {"1=a : b : x : sin(x)", "Error in category : T : Row# 1 B => A :  Expression must be linear"},
        {"1=a : b : 5 : x", "Error in category : T : Row# 1 A => B :  Expression must contain variable x"},
    };
    for (const auto& c : cases) {
        ConversionRig rig;
        Load(rig, std::string("[T]\n") + c.row + "\n");
        EXPECT_FALSE(rig.session.CheckConversions()) << c.row;
        EXPECT_EQ(rig.TakeMessages(), std::vector<std::string>{c.message}) << c.row;
    }
}

TEST(ConversionChecks, CompileErrorFailsTheCheckBehindTheRowPrefix) {
    ConversionRig rig;
    // The B => A text is missing: nothing to compile.
    Load(rig, "[T]\n1=a : b : 1.8*x+32 : x\n2=a : c : x*2\n");
    EXPECT_FALSE(rig.session.CheckConversions());
    ASSERT_EQ(rig.messages.size(), 1u);
    // rfind with start 0 finds the prefix only at the very beginning, so this pins the category,
    // row and direction and leaves the wording after them open. Row 1 is valid, which is why row 2
    // is named.
    EXPECT_EQ(rig.messages[0].rfind("Error in category : T : Row# 2 B => A : ", 0), 0u) << rig.messages[0];
    // A variable other than x is no new variable allowed either.
    ConversionRig other;
    Load(other, "[T]\n1=a : b : x*y : x\n");
    EXPECT_FALSE(other.session.CheckConversions());
    ASSERT_EQ(other.messages.size(), 1u);
    EXPECT_EQ(other.messages[0].rfind("Error in category : T : Row# 1 A => B : ", 0), 0u) << other.messages[0];
}

TEST(DefinitionEditor, OkChecksInOrderWithTheirOwnBlanks) {
    ConversionRig rig;
    rig.session.StartUp();
    const int time = rig.CategoryId("Time");
    auto engine = rig.session.MakeEditorEngine();
    struct Case {
        int a, b;
        const char* aToB;
        const char* bToA;
        const char* message;
    };
    // Units are positions from 0, and -1 stands for no selection. The texts are valid in the first
    // two cases, and the units are in the other four, so each case has a single fault to report.
    const Case cases[] = {
        {-1, 1, "x", "x", "Please select items in ComboBox"},
        {1, 1, "x", "x", "Items must be diferent"},
        {0, 1, "x^2", "x", "A => B :  Expression must be linear"},
        {0, 1, "7", "x", "A => B :  Expression must contain variable x"},
        // No blank after the B => A prefix's own.
        {0, 1, "x", "cos(x)", "B => A : Expression must be linear"},
        {0, 1, "x", "3", "B => A : Expression must contain variable x"},
    };
    for (const auto& c : cases) {
        // Row -1 names no existing row, unlike the row numbers from 0 that change a definition in
        // place.
        EXPECT_FALSE(rig.session.StoreDefinition(time, -1, c.a, c.b, c.aToB, c.bToA, *engine));
        EXPECT_EQ(rig.TakeMessages(), std::vector<std::string>{c.message}) << c.aToB << " " << c.bToA;
    }
    // The count is still 4 after six refusals, so none of them left a row behind in the table.
    EXPECT_EQ(rig.session.Table().Category(time).list.definitions.size(), 4u);
}

}  // namespace
}  // namespace numora::conversion_test
