// The table grid itself: its shape, and the Null -> #NUM! replacements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/function_table.h"

namespace numora::tools_test {
namespace {

using Cells = std::vector<std::string>;

// The row needs five cells to fill the grid: the row number, x and three functions. It becomes row
// 1, below the header.
tools::FunctionTable TableWithRow(Cells row) {
    tools::FunctionTable table("x", {"f(x)", "g(x)", "h(x)"});
    table.AppendDataRow(std::move(row));
    return table;
}

// The round trip loses information: both spellings of NaN turn into #NUM! and come back as Null,
// like a real failure. Matching ignores case and surrounding blanks.
TEST(FunctionTableReplace, NullAsNumOnAndOffBringsNanBackAsNull) {
    tools::FunctionTable table = TableWithRow({"0", "NAN", " nan ", "Null", "1"});
    tools::ShowNullAsNum(table);
    EXPECT_EQ(table.Row(1), (Cells{"0", "NAN", "#NUM!", "#NUM!", "1"}));  // column 1 is not a function column
    tools::ShowNumAsNull(table);
    EXPECT_EQ(table.Row(1), (Cells{"0", "NAN", "Null", "Null", "1"}));
}

TEST(FunctionTableReplace, LeavesHeadersAndOtherTextsAlone) {
    tools::FunctionTable table("x", {"Null"});
    // Only a cell that is Null as a whole is replaced, not one that merely begins with it.
    table.AppendDataRow({"0", "1", "Nullity"});
    tools::ShowNullAsNum(table);
    EXPECT_EQ(table.Cell(2, 0), "Null");
    EXPECT_EQ(table.Cell(2, 1), "Nullity");
}

TEST(FunctionTableShape, FirstRowReplacesTheBlankRowAndLaterRowsAppend) {
    tools::FunctionTable table("t", {});
    EXPECT_EQ(table.RowCount(), 2u);
    EXPECT_EQ(table.Row(1), (Cells{"", "", ""}));
    table.AppendDataRow({"0", "5"});
    table.AppendDataRow({"1", "6"});
    // Two appends give three rows, not four, because the first overwrote the blank row. The
    // two-cell rows are filled up with an empty third cell.
    EXPECT_EQ(table.RowCount(), 3u);
    EXPECT_EQ(table.Row(0), (Cells{"#", "t", ""}));
    EXPECT_EQ(table.Row(2), (Cells{"1", "6", ""}));
}

}  // namespace
}  // namespace numora::tools_test
