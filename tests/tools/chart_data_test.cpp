// Reading the chart's points back from the table's texts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/cell_number.h"
#include "tools/chart_data.h"

namespace numora::tools_test {
namespace {

// Cell texts are first tested as single numbers and then as whole tables turned into chart lines.
// Table builds a small table with two functions, and ReadChartData splits each function column
// into segments of consecutive points. A function cell that is no finite real only breaks the
// line, while a bad abscissa ends the reading with an error.
TEST(CellNumber, OnlyWholeFiniteDecimalNumbersCount) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // The whole text must be a number: "1e" fails although it starts with one, and "1E999" fails
    // because it exceeds a double. Outer spaces and a leading plus are accepted.
    const Case cases[] = {
        {"1", 1.0},
        {"-0.5", -0.5},
        {" 2.5 ", 2.5},
        {"1E20", 1e20},
        {"5.55111512312578E-15", 5.55111512312578e-15},
        {"+3", 3.0},
        {".5", 0.5},
        {"NAN", std::nullopt},
        {"INF", std::nullopt},
        {"-INF", std::nullopt},
        {"nan", std::nullopt},
        {"infinity", std::nullopt},
        {"Null", std::nullopt},
        {"#NUM!", std::nullopt},
        {"Complex(1, -2)", std::nullopt},
        {"True", std::nullopt},
        {"12.14.2026:10:05:03PM", std::nullopt},  // a date would read as 12.14 leniently
        {"1e", std::nullopt},
        {"1E999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::CellNumber(c.text), c.number) << '"' << c.text << '"';
}

// A row holds its number, the abscissa, then one cell for each function, so these rows need four
// texts.
tools::FunctionTable Table(const std::vector<std::vector<std::string>>& rows) {
    tools::FunctionTable table("x", {"f(x)", "g(x)"});
    for (const auto& row : rows) table.AppendDataRow(row);
    return table;
}

using Segments = std::vector<std::vector<tools::ChartPoint>>;

TEST(ChartData, OneLinePerFunctionWithGapsWhereACellIsNoFiniteReal) {
    const tools::ChartData data = tools::ReadChartData(Table({
        {"0", "-1", "1", "0"},
        {"1", "-0.5", "Null", "1"},
        {"2", "0", "3", "2"},
        {"3", "0.5", "Complex(1, -2)", "3"},
        {"4", "1", "5", "4"},
    }));
    EXPECT_FALSE(data.error.has_value());
    ASSERT_EQ(data.lines.size(), 2u);
    EXPECT_EQ(data.lines[0].title, "f(x)");
    // Null at -0.5 and the complex value at 0.5 each end a segment, which leaves three segments of
    // one point.
    EXPECT_EQ(data.lines[0].segments, (Segments{{{-1, 1}}, {{0, 3}}, {{1, 5}}}));
    EXPECT_EQ(data.lines[1].title, "g(x)");
    EXPECT_EQ(data.lines[1].segments, (Segments{{{-1, 0}, {-0.5, 1}, {0, 2}, {0.5, 3}, {1, 4}}}));
}

TEST(ChartData, AnAbscissaThatIsNoNumberStopsWithTheLinesReadSoFar) {
    const tools::ChartData data = tools::ReadChartData(Table({
        {"0", "1", "10", "20"},
        {"1", "abc", "11", "21"},
    }));
    EXPECT_EQ(data.error, "'abc' is not a valid floating point value");
    // The columns are read one after the other, so the bad abscissa met in f(x) stops the reading
    // before g(x) gets a line. The point already read is kept.
    ASSERT_EQ(data.lines.size(), 1u);
    EXPECT_EQ(data.lines[0].segments, (Segments{{{1, 10}}}));
}

TEST(ChartData, ATableWithoutRowsGivesEmptyLines) {
    const tools::ChartData data = tools::ReadChartData(Table({}));
    EXPECT_FALSE(data.error.has_value());
    ASSERT_EQ(data.lines.size(), 2u);
    EXPECT_TRUE(data.lines[0].segments.empty());
}

}  // namespace
}  // namespace numora::tools_test
