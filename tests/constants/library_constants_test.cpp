// A library constant on its way into the workspace's constants, and the
// listing numora-calc prints.

#include "constants/library_constants.h"

#include <gtest/gtest.h>

#include "constants/con_file.h"
#include "constants/library_messages.h"
#include "tests/session/session_fixture.h"

namespace numora::session_test {
namespace {

using constants::AddToConstants;
using constants::DefaultLibrary;

using LibraryToWorkspace = SessionTest;

// The workspace starts with 7 constants, so the added one is row 7 and the count becomes 8. The
// name is asked for in lower case and stored as the library spells it. Row 7 then has to be usable
// by the evaluator too: 2*299792458 gives 599584916.
TEST_F(LibraryToWorkspace, AddToConstantsReachesTheWorkspace) {
    const auto library = DefaultLibrary();
    const auto change = AddToConstants(constants, library, "Physical constants", "speed_of_light_in_vacuum");
    // The first message is streamed if there is one; the check for empty keeps a failure without
    // messages from reading past the end.
    ASSERT_TRUE(change.stored) << (change.messages.empty() ? "" : change.messages[0]);
    ASSERT_EQ(constants.RowCount(), 8);
    EXPECT_EQ(constants.Row(7).name, "Speed_of_light_in_vacuum");
    EXPECT_EQ(constants.Row(7).expression, "299792458");
    EXPECT_EQ(constants.Row(7).description, "(m/s)");
    EXPECT_EQ(constants.Row(7).value, "299792458");
    EXPECT_EQ(Evaluate("2*Speed_of_light_in_vacuum"), (Lines{"599584916"}));

    // The exponent form of the library's values is an expression the engine reads.
    ASSERT_TRUE(AddToConstants(constants, library, "Physical constants", "Elementary_charge").stored);
    // 1.60217738E-019 times 1E19 cancels the exponent, so the expected text shows the digits
    // alone.
    EXPECT_EQ(Evaluate("Elementary_charge*1E19"), (Lines{"1.60217738"}));
}

// The refusal comes back in the change's messages and no second row appears: the count is 8, the 7
// initial rows plus the first add.
TEST_F(LibraryToWorkspace, SecondAddIsRefusedWithTheEnginesText) {
    const auto library = DefaultLibrary();
    ASSERT_TRUE(AddToConstants(constants, library, "Physical constants", "Speed_of_light_in_vacuum").stored);
    const auto again = AddToConstants(constants, library, "Physical constants", "Speed_of_light_in_vacuum");
    EXPECT_FALSE(again.stored);
    // The editor engine's own refusal of a name already taken (lower-cased by the engine).
    EXPECT_EQ(again.messages, (Lines{"IsValidIdentName-> IDENTIFIER NAME ALREADY EXIST : speed_of_light_in_vacuum"}));
    EXPECT_EQ(constants.RowCount(), 8);
}

// An empty name and a name the library lacks get the same answer, so a caller can pass on an empty
// selection without checking it first. The count stays at the 7 initial rows.
TEST_F(LibraryToWorkspace, NothingChosenAsksForAConstant) {
    const auto library = DefaultLibrary();
    for (const char* name : {"", "No_such_constant"}) {
        const auto change = AddToConstants(constants, library, "Physical constants", name);
        EXPECT_FALSE(change.stored);
        EXPECT_EQ(change.messages, (Lines{std::string(constants::kPleaseEnterConstant)})) << name;
    }
    EXPECT_EQ(constants.RowCount(), 7);
}

// Needs no workspace, hence a plain TEST. The listing follows the sorted library, not the file: A
// comes before b, and j before k.
TEST(LibraryListing, OneTabSeparatedLinePerConstantInLibraryOrder) {
    const auto library = constants::ParseConFile({"[b]", "z = 26 //last", "[A]", "k = 1 // one", "j = 2"});
    ASSERT_TRUE(library.ok());
    // The line for j ends in a tab because its description is empty; the fourth field is kept so
    // that all lines have the same columns.
    EXPECT_EQ(constants::LibraryListing(library.value()),
              (Lines{"A\tj\t2\t", "A\tk\t1\t one", "b\tz\t26\tlast"}));
}

}  // namespace
}  // namespace numora::session_test
