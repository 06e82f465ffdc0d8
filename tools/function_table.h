#pragma once
// The function table as its grid shows it: row 0 holds the headers ("#", the
// function variable, one head per tabulated function), rows 1 and on the
// data. Every cell is text; the data file, the chart and the workbook read
// the numbers back from it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora::tools {

class FunctionTable {
public:
    static constexpr std::size_t kFixedColumns = 2;  // row number and abscissa
    static constexpr std::size_t kFirstFunctionColumn = 2;

    // The header row ("#", the function variable, then one head per
    // tabulated function, or one empty column when there is none) and one
    // blank data row: the grid never has fewer rows than that. The abscissa
    // and function columns get `columnWidth`.
    FunctionTable(std::string_view functionVariable, std::vector<std::string> functionHeaders,
                  std::optional<int> columnWidth = std::nullopt);
    FunctionTable() : FunctionTable("", {}) {}

    std::size_t ColumnCount() const { return columnCount_; }
    // Header row included.
    std::size_t RowCount() const { return rows_.size(); }
    // Rows filled by the row loop; 0 when the table has only its blank row.
    std::size_t DataRowCount() const { return dataRows_; }

    const std::string& Cell(std::size_t column, std::size_t row) const { return rows_[row][column]; }
    void SetCell(std::size_t column, std::size_t row, std::string text) { rows_[row][column] = std::move(text); }
    const std::vector<std::string>& Row(std::size_t row) const { return rows_[row]; }

    // Width in pixels set by the table (`colwidth`); none leaves the grid's default.
    std::optional<int> ColumnWidth(std::size_t column) const { return widths_[column]; }

    // Function columns: 2 and on, or none when nothing was tabulated (the
    // table then keeps one empty column there).
    std::size_t FunctionColumnCount() const { return tabulated_; }

    // Used while the table is built: room for `rows` data rows, then each
    // row in turn (the first replaces the blank row). `cells` has one text
    // per column.
    void ReserveDataRows(std::size_t rows) { rows_.reserve(1 + rows); }
    void AppendDataRow(std::vector<std::string> cells);

    // `Replace`: every function cell equal to `what` (blanks around both
    // ignored, letter case ignored) becomes `by` without surrounding blanks.
    void Replace(std::string_view what, std::string_view by);

private:
    std::size_t columnCount_;
    std::size_t tabulated_;
    std::size_t dataRows_ = 0;
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::optional<int>> widths_;
};

// Option > Null -> #NUM! switched on: "NAN" and then "Null" become "#NUM!".
void ShowNullAsNum(FunctionTable& table);
// Switched off: "#NUM!" becomes "Null" (former "NAN" cells included).
void ShowNumAsNull(FunctionTable& table);

}  // namespace numora::tools
