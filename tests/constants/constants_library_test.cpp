// The library model: its order, its refusal of duplicates whatever the
// letter case, and of texts its file could not carry back.

#include "constants/constants_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants/library_messages.h"

namespace numora::constants {
namespace {

// Builds libraries in memory and checks the order and content after each change. Categories and
// constants are addressed by their index in the sorted list, and adding, renaming or editing
// returns the index where the entry ended up, so an index taken earlier can go stale. Names are
// trimmed before they are compared, and the comparison ignores letter case. A refused change
// returns its message and leaves the library as it was, which is why the tests look at the content
// again after an error.
std::vector<std::string> Names(const LibraryCategory& category) {
    std::vector<std::string> names;
    for (const auto& constant : category.constants) names.push_back(constant.name);
    return names;
}

std::vector<std::string> CategoryNames(const ConstantsLibrary& library) {
    std::vector<std::string> names;
    for (const auto& category : library.Categories()) names.push_back(category.name);
    return names;
}

TEST(ConstantsLibrary, SortsWithLetterCaseFoldedToLower) {
    ConstantsLibrary library;
    // Added out of order on purpose. By bytes "Math" would come first, as "M" is below "c"; folded
    // it lands between the other two.
    ASSERT_TRUE(library.AddCategory("physical").ok());
    ASSERT_TRUE(library.AddCategory("Math").ok());
    ASSERT_TRUE(library.AddCategory("chemistry").ok());
    EXPECT_EQ(CategoryNames(library), (std::vector<std::string>{"chemistry", "Math", "physical"}));

    // Looked up after all three adds, because an earlier index may have moved: "physical" was at 0
    // when it was alone and is now at 2.
    const int c = library.CategoryIndex("PHYSICAL");
    ASSERT_EQ(c, 2);
    for (const char* name : {"Electron_Compton_wavelength", "Electron_charge_to_mass_ratio", "aB", "a_b"}) {
        ASSERT_TRUE(library.AddConstant(c, name, "1", "").ok()) << name;
    }
    // Lower case puts "_" (0x5F) before the letters; folding to upper would not.
    EXPECT_EQ(Names(library.Categories()[2]),
              (std::vector<std::string>{"a_b", "aB", "Electron_charge_to_mass_ratio", "Electron_Compton_wavelength"}));
}

TEST(ConstantsLibrary, RefusesDuplicatesThatDifferOnlyInCase) {
    ConstantsLibrary library;
    // A category made here (not read from a file) refuses them too.
    const int c = library.AddCategory("Mine").value();
    ASSERT_TRUE(library.AddConstant(c, "Pi2", "6.2832", "two pi").ok());

    // Trimmed to "PI2" and folded, this equals the stored "Pi2". The message quotes the trimmed
    // text in the caller's own case.
    auto again = library.AddConstant(c, " PI2 ", "7", "");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), DuplicateMessage("PI2"));
    // The refused add must not have replaced the first value or description.
    EXPECT_EQ(library.Categories()[0].constants[0].rec, (TConstRec{"6.2832", "two pi"}));

    auto category = library.AddCategory("MINE");
    ASSERT_FALSE(category.ok());
    EXPECT_EQ(category.error(), DuplicateMessage("MINE"));
    EXPECT_EQ(library.Categories().size(), 1u);
}

TEST(ConstantsLibrary, EditMovesTheConstantToItsNewNameUnlessTaken) {
    ConstantsLibrary library;
    const int c = library.AddCategory("K").value();
    ASSERT_TRUE(library.AddConstant(c, "b", "2", "").ok());
    ASSERT_TRUE(library.AddConstant(c, "c", "3", "").ok());

    // Index 0 is "b". Its new name "C" folds to the name of the constant at index 1, so the edit
    // is refused as a duplicate.
    auto taken = library.EditConstant(c, 0, "C", "9", "");
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error(), DuplicateMessage("C"));
    EXPECT_EQ(Names(library.Categories()[0]), (std::vector<std::string>{"b", "c"}));

    // Its own name in another case is no duplicate.
    ASSERT_TRUE(library.EditConstant(c, 0, "B", "2.5", "x").ok());
    // The edited constant leaves its old place before it gets the new one: with "B" gone from
    // index 0, "c" moves up and "z" lands at 1, which is the index returned.
    auto moved = library.EditConstant(c, 0, "z", "26", "last");
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.value(), 1);
    EXPECT_EQ(Names(library.Categories()[0]), (std::vector<std::string>{"c", "z"}));
    EXPECT_EQ(library.Find("k", "Z")->rec, (TConstRec{"26", "last"}));
}

