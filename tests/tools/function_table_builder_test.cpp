// Building the function table from a workspace session: which functions
// become columns, which abscissae become rows, what each cell says, and the
// ranges and definitions that are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/tools/table_session.h"
#include "tools/function_table_builder.h"
#include "tools/function_table_messages.h"

namespace numora::tools_test {
namespace {

using Cells = std::vector<std::string>;

// A header is the text before the "~", given only when the definition has exactly one argument and
// its name matches the variable. A recursive body such as that of fact makes no difference, and a
// text without a definition gives nullopt.
TEST(TabulatedHeader, TakesTheHeadOfFunctionsOfTheVariableOnly) {
    struct Case {
        const char* text;
        const char* variable;
        std::optional<std::string> header;
    };
    const Case cases[] = {
        {"f(x)~sin(x)", "x", "f(x)"},
        {"f(x)~sin(x)", "X", "f(x)"},  // compared without case
        {"g(y)~y^2", "x", std::nullopt},
        {"g(x,y)~x*y", "x", std::nullopt},  // two arguments are never tabulated
        {"fact(n)~if(eq(n,0),1,n*fact(n-1))", "n", "fact(n)"},
        {"broken", "x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools::TabulatedHeader(c.text, c.variable), c.header) << c.text << " / " << c.variable;
    }
}

// A range whose ends coincide gives one abscissa, and one that starts above its end gives none,
// which is not an error here.
TEST(TableAbscissae, StopsBeyondToButKeepsToItself) {
    struct Case {
        double from, to, step;
        std::vector<double> xs;
    };
    const Case cases[] = {
        // The last x equals `to` and is included.
        {-1, 1, 0.5, {-1, -0.5, 0, 0.5, 1}},
        // 0.9 + 0.3 exceeds 1 beyond the tolerance.
        {0, 1, 0.3, {0, 0.3, 0.3 * 2, static_cast<double>(3 * static_cast<long double>(0.3))}},
        {2, 2, 1, {2}},
        {3, 2, 1, {}},
    };
    for (const Case& c : cases) {
        // The vectors are compared exactly, so the expected values must be written as products of
        // the step. Three times 0.3 rounds to 0.8999999999999999, a different double from the
        // literal 0.9.
        EXPECT_EQ(tools::TableAbscissae(c.from, c.to, c.step), c.xs) << c.from << ".." << c.to << " by " << c.step;
    }
}

TEST(RefuseRange, RefusesMoreThanAMillionRowsAndEndlessCounts) {
    // The row count is the number of steps plus one: 999999 / 1 + 1 is just allowed, while an end
    // of 1000000 needs 1000001 rows and is refused. No value means the range is accepted;
    // otherwise the value is the message.
    EXPECT_FALSE(tools::RefuseRange(0, 999999, 1).has_value());  // exactly 1,000,000 rows
    EXPECT_FALSE(tools::RefuseRange(-100, 100, 0.1).has_value());
    EXPECT_EQ(tools::RefuseRange(0, 1000000, 1),
              "The table from 0 to 1000000 by 1 would need more than 1000000 rows; "
              "choose a narrower range or a larger step");
    // to - from overflows to infinity.
    EXPECT_TRUE(tools::RefuseRange(-1.7e308, 1.7e308, 1).has_value());
    // Here the difference 2e300 is still finite, but dividing by 1e-10 asks for 2e310 steps,
    // beyond the largest double of about 1.8e308. Such a count has to be refused before it is
    // turned into an integer.
    EXPECT_TRUE(tools::RefuseRange(-1e300, 1e300, 1e-10).has_value());
}

TEST(FunctionTableBuild, TabulatesFunctionsOfTheVariableWithNullForFailures) {
    TableSession rig;
    const tools::TableBuild build = rig.Define("f(x)~sin(x),g(y)~y^2,h(x)~1/x").Range(-1, 1, 0.5).Build();
    ASSERT_TRUE(build.table.has_value()) << build.message;
    const tools::FunctionTable& table = *build.table;
    // g is a function of y and gets no column, so h moves up to column 3.
    EXPECT_EQ(table.Row(0), (Cells{"#", "x", "f(x)", "h(x)"}));
    EXPECT_EQ(table.DataRowCount(), 5u);
    EXPECT_EQ(DataColumn(table, 0), (Cells{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(DataColumn(table, 1), (Cells{"-1", "-0.5", "0", "0.5", "1"}));
    // sin(0.5) = 0.4794255386042030002..., 15 significant digits.
    EXPECT_EQ(table.Cell(2, 4), "0.479425538604203");
    // Division by zero at x = 0 spoils only its own cell: sin(0) stands in the same row, and the
    // rows below are still computed. The failure also leaves the session's messages empty, as
    // checked at the end.
    EXPECT_EQ(DataColumn(table, 3), (Cells{"-1", "-2", "Null", "2", "1"}));
    // The widths come from colwidth (150 by default) for x and every function.
    EXPECT_FALSE(table.ColumnWidth(0).has_value());
    EXPECT_EQ(table.ColumnWidth(1), 150);
    EXPECT_EQ(table.ColumnWidth(3), 150);
    EXPECT_TRUE(rig.messages.empty());
}

TEST(FunctionTableBuild, DefaultRangeKeepsTheExtendedArithmeticsTinyValueNearZero) {
    // No range is set here, so the session's own default limits and step are what the test relies
    // on.
    TableSession rig;
    // The calculator's default definitions: only f is a function of x.
    const tools::TableBuild build = rig.Define("f(x)~Sin(x),Fact(n)~if(eq(n,0),1,n*Fact(n-1)),y=1/3").Build();
    ASSERT_TRUE(build.table.has_value()) << build.message;
    const tools::FunctionTable& table = *build.table;
    // -100 .. 100 by 0.1: 2000 steps, both ends included.
    EXPECT_EQ(table.Row(0), (Cells{"#", "x", "f(x)"}));
    EXPECT_EQ(table.DataRowCount(), 2001u);
    // The header takes row 0, so data row 2000 is at index 2001. In extended arithmetic -100 +
    // 2000 * 0.1 lands about 1.1e-14 above 100: the tolerance keeps the row, and 15 digits print
    // it as a plain 100.
    EXPECT_EQ(table.Cell(1, 2001), "100");
    // Row 1000: 0.1 is 3602879701896397 * 2^-55, so -100 + 1000 * 0.1 is
    // exactly 200 * 2^-55 = 25 * 2^-52 = 5.5511151231257827e-15, not 0.
    EXPECT_EQ(table.Cell(0, 1001), "1000");
    EXPECT_EQ(table.Cell(1, 1001), "5.55111512312578E-15");
    EXPECT_EQ(table.Cell(2, 1001), "5.55111512312578E-15");  // sin of it
}

TEST(FunctionTableBuild, WithoutTabulatedFunctionsKeepsOneEmptyColumn) {
    TableSession rig;
    const tools::TableBuild build = rig.Define("g(y)~y^2,z=2").Range(0, 1, 0.5).Build();
    ASSERT_TRUE(build.table.has_value());
    // The third column stays as an empty placeholder, so each row still has three cells, yet it is
    // not counted as a function column.
    EXPECT_EQ(build.table->Row(0), (Cells{"#", "x", ""}));
    EXPECT_EQ(build.table->FunctionColumnCount(), 0u);
    EXPECT_EQ(build.table->Row(3), (Cells{"2", "1", ""}));
}

TEST(FunctionTableBuild, EmptyRangeKeepsOneBlankRow) {
    TableSession rig;
    const tools::TableBuild build = rig.Define("f(x)~x").Range(3, 2, 1).Build();
    ASSERT_TRUE(build.table.has_value());
    // Starting above the end is not refused: a table comes back with no data rows. RowCount still
    // says 2, for the header and the blank row, so use DataRowCount to tell whether anything was
    // tabulated.
    EXPECT_EQ(build.table->DataRowCount(), 0u);
    ASSERT_EQ(build.table->RowCount(), 2u);
    EXPECT_EQ(build.table->Row(1), (Cells{"", "", ""}));
}

TEST(FunctionTableBuild, EvaluatesTheDefinitionsEveryTime) {
    TableSession rig;
    ASSERT_TRUE(rig.Define("f(x)~x").Range(0, 1, 1).Build().table.has_value());
    // Not pending, yet the changed pane is what the next table shows.
    const tools::TableBuild build = rig.Define("f(x)~x,k(x)~2*x").Build();
    ASSERT_TRUE(build.table.has_value());
    // The range 0 to 1 by 1 carries over from the first build; only the definitions changed. A
    // table built from the earlier evaluation would lack the k column.
    EXPECT_EQ(build.table->Row(0), (Cells{"#", "x", "f(x)", "k(x)"}));
    EXPECT_EQ(build.table->Row(2), (Cells{"1", "1", "1", "2"}));
}

TEST(FunctionTableBuild, NullAsNumShowsFailuresAndNansAsNum) {
    TableSession rig;
    // 0/0 gives an error (Null), and a NaN result is NAN before the option.
    const tools::TableBuild plain = rig.Define("h(x)~1/x,n(x)~x*nan").Range(0, 1, 1).Build();
    ASSERT_TRUE(plain.table.has_value());
    EXPECT_EQ(plain.table->Row(1), (Cells{"0", "0", "Null", "NAN"}));
    // Same definitions and range as before, with only the option switched on. At x = 1 the good
    // value of h stays 1, while 1 * nan becomes #NUM!, so the replacement goes cell by cell.
    const tools::TableBuild build = rig.Build(true);
    ASSERT_TRUE(build.table.has_value());
    EXPECT_EQ(build.table->Row(1), (Cells{"0", "0", "#NUM!", "#NUM!"}));
    EXPECT_EQ(build.table->Row(2), (Cells{"1", "1", "1", "#NUM!"}));
}

TEST(FunctionTableBuild, RefusesFailedDefinitionsAndHugeRangesWithoutATable) {
    TableSession rig;
    // The missing parenthesis makes the definitions fail, and the reason comes back in the build's
    // message instead of a table. The next build on the same session shows that corrected
    // definitions clear this failure.
    tools::TableBuild build = rig.Define("f(x)~sin(x").Range(0, 1, 1).Build();
    EXPECT_FALSE(build.table.has_value());
    EXPECT_EQ(build.message, "Please correct user definitions");

    build = rig.Define("f(x)~x").Range(-1e300, 1e300, 1e-10).Build();
    EXPECT_FALSE(build.table.has_value());
    // Comparing rfind from position 0 with 0 tests that the message starts with this text, leaving
    // its ending open.
    EXPECT_EQ(build.message.rfind("The table from -1E300 to 1E300 by 1E-10 would need more than", 0), 0u)
        << build.message;
}

TEST(FunctionTableBuild, EmptyFunctionVariableLeavesTheSessionsOwnMessage) {
    TableSession rig;
    rig.session.SetFunctionVariableField("from");  // a constant's name is refused
    const tools::TableBuild build = rig.Define("f(x)~x").Range(0, 1, 1).Build();
    EXPECT_FALSE(build.table.has_value());
    // The session has already reported this failure itself, so the build's message stays empty. A
    // caller must therefore accept a missing table with no message, and showing an empty box would
    // only repeat the report.
    EXPECT_TRUE(build.message.empty());
    EXPECT_EQ(rig.messages, (Cells{"Please correct function varable name"}));
}

TEST(FunctionTableBuild, MeasuresTheMemoryAfterwardsEvenWhenRefused) {
    TableSession rig;
    // The status text is empty until a build has run. The build below fails on its definitions,
    // yet the text is filled in, so the measurement must not depend on reaching the end of a
    // successful build.
    ASSERT_TRUE(rig.session.MemoryStatusText().empty());
    EXPECT_FALSE(rig.Define("f(x)~sin(x").Build().table.has_value());
    EXPECT_EQ(rig.session.MemoryStatusText().rfind("Total allocated memory: ", 0), 0u);
}

}  // namespace
}  // namespace numora::tools_test
