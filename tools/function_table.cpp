/*
 * Keeps the table as rows of text, all of the same width, with the header first and at least one
 * row below it from construction on. Appended rows fill it, and Replace then rewrites matching
 * function cells in place, which is all that the two display switches do.
 */
#include "tools/function_table.h"

#include <algorithm>

#include "common/ascii_text.h"
#include "tools/function_table_messages.h"

namespace numora::tools {

namespace {

// The sizes are compared first because std::equal is given no end for the second text.
bool SameTextNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return common::ToLowerAscii(x) == common::ToLowerAscii(y);
           });
}

}  // namespace

FunctionTable::FunctionTable(std::string_view functionVariable, std::vector<std::string> functionHeaders,
                             std::optional<int> columnWidth)
    : columnCount_(kFixedColumns + std::max<std::size_t>(functionHeaders.size(), 1)),
      tabulated_(functionHeaders.size()) {
    std::vector<std::string> header(columnCount_);
    header[0] = kRowNumberHeader;
    header[1] = functionVariable;
    std::move(functionHeaders.begin(), functionHeaders.end(), header.begin() + kFirstFunctionColumn);
    rows_.push_back(std::move(header));
    rows_.emplace_back(columnCount_);
    widths_.resize(columnCount_);
    widths_[1] = columnWidth;
    // Runs over tabulated_, so the empty column kept when there are no functions gets no width.
    for (std::size_t c = 0; c < tabulated_; ++c) widths_[kFirstFunctionColumn + c] = columnWidth;
}

void FunctionTable::AppendDataRow(std::vector<std::string> cells) {
    // Pads a short row and cuts a long one, since Replace indexes columnCount_ cells in every row.
    cells.resize(columnCount_);
    // The blank row is not counted as data, so after the first append RowCount() is still 2 while
    // DataRowCount() becomes 1.
    if (dataRows_ == 0) {
        rows_[1] = std::move(cells);
    } else {
        rows_.push_back(std::move(cells));
    }
    ++dataRows_;
}

void FunctionTable::Replace(std::string_view what, std::string_view by) {
    const std::string_view key = common::TrimBlanks(what);
    const std::string replacement(common::TrimBlanks(by));
    for (std::size_t r = 1; r < rows_.size(); ++r) {
        for (std::size_t c = kFirstFunctionColumn; c < columnCount_; ++c) {
            if (SameTextNoCase(common::TrimBlanks(rows_[r][c]), key)) rows_[r][c] = replacement;
        }
    }
}

void ShowNullAsNum(FunctionTable& table) {
    table.Replace(kNanCell, kNumCell);
    table.Replace(kNullCell, kNumCell);
}

void ShowNumAsNull(FunctionTable& table) { table.Replace(kNumCell, kNullCell); }

}  // namespace numora::tools