TEST(ConstantsLibrary, CategoriesRenameAndDelete) {
    ConstantsLibrary library;
    const int a = library.AddCategory("a").value();
    ASSERT_TRUE(library.AddConstant(a, "x", "1", "").ok());
    ASSERT_TRUE(library.AddCategory("b").ok());

    // "B" folds to the other category's name "b", and both names stay as they were.
    auto clash = library.RenameCategory(0, "B");
    ASSERT_FALSE(clash.ok());
    EXPECT_EQ(clash.error(), DuplicateMessage("B"));
    EXPECT_EQ(CategoryNames(library), (std::vector<std::string>{"a", "b"}));

    // Renaming keeps the constants and the order.
    ASSERT_EQ(library.RenameCategory(0, "c").value(), 1);
    EXPECT_EQ(CategoryNames(library), (std::vector<std::string>{"b", "c"}));
    // The constant moved along with its category, which is now at index 1.
    ASSERT_NE(library.Find("c", "x"), nullptr);

    // A category that still holds constants can't be deleted: index 1 is "c" with "x" in it. Index
    // 0, the empty "b", goes without complaint.
    auto full = library.DeleteCategory(1);
    ASSERT_FALSE(full.ok());
    EXPECT_EQ(full.message(), kDeleteAllConstants);
    EXPECT_TRUE(library.DeleteCategory(0).ok());
    EXPECT_EQ(CategoryNames(library), (std::vector<std::string>{"c"}));

    // Blanks are trimmed first, so a name of blanks counts as empty.
    EXPECT_EQ(library.AddCategory("   ").error(), kEmptyCategory);
}

// DeleteConstants takes a zero-based start and a count, and returns how many it removed. From a,
// b, c, d the call (1, 2) removes b and c. Then (1, 10) finds just d and returns 1. After that
// index 1 is past the end, so the result is 0.
TEST(ConstantsLibrary, DeletingStopsAtTheCategoryEnd) {
    ConstantsLibrary library;
    const int c = library.AddCategory("K").value();
    for (const char* name : {"a", "b", "c", "d"}) ASSERT_TRUE(library.AddConstant(c, name, "1", "").ok());
    EXPECT_EQ(library.DeleteConstants(c, 1, 2), 2);
    EXPECT_EQ(Names(library.Categories()[0]), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(library.DeleteConstants(c, 1, 10), 1);
    EXPECT_EQ(library.DeleteConstants(c, 1, 1), 0);
    // A negative start removes nothing; it is not moved up to 0.
    EXPECT_EQ(library.DeleteConstants(c, -1, 1), 0);
    EXPECT_EQ(Names(library.Categories()[0]), (std::vector<std::string>{"a"}));
}

// A null name marks a case where the category itself is the refused text; value and description
// are then null as well and are not used.
struct UncarriedCase {
    const char* what;
    const char* category;
    const char* name;
    const char* value;
    const char* description;
    std::string message;
};

// Each would come back from the file as something else, so none gets in.
TEST(ConstantsLibrary, RefusesTextsTheFileCannotCarry) {
    // Two of these traced through the file: the name "a=b" with value 1 would be written as "a=b=1
    // //" and read back as name "a", value "b=1". The value "1 // 2" would come back as "1", with
    // the rest turned into description.
    const UncarriedCase cases[] = {
        {"name with =", "K", "a=b", "1", "", std::string(kNameWithEquals) + "a=b"},
        {"name read as a header", "K", "[a", "1", "", std::string(kNameWithLeadingMark) + "[a"},
        {"name read as a comment", "K", ";a", "1", "", std::string(kNameWithLeadingMark) + ";a"},
        {"value with //", "K", "a", "1 // 2", "", std::string(kValueWithComment) + "1 // 2"},
        {"description over two lines", "K", "a", "1", "one\ntwo", std::string(kLineBreak) + "one\ntwo"},
        {"empty name", "K", "  ", "1", "", std::string(kEmptyConstantName)},
        {"category with ]", "a]b", nullptr, nullptr, nullptr, std::string(kCategoryWithBracket) + "a]b"},
        {"category over two lines", "a\r\nb", nullptr, nullptr, nullptr, std::string(kLineBreak) + "a\r\nb"},
    };
    for (const auto& c : cases) {
        // A new library for each case, so the checks for emptiness below see nothing but that
        // case's own effect.
        ConstantsLibrary library;
        // Tested before the other texts are used, because the null pointers must not reach
        // AddConstant.
        if (c.name == nullptr) {
            auto added = library.AddCategory(c.category);
            ASSERT_FALSE(added.ok()) << c.what;
            EXPECT_EQ(added.error(), c.message) << c.what;
            EXPECT_TRUE(library.Empty()) << c.what;
            continue;
        }
        const int k = library.AddCategory(c.category).value();
        auto added = library.AddConstant(k, c.name, c.value, c.description);
        ASSERT_FALSE(added.ok()) << c.what;
        EXPECT_EQ(added.error(), c.message) << c.what;
        // The category was accepted, so the library itself isn't empty here; it is the list of
        // constants that must have stayed so.
        EXPECT_TRUE(library.Categories()[0].constants.empty()) << c.what;
    }
}

TEST(ConstantsLibrary, TrimsNamesAndValuesButKeepsADescriptionsLeadingBlank) {
    ConstantsLibrary library;
    const int c = library.AddCategory("  Physical  ").value();
    // The two blanks after the description are dropped while the one before it stays. The file
    // form puts the description directly after "//", so a leading blank survives a save and a
    // read, while trailing ones would be cut off on reading.
    ASSERT_TRUE(library.AddConstant(c, " R ", " 8.31 ", " (J/mol*K)  ").ok());
    EXPECT_EQ(library.Categories()[0].name, "Physical");
    EXPECT_EQ(library.Categories()[0].constants[0], (LibraryConstant{"R", {"8.31", " (J/mol*K)"}}));
}

}  // namespace
}  // namespace numora::constants
