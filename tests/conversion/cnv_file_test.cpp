// The .cnv file: the built-in default, the field rules of the reader and
// the writer's layout.

#include <gtest/gtest.h>

#include <functional>

#include "common/text_file.h"
#include "conversion/cnv_file.h"
#include "conversion/conversion_messages.h"
#include "tests/conversion/conversion_rig.h"

namespace numora::conversion_test {
namespace {

using conversion::ConversionTable;
using conversion::ParseCnvLine;
using conversion::ReadCnvLines;
using numora::testing::ReadBytes;
using numora::testing::WriteBytes;

TEST(DefaultCnvFile, FirstStartWritesTheBuiltInTableByteForByte) {
    ConversionRig rig;
    rig.session.StartUp();
    // The fixture is the built-in table typed out as the file holds it.
    EXPECT_EQ(ReadBytes(rig.folder / "numora.cnv"), ReadBytes(NUMORA_DEFAULT_CNV_FIXTURE));
    EXPECT_EQ(rig.session.ConvFilePath(), (rig.folder / "numora.cnv").string());
    EXPECT_TRUE(rig.session.Loaded());
    EXPECT_EQ(rig.session.StatusText(), rig.session.ConvFilePath());
    const auto& table = rig.session.Table();
    ASSERT_EQ(table.CategoryCount(), 11);
    int definitions = 0;
    for (const auto& c : table.Categories()) definitions += static_cast<int>(c.list.definitions.size());
    EXPECT_EQ(definitions, 89);
    EXPECT_TRUE(rig.messages.empty());
}

TEST(DefaultCnvFile, ReadWriteReadIsStable) {
    ConversionRig rig;
    rig.session.StartUp();
    const auto path = rig.folder / "copy.cnv";
    rig.session.SetConvFilePath(path.string());
    ASSERT_TRUE(rig.session.WriteToConvFile()) << (rig.messages.empty() ? "" : rig.messages.front());
    const std::string first = ReadBytes(path);
    // The writer puts an empty line after every category, the last included.
    EXPECT_EQ(first, ReadBytes(NUMORA_DEFAULT_CNV_FIXTURE) + "\r\n");

    rig.session.OpenConvFile(path.string());
    ASSERT_TRUE(rig.session.Loaded());
    ASSERT_TRUE(rig.session.WriteToConvFile());
    EXPECT_EQ(ReadBytes(path), first);
}

TEST(CnvLine, FieldRules) {
    struct Case {
        const char* text;
        conversion::CnvLine expected;
    };
    const Case cases[] = {
        {"atm : kPa : x*101.325 : x/101.325 : 313 : 62 : 386 : 248",
         {"atm", "kPa", "x*101.325", "x/101.325", 313, 62, 386, 248}},
        // Only units and one text: that text goes A => B, nothing comes back, positions 0.
        {"a : b : x*2", {"a", "b", "x*2", "", 0, 0, 0, 0}},
        // A coordinate that is not an integer reads 0; missing ones are 0.
        {"a:b:x:x: 1.5 : abc : 7", {"a", "b", "x", "x", 0, 0, 0, 7}},
        {"a:b:x:x: 4 : 5", {"a", "b", "x", "x", 4, 0, 0, 5}},
        // The fourth coordinate is read only after one of the three ":".
        {"a:b:x:x 9", {"a", "b", "x", "x 9", 0, 0, 0, 0}},
        {"a:b:x:x:1:2:3:4:5", {"a", "b", "x", "x", 1, 2, 3, 0}},
    };
    for (const auto& c : cases) {
        const auto line = ParseCnvLine(c.text);
        EXPECT_EQ(line.unitA, c.expected.unitA) << c.text;
        EXPECT_EQ(line.unitB, c.expected.unitB) << c.text;
        EXPECT_EQ(line.aToB, c.expected.aToB) << c.text;
        EXPECT_EQ(line.bToA, c.expected.bToA) << c.text;
        EXPECT_EQ((std::vector{line.xA, line.yA, line.xB, line.yB}),
                  (std::vector{c.expected.xA, c.expected.yA, c.expected.xB, c.expected.yB}))
            << c.text;
    }
}

TEST(CnvReader, KeepsRowOrderSkipsEmptyUnitsAndKeepsFirstPositions) {
    ConversionTable table;
    ASSERT_TRUE(ReadCnvLines({"[Zeta]", "7=b : a : x*2 : x/2 : 1 : 2 : 3 : 4", "3= : c : x : x : 0 : 0 : 0 : 0",
                              "1=A : C : x+1 : x-1 : 9 : 9 : 5 : 6", "[alpha]", "1=u : v : x : x : 0 : 0 : 0 : 0",
                              "[ZETA]", "2=c : b : x*3 : x/3 : 8 : 8 : 8 : 8"},
                             table)
                    .ok());
    // Categories sorted without regard to case; equal names are one category.
    ASSERT_EQ(table.CategoryCount(), 2);
    EXPECT_EQ(table.Category(0).name, "alpha");
    const auto& zeta = table.Category(1).list;
    ASSERT_EQ(zeta.UnitCount(), 3);
    EXPECT_EQ(zeta.UnitName(0), "a");
    EXPECT_EQ(zeta.UnitName(1), "b");
    EXPECT_EQ(zeta.UnitName(2), "C");
    // "a" and "A" are one unit, at the position of its first line.
    EXPECT_EQ(zeta.Units()[0].point.X, 3);
    EXPECT_EQ(zeta.Units()[0].point.Y, 4);
    EXPECT_EQ(zeta.Units()[2].point.X, 5);
    // File order, the line without unit A dropped.
    ASSERT_EQ(zeta.definitions.size(), 3u);
    EXPECT_EQ(zeta.definitions[0].AToB(), "x*2");
    EXPECT_EQ(zeta.definitions[0].unitA, 1);
    EXPECT_EQ(zeta.definitions[0].unitB, 0);
    EXPECT_EQ(zeta.definitions[1].AToB(), "x+1");
    EXPECT_EQ(zeta.definitions[2].AToB(), "x*3");
    // Rows are renumbered from 1 when written.
    const auto lines = conversion::CnvFileLines(table);
    EXPECT_EQ(lines[3], "[Zeta]");
    EXPECT_EQ(lines[4], "1=b : a : x*2 : x/2 : 1 : 2 : 3 : 4");
    EXPECT_EQ(lines[6], "3=C : b : x*3 : x/3 : 5 : 6 : 1 : 2");
    EXPECT_EQ(lines.back(), "");
}

TEST(CnvReader, AHeaderRepeatedLaterAddsUnitsBeforeTheRowsReadEarlier) {
    // Units are numbered in name order: a unit that a later section of the
    // same category brings in moves the units of the rows read before it.
    ConversionTable table;
    ASSERT_TRUE(ReadCnvLines({"[Q]", "1=m : n : x*2 : x/2", "[R]", "1=r : s : x : x", "[q]", "1=a : m : x*3 : x/3",
                              "[Q]", "1=z : a : x*5 : x/5", "2=n : b : x*7 : x/7"},
                             table)
                    .ok());
    ASSERT_EQ(table.CategoryCount(), 2);
    const auto& q = table.Category(0).list;
    std::vector<std::string> units;
    for (const auto& unit : q.Units()) units.push_back(unit.name);
    EXPECT_EQ(units, (std::vector<std::string>{"a", "b", "m", "n", "z"}));
    std::vector<std::string> rows;
    for (const auto& d : q.definitions) rows.push_back(q.UnitName(d.unitA) + ">" + q.UnitName(d.unitB) + " " + d.AToB());
    EXPECT_EQ(rows, (std::vector<std::string>{"m>n x*2", "a>m x*3", "z>a x*5", "n>b x*7"}));
    EXPECT_EQ(table.Category(1).list.UnitCount(), 2);
}

TEST(CnvReader, UnreadableFileShowsTheReadersMessageAndLeavesTheTableEmpty) {
    ConversionRig rig;
    rig.session.StartUp();
    const auto path = rig.folder / "broken.cnv";
    WriteBytes(path, std::string("[A]\r\n1=a : b : x : x\0\r\n", 22));
    rig.TakeMessages();
    rig.session.OpenConvFile(path.string());
    EXPECT_EQ(rig.session.Table().CategoryCount(), 0);
    EXPECT_FALSE(rig.session.Loaded());
    ASSERT_EQ(rig.messages.size(), 1u);
}

// Text without a single definition is another kind of file, refused by name;
// categories without definitions, or a stray line beside a definition, are
// still a table of ours.
TEST(CnvReader, AFileOfAnotherKindIsRefused) {
    struct Case {
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        {"[Physics]\r\nc = 299792458 //speed of light (m/s)\r\n", true},
        {"Constants\r\n{\r\nA = 1;\r\n}\r\n{\r\nx\r\n}\r\n{\r\n}\r\n{\r\n}\r\n", true},
        {"[Properties]\r\n5=Density\r\n[H]\r\n5=0.09\r\n", true},
        {"just some text\r\n", true},
        {"[Empty]\r\n\r\n[Other]\r\n; a comment\r\n", false},
        {"[T]\r\nstray\r\n1=a : b : x : x : 0 : 0 : 0 : 0\r\n", false},
        {"\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        ConversionRig rig;
        const auto path = rig.folder / "other.cnv";
        WriteBytes(path, c.text);
        rig.session.OpenConvFile(path.string());
        EXPECT_EQ(rig.session.Loaded(), !c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(rig.session.Table().CategoryCount(), 0) << c.text;
            EXPECT_EQ(rig.messages, (std::vector<std::string>{path.string() + std::string(conversion::kNotACnvFile)}))
                << c.text;
        } else {
            EXPECT_TRUE(rig.messages.empty()) << c.text;
        }
    }
}

// A table holds at most kCategoryLimit categories: a file of more is refused
// (a header repeated in another letter case is the same category), and the
// editor adds none past it.
TEST(CnvReader, MoreCategoriesThanATableHoldsAreRefused) {
    std::string text;
    for (int c = 0; c < conversion::kCategoryLimit; ++c) text += "[C" + std::to_string(c) + "]\n";
    text += "[c7]\n1=a : b : x : x : 0 : 0 : 0 : 0\n";
    ConversionRig atLimit;
    const auto open = [&text](ConversionRig& rig) {
        const auto path = rig.folder / "many.cnv";
        WriteBytes(path, text);
        rig.session.OpenConvFile(path.string());
        return path.string();
    };
    open(atLimit);
    EXPECT_TRUE(atLimit.session.Loaded());
    EXPECT_TRUE(atLimit.messages.empty());
    EXPECT_EQ(atLimit.session.Table().CategoryCount(), conversion::kCategoryLimit);
    EXPECT_EQ(atLimit.session.AddCategory("One more").error(), conversion::kTooManyCategories);
    EXPECT_EQ(atLimit.session.AddCategory("c7").error(), conversion::kDuplicateCategory);

    text += "[One more]\n1=a : b : x : x : 0 : 0 : 0 : 0\n";
    ConversionRig over;
    const std::string file = open(over);
    EXPECT_FALSE(over.session.Loaded());
    EXPECT_EQ(over.session.Table().CategoryCount(), 0);
    EXPECT_EQ(over.messages, (std::vector<std::string>{file + ": " + std::string(conversion::kTooManyCategories)}));
}

TEST(CnvWriter, RefusesWhatTheFormatCannotCarryAndKeepsTheGoodFile) {
    ConversionRig rig;
    rig.session.StartUp();
    const std::string good = ReadBytes(rig.folder / "numora.cnv");
    // Names that would break the file are refused where they are typed...
    EXPECT_EQ(rig.session.AddCategory("a]b").error(), conversion::kBadCategoryName);
    EXPECT_EQ(rig.session.AddCategory("a\nb").error(), conversion::kBadCategoryName);
    EXPECT_EQ(rig.session.AddUnit(rig.CategoryId("Time"), "h:m").message(), conversion::kColonInField);
    auto editor = rig.session.MakeEditorEngine();
    rig.TakeMessages();
    EXPECT_FALSE(rig.session.StoreDefinition(rig.CategoryId("Time"), -1, 0, 1, "x*(1:2)", "x", *editor));
    EXPECT_EQ(rig.TakeMessages(), std::vector<std::string>{std::string(conversion::kColonInField)});
    // ... and by the writer, which then leaves the old file as it was.
    rig.session.Table().Category(rig.CategoryId("Time")).list.Units()[0].name = "d:ays";
    EXPECT_FALSE(rig.session.WriteToConvFile());
    EXPECT_EQ(rig.TakeMessages(), std::vector<std::string>{std::string(conversion::kColonInField)});
    EXPECT_EQ(ReadBytes(rig.folder / "numora.cnv"), good);
}

TEST(CnvSession, ModifiedComparesWithTheTableAsLastReadOrWrittenAndRevertGoesBack) {
    // Read from a file laid out otherwise than the writer's (row numbers,
    // blanks, a repeated header, no empty line at the end): the saved copy
    // is the table's own lines, so nothing counts as modified until it changes.
    ConversionRig rig;
    const auto path = rig.folder / "odd.cnv";
    WriteBytes(path, "[T]\n 7 = a : b : x*2 : x/2 : 1 : 2 : 3 : 4\n[U]\n1=p : q : x : x\n[t]\n9=b : c : x*3 : x/3");
    rig.session.OpenConvFile(path.string());
    ASSERT_TRUE(rig.session.Loaded());
    const auto lines = conversion::CnvFileLines(rig.session.Table());
    auto editor = rig.session.MakeEditorEngine();
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool modified;
    };
    const Case cases[] = {
        {"read", [] {}, false},
        // Units: a, b, c; then b, c, z.
        {"a renamed z", [&] { ASSERT_TRUE(rig.session.EditUnit(0, 0, "z").ok()); }, true},
        {"z renamed back", [&] { ASSERT_TRUE(rig.session.EditUnit(0, 2, "a").ok()); }, false},
        // A unit on no row is not in the file.
        {"unit added", [&] { ASSERT_TRUE(rig.session.AddUnit(0, "d").ok()); }, false},
        {"row text changed", [&] { ASSERT_TRUE(rig.session.StoreDefinition(0, 0, 0, 1, "x*5", "x/5", *editor)); }, true},
        {"reverted", [&] { rig.session.RevertToSaved(); }, false},
        {"category added", [&] { ASSERT_TRUE(rig.session.AddCategory("V").ok()); }, true},
        {"written", [&] { ASSERT_TRUE(rig.session.WriteToConvFile()); }, false},
    };
    for (const auto& c : cases) {
        c.apply();
        EXPECT_EQ(rig.session.Modified(), c.modified) << c.change;
    }
    EXPECT_EQ(conversion::CnvFileLines(rig.session.Table()).size(), lines.size() + 2);  // "[V]" and its empty line
    ASSERT_TRUE(rig.session.AddCategory("W").ok());
    rig.session.RevertToSaved();
    EXPECT_EQ(rig.session.Table().CategoryCount(), 3);
    EXPECT_TRUE(rig.messages.empty());
}

TEST(CnvWriter, FailedCheckWritesNothing) {
    ConversionRig rig;
    rig.session.StartUp();
    const std::string good = ReadBytes(rig.folder / "numora.cnv");
    auto& time = rig.session.Table().Category(rig.CategoryId("Time")).list;
    time.definitions[0].expressions[0] = "x*x";
    EXPECT_FALSE(rig.session.WriteToConvFile());
    EXPECT_TRUE(rig.session.CheckFailed());
    EXPECT_EQ(ReadBytes(rig.folder / "numora.cnv"), good);
}

}  // namespace
}  // namespace numora::conversion_test
