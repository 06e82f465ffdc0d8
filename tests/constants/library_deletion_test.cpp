// The library's delete dialog rules: both fields whole numbers first, then
// "From #" within the category's constants, then Count, then the question.

#include "constants/library_deletion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/field_integer.h"
#include "constants/con_file.h"
#include "constants/library_messages.h"

namespace numora::constants {
namespace {

// Supplies a small library for checking deletion by the texts of two dialog fields. Parsing sorts
// the categories, so "Empty" is index 0 and "K", with a to d, is index 1, although the text has
// them the other way round. DeleteLibraryConstants checks both texts, then the row, then the
// count, and asks its callback before it removes anything. Rows are counted from 1 here, unlike
// the zero-based index of DeleteConstants.
ConstantsLibrary FourConstants() {
    return ParseConFile({"[K]", "a = 1", "b = 2", "c = 3", "d = 4", "[Empty]"}).value();
}

TEST(LibraryDeletion, ChecksComeBeforeTheQuestionInTheirOrder) {
    struct Case {
        int category;
        const char* from;
        const char* count;
        std::string message;
    };
    // Several cases hold two faults, so the message shows which check comes first: "0" with "1.5"
    // reports the text that is no integer, and "0" with "0" reports the row. Row 5 is one past d.
    const Case cases[] = {
        {1, "x", "0", common::NotAnIntegerMessage("x")},
        {1, "0", "1.5", common::NotAnIntegerMessage("1.5")},
        {1, "0", "0", std::string(kInvalidRowNumber)},
        {1, "5", "1", std::string(kInvalidRowNumber)},
        {1, "4", "0", std::string(kInvalidCount)},
        // No row exists in an empty category, nor without a category.
        {0, "1", "1", std::string(kInvalidRowNumber)},
        {-1, "1", "1", std::string(kInvalidRowNumber)},
    };
    for (const auto& c : cases) {
        ConstantsLibrary library = FourConstants();
        bool asked = false;
        // Answers yes, so a check that came after the question would show up as a deletion as well
        // as in the flag.
        const auto result = DeleteLibraryConstants(library, c.category, c.from, c.count, [&](std::string_view) {
            asked = true;
            return true;
        });
        EXPECT_FALSE(result.deleted) << c.from << " " << c.count;
        EXPECT_EQ(result.message, c.message) << c.from << " " << c.count;
        EXPECT_FALSE(asked);
        EXPECT_EQ(library.Categories(), FourConstants().Categories());
    }
}

TEST(LibraryDeletion, RemovesTheBlockAfterYesAndStopsAtTheEnd) {
    ConstantsLibrary library = FourConstants();
    const auto no = DeleteLibraryConstants(library, 1, "2", "2", [](std::string_view q) {
        EXPECT_EQ(q, kAreYouSure);
        return false;
    });
    EXPECT_FALSE(no.deleted);
    // An empty message tells a declined question from a refused input.
    EXPECT_EQ(no.message, "");
    EXPECT_EQ(library.Categories()[1].constants.size(), 4u);

    const auto yes = [](std::string_view) { return true; };
    // Blanks around the number are accepted. Row 2 with count 2 removes b and c and leaves a and
    // d.
    EXPECT_TRUE(DeleteLibraryConstants(library, 1, " 2 ", "2", yes).deleted);
    ASSERT_EQ(library.Categories()[1].constants.size(), 2u);
    EXPECT_EQ(library.Categories()[1].constants[1].name, "d");
    // Row 2 is now d, the last one, so a count of 100 removes that single constant and still
    // succeeds.
    EXPECT_TRUE(DeleteLibraryConstants(library, 1, "2", "100", yes).deleted);
    ASSERT_EQ(library.Categories()[1].constants.size(), 1u);
    EXPECT_EQ(library.Categories()[1].constants[0].name, "a");
}

}  // namespace
}  // namespace numora::constants
