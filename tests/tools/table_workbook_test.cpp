// The spreadsheet export, read back as what it is: a zip of XML parts.

#include <gtest/gtest.h>
#include <unzip.h>

#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"
#include "tests/tools/table_session.h"
#include "tools/table_workbook.h"

namespace numora::tools_test {
namespace {

// The part `name` of the zip file `archive`; none when it is missing.
std::optional<std::string> ZipPart(const std::filesystem::path& archive, const char* name) {
    // A file that cannot be opened as a zip gives no part, the same answer as a missing part, so
    // the tests need only one check.
    unzFile zip = unzOpen64(archive.c_str());
    if (zip == nullptr) return std::nullopt;
    std::optional<std::string> part;
    // The 1 asks minizip for a case sensitive name match, so "xl/Workbook.xml" would not pass for
    // "xl/workbook.xml".
    if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        std::string bytes;
        char buffer[4096];
        // Declared outside the loop because its last value is needed afterwards: 0 means the end
        // of the part, a negative value a read error.
        int n = 0;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
        unzCloseCurrentFile(zip);
        // After a read error the bytes gathered so far are dropped, so a test does not compare
        // against half a part.
        if (n == 0) part = std::move(bytes);
    }
    unzClose(zip);
    return part;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // The search goes on one character after the last hit, so overlapping matches count too. A
    // closing tag such as "</c:ser>" does not count as "<c:ser>", because the slash breaks the
    // match.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The <c> element of cell `ref` in a worksheet part.
std::string CellXml(const std::string& sheet, const std::string& ref) {
    std::smatch match;
    // The quote right after the reference keeps "A1" from matching "A10". The first alternative
    // takes an empty cell closed by "/>", the second stops at the nearest "</c>" so that
    // neighbouring cells stay out.
    const std::regex cell("<c r=\"" + ref + "\"[^>]*?(/>|>.*?</c>)");
    return std::regex_search(sheet, match, cell) ? match.str(0) : std::string();
}

// The numeric value of a number cell; NaN when it holds something else.
double CellNumberXml(const std::string& sheet, const std::string& ref) {
    std::smatch match;
    const std::string xml = CellXml(sheet, ref);
    // The whole element must have this plain form. A shared string carries a t attribute, so it
    // does not match and gives NaN, which EXPECT_EQ finds unequal to any number.
    if (!std::regex_match(xml, match, std::regex("<c r=\"" + ref + "\"><v>([^<]*)</v></c>"))) return std::nan("");
    return std::stod(match.str(1));
}

TEST(TableWorkbook, SheetWithNumbersAndAScatterChartSheetOfEveryFunction) {
    TableSession rig;
    // From -1 to 1 by 0.5 makes five data rows. With the headers in row 1 they fill sheet rows 2
    // to 6, which the cell and chart references below depend on.
    const tools::TableBuild build = rig.Define("f(x)~sin(x),h(x)~1/x").Range(-1, 1, 0.5).Build();
    ASSERT_TRUE(build.table.has_value());
    const auto file = rig.folder / "table.xlsx";
    const common::Status written = tools::WriteTableWorkbook(file, *build.table);
    ASSERT_TRUE(written.ok()) << written.message();

    const auto workbook = ZipPart(file, "xl/workbook.xml");
    ASSERT_TRUE(workbook.has_value());
    EXPECT_NE(workbook->find("<sheet name=\"Sheet1\""), std::string::npos);
    EXPECT_NE(workbook->find("<sheet name=\"Chart1\""), std::string::npos);
    EXPECT_TRUE(ZipPart(file, "xl/chartsheets/sheet1.xml").has_value());

    const auto sheet = ZipPart(file, "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheet.has_value());
    // Header texts are shared strings; abscissae and values are numbers.
    EXPECT_NE(CellXml(*sheet, "A1").find("t=\"s\""), std::string::npos);
    // Column A holds x, not the "#" column of the grid: the row number of the table is left out of
    // the sheet.
    EXPECT_EQ(CellXml(*sheet, "A2"), "<c r=\"A2\"><v>-1</v></c>");
    // Row 6 is the fifth data row, x = 1, so B6 holds sin(1).
    EXPECT_EQ(CellNumberXml(*sheet, "B6"), 0.841470984807897);
    // C4 belongs to x = -1 + 2 * 0.5 = 0, where 1/x has no value.
    EXPECT_NE(CellXml(*sheet, "C4").find("t=\"s\""), std::string::npos);  // "Null" stays text
    EXPECT_EQ(CellXml(*sheet, "C5"), "<c r=\"C5\"><v>2</v></c>");

    const auto chart = ZipPart(file, "xl/charts/chart1.xml");
    ASSERT_TRUE(chart.has_value());
    EXPECT_EQ(Count(*chart, "<c:scatterChart>"), 1u);
    EXPECT_NE(chart->find("<c:scatterStyle val=\"lineMarker\"/>"), std::string::npos);
    EXPECT_EQ(chart->find("<c:symbol val=\"none\"/>"), std::string::npos);  // markers shown
    EXPECT_EQ(Count(*chart, "<c:ser>"), 2u);
    // Both series take their abscissae from the same x column, so this reference appears once for
    // f and once for h.
    EXPECT_EQ(Count(*chart, "<c:f>Sheet1!$A$2:$A$6</c:f>"), 2u);
    EXPECT_NE(chart->find("<c:f>Sheet1!$B$1</c:f>"), std::string::npos);
    EXPECT_NE(chart->find("<c:f>Sheet1!$B$2:$B$6</c:f>"), std::string::npos);
    EXPECT_NE(chart->find("<c:f>Sheet1!$C$1</c:f>"), std::string::npos);
    EXPECT_NE(chart->find("<c:f>Sheet1!$C$2:$C$6</c:f>"), std::string::npos);
}

TEST(TableWorkbook, ColumnsBeyondZAreWrittenToo) {
    std::vector<std::string> headers;
    for (int i = 0; i < 30; ++i) headers.push_back("f" + std::to_string(i) + "(x)");
    tools::FunctionTable table("x", headers);
    // A data row starts with the row number and x, so 30 functions make 32 cells.
    std::vector<std::string> row{"0", "1"};
    for (int i = 0; i < 30; ++i) row.push_back(std::to_string(i));
    table.AppendDataRow(row);
    // Only the row number changes. Two data rows are enough to make the chart ranges end at row 3.
    row[0] = "1";
    table.AppendDataRow(row);

    numora::testing::ScratchFolder folder;
    const auto file = folder / "wide.xlsx";
    ASSERT_TRUE(tools::WriteTableWorkbook(file, table).ok());
    const auto chart = ZipPart(file, "xl/charts/chart1.xml");
    ASSERT_TRUE(chart.has_value());
    EXPECT_EQ(Count(*chart, "<c:ser>"), 30u);
    // Grid column 31 lands in spreadsheet column 31 - 1 = 30, "AE".
    EXPECT_NE(chart->find("<c:f>Sheet1!$AE$2:$AE$3</c:f>"), std::string::npos);
    EXPECT_NE(chart->find("<c:f>Sheet1!$AE$1</c:f>"), std::string::npos);
}

TEST(TableWorkbook, FailureNamesTheFileAndLeavesNothingBehind) {
    numora::testing::ScratchFolder folder;
    // The folder "missing" is not created, so the workbook has no place to be written.
    const auto file = folder / "missing" / "table.xlsx";
    const common::Status written = tools::WriteTableWorkbook(file, tools::FunctionTable("x", {"f(x)"}));
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find(file.string()), std::string::npos) << written.message();
    // An empty listing also shows that the export did not create the missing folder on its own.
    EXPECT_EQ(numora::testing::FolderNames(folder.path()), std::vector<std::string>{});
}

TEST(TableWorkbook, EveryExportGetsANewFile) {
    const auto first = tools::NewExportFile();
    const auto second = tools::NewExportFile();
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first.value(), second.value());
    EXPECT_EQ(first.value().extension(), ".xlsx");
    // These paths do not lie in a scratch folder that the test owns, so it removes them itself.
    // Removing a path where no file exists only returns false, so this works whether or not the
    // file was created.
    std::filesystem::remove(first.value());
    std::filesystem::remove(second.value());
}

}  // namespace
}  // namespace numora::tools_test
