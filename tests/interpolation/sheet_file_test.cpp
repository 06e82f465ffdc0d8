// The sheet file: the reader's fields, the writer's forms, and what Open and
// Save do to the sheet.

#include "interpolation/sheet_file.h"

#include "common/ascii_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "interpolation/interpolation_messages.h"
#include "table_fixture.h"

namespace numora::interpolation {
namespace {

TEST(SheetFile, LinesSplitAtCommasOrBlanks) {
    const std::vector<std::pair<std::string, SheetRow>> cases = {
        {"1  0.5  2.3", {"0.5", "2.3"}},
        {"0.5,2.3", {"0.5", "2.3"}},
        {"  0.5 , 2.3  ", {"0.5", "2.3"}},
        {"7", {"7", ""}},
        {"", {"", ""}},
        {"3 1.5 2 4", {"1.5", "2 4"}},
        {"4, pi / 2 , max(1, 2)", {"pi / 2", "max(1, 2)"}},
        {"0.5\t2.3", {"0.5", "2.3"}},
    };
    for (const auto& [line, row] : cases) EXPECT_EQ(ParseSheetLine(line), row) << line;
}

// Each row written reads back as it was; the two-blank form wherever it serves.
TEST(SheetFile, WrittenLinesReadBackTheSame) {
    const std::vector<SheetRow> rows = {
        {"0.5", "2.3"}, {"pi / 2", "sin(pi / 2)"}, {"2", "max(1, 2)"}, {"", "4"}, {"3", "a + b"}, {" 6 ", " 7"}};
    const auto lines = SheetFileLines(rows);
    ASSERT_TRUE(lines.ok()) << lines.error();
    EXPECT_EQ(lines.value()[0], "1  0.5  2.3");
    EXPECT_EQ(lines.value()[5], "6  6  7");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SheetRow back = ParseSheetLine(lines.value()[r]);
        EXPECT_EQ(back.x, common::TrimBlanks(rows[r].x)) << lines.value()[r];
        EXPECT_EQ(back.f, common::TrimBlanks(rows[r].f)) << lines.value()[r];
    }
}

// No line could hold these so that they read back as typed.
TEST(SheetFile, RowsThatCannotBeWrittenAreNamed) {
    const std::vector<std::pair<std::vector<SheetRow>, std::string>> cases = {
        {{{"1", "2"}, {"3", ""}}, "Cannot save row 2: the f(x) cell is empty"},
        {{{"max(1,2)", "2"}}, "Cannot save row 1: the x cell holds a comma"},
        {{{"1", "2"}, {"2", "3"}, {"3", "4\n5"}}, "Cannot save row 3: a cell holds a line break"},
    };
    for (const auto& [rows, message] : cases) {
        const auto lines = SheetFileLines(rows);
        ASSERT_FALSE(lines.ok());
        EXPECT_EQ(lines.error(), message);
    }
}

using SheetFiles = TableTest;

TEST_F(SheetFiles, SaveAndOpenRecordTheFileAndMarkTheSheetStale) {
    const std::filesystem::path file = folder / "points.dat";
    Fill(1, {{"0", "0"}, {"pi / 2", "1"}, {"pi", "0"}});
    EXPECT_EQ(table.SaveFile(1, file), "");
    EXPECT_TRUE(table.Sheet(1).record.HasFile);
    EXPECT_EQ(table.Sheet(1).record.FileName, file.string());
    EXPECT_EQ(numora::testing::ReadBytes(file), "1  0  0\r\n2,pi / 2,1\r\n3  pi  0\r\n");

    const int second = table.AddSheet();
    EXPECT_EQ(Line("Lagrange(0, 1)"), "0");
    EXPECT_EQ(table.OpenFile(second, file), "");
    EXPECT_EQ(table.Rows(second), table.Rows(1));
    EXPECT_EQ(table.Sheet(second).record.FileName, file.string());
    // Opened over a sheet whose points were cached: they are read again.
    numora::testing::WriteBytes(file, "1 0 5\r\n2 1 6\r\n");
    EXPECT_EQ(table.OpenFile(1, file), "");
    EXPECT_TRUE(table.Sheet(1).record.PolynomialStale);
    EXPECT_EQ(Line("Lagrange(0, 1)"), "5");
}

TEST_F(SheetFiles, AnEmptyFileLeavesTheRows) {
    const std::filesystem::path file = folder / "empty.dat";
    numora::testing::WriteBytes(file, "");
    Fill(1, {{"1", "2"}, {"3", "4"}});
    EXPECT_EQ(table.OpenFile(1, file), "");
    EXPECT_EQ(table.RowCount(1), 2);
    EXPECT_TRUE(table.Sheet(1).record.HasFile);
}

// Ordinary text and a file longer than a grid are refused, naming the file,
// and the sheet keeps its rows.
TEST_F(SheetFiles, AFileThatIsNoSheetIsRefused) {
    const std::filesystem::path file = folder / "notes.txt";
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"a letter", "1  0  0\nDear reader, this is a letter.\n",
         file.string() + ", line 2: " + std::string(kNotASheetLine) + "Dear reader, this is a letter."},
        {"a header line", "# x f(x)\n1  0  0\n", file.string() + ", line 1: " + std::string(kNotASheetLine) + "# x f(x)"},
        {"beyond a grid", std::string(1000001, '\n'), file.string() + ": 1000001" + std::string(kTooManyLines)},
    };
    for (const auto& c : cases) {
        numora::testing::WriteBytes(file, c.bytes);
        Fill(1, {{"1", "2"}});
        EXPECT_EQ(table.OpenFile(1, file), c.message) << c.what;
        EXPECT_EQ(table.RowCount(1), 1) << c.what;
        EXPECT_FALSE(table.Sheet(1).record.HasFile) << c.what;
    }
    // One or two fields, and three that begin with a number, are rows as before.
    numora::testing::WriteBytes(file, "7\n0.5,2.3\n-3 pi/2 sin(1) + 1\n\n");
    EXPECT_EQ(table.OpenFile(1, file), "");
    EXPECT_EQ(table.RowCount(1), 4);
}

// A refused or failed save keeps the previous file and the sheet's record.
TEST_F(SheetFiles, AFailedSaveKeepsThePreviousFile) {
    const std::filesystem::path file = folder / "kept.dat";
    numora::testing::WriteBytes(file, "1  1  1\r\n");
    Fill(1, {{"1", "2"}, {"3", ""}});
    EXPECT_EQ(table.SaveFile(1, file), "Cannot save row 2: the f(x) cell is empty");
    EXPECT_FALSE(table.Sheet(1).record.HasFile);
    EXPECT_EQ(numora::testing::ReadBytes(file), "1  1  1\r\n");

    Fill(1, {{"1", "2"}, {"3", "4"}});
    // A folder where the file should go cannot be replaced.
    std::filesystem::create_directory(folder / "folder.dat");
    EXPECT_NE(table.SaveFile(1, folder / "folder.dat"), "");
    EXPECT_FALSE(table.Sheet(1).record.HasFile);
}

TEST_F(SheetFiles, AnUnwritableFolderKeepsThePreviousFile) {
    const std::filesystem::path file = folder / "kept.dat";
    numora::testing::WriteBytes(file, "1  1  1\r\n");
    Fill(1, {{"1", "2"}, {"3", "4"}});
    ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
    if (::access(folder.path().c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
    const std::string message = table.SaveFile(1, file);
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_NE(message, "");
    EXPECT_FALSE(table.Sheet(1).record.HasFile);
    EXPECT_EQ(numora::testing::ReadBytes(file), "1  1  1\r\n");
}

}  // namespace
}  // namespace numora::interpolation
