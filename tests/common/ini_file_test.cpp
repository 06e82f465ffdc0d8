/*
 * Checks that settings text is split into sections and entries, and that it is put back into lines
 * in a stable order. Names match without regard to case on both paths, in lookups and when Add
 * picks the section. The last step ties the two together by parsing written lines and writing them
 * again.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numora::common {
namespace {

TEST(IniFile, ParsesSectionsKeysAndValues) {
    const auto ini = IniFile::Parse({
        "stray=before any section",
        "[FormPos]",
        "  Top = 12 ",
        "Left=a=b",
        "",
        "; a comment",
        "garbage line",
        " [ View ] ",
        "StayOnTop=",
        "[formpos]",
        "Width=300",
    });
    // The line before the first header is dropped, and [formpos] joins [FormPos], so two sections
    // remain.
    ASSERT_EQ(ini.Sections().size(), 2u);

    const auto* pos = ini.Find("FORMPOS");
    ASSERT_NE(pos, nullptr);
    // The four are Top, Left, the garbage line and Width; the empty line and the comment add
    // nothing.
    ASSERT_EQ(pos->entries.size(), 4u) << "a repeated header continues the section; a line without '=' counts";
    EXPECT_EQ(pos->entries[0].key, "Top");
    EXPECT_EQ(pos->entries[0].value, "12");
    EXPECT_EQ(pos->entries[1].value, "a=b") << "the value is everything after the first '='";
    EXPECT_EQ(pos->entries[2].key, "garbage line");
    EXPECT_EQ(pos->entries[2].value, "");

    // A key without a value gives an empty string, while a missing key or section gives nullopt.
    EXPECT_EQ(ini.Value("view", "stayontop"), std::optional<std::string>(""));
    EXPECT_EQ(ini.Value("FormPos", "width"), std::optional<std::string>("300"));
    EXPECT_EQ(ini.Value("FormPos", "Height"), std::nullopt);
    EXPECT_EQ(ini.Value("Paths", "FilePath"), std::nullopt);
}

TEST(IniFile, WritesWholeSectionsInOrder) {
    IniFile ini;
    ini.Add("Physical constants", "c", "299792458 //(m/s)");
    ini.Add("View", "StayOnTop", "1");
    // Differs only in case, so g joins the first section, which keeps its first spelling and its
    // place before View.
    ini.Add("physical CONSTANTS", "g", "9.81");
    EXPECT_EQ(ini.ToLines(), (std::vector<std::string>{"[Physical constants]", "c=299792458 //(m/s)", "g=9.81",
                                                       "[View]", "StayOnTop=1"}));
    // With true, an empty line follows each section, the last one included.
    EXPECT_EQ(ini.ToLines(true), (std::vector<std::string>{"[Physical constants]", "c=299792458 //(m/s)", "g=9.81",
                                                           "", "[View]", "StayOnTop=1", ""}));

    const auto back = IniFile::Parse(ini.ToLines(true));
    EXPECT_EQ(back.ToLines(true), ini.ToLines(true));
}

}  // namespace
}  // namespace numora::common
