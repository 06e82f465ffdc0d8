/*
 * Keeps the elements in one flat array indexed by row * kGridColumns + column, with names and
 * units held once for all of them. The constructor places the built-in cells, then passes their
 * default values through Apply, which also takes in a file's content. Lookups hand out references
 * and pointers into the array; Apply leaves the cells in place and replaces only their property
 * values.
 */
#include "periodic/periodic_table.h"

#include <charconv>

#include "common/ascii_text.h"
#include "periodic/builtin_elements.h"
#include "periodic/periodic_messages.h"

namespace numora::periodic {

// Each label sits one row above its group's first element: groups 3 to 12 start in row 4, so row
// 3, column 2 gives "3".
std::string GroupLabelAt(int row, int column) {
    int group = 0;
    if (row == 0 && column == 0) group = 1;
    else if (row == 1 && column == 1) group = 2;
    else if (row == 3 && column >= 2 && column <= 11) group = column + 1;
    else if (row == 1 && column >= 12 && column <= 16) group = column + 1;
    else if (row == 0 && column == 17) group = 18;
    return group == 0 ? std::string() : std::to_string(group);
}

PeriodicTable::PeriodicTable() {
    for (const BuiltinElement& e : BuiltinElements()) {
        cells_.at(static_cast<std::size_t>(e.row * kGridColumns + e.column)) = MakeElement(e);
    }
    PteContent builtin;
    for (int id = 1; id <= 4; ++id) {
        builtin.names.push_back({id, std::string(kBuiltinPropertyNames[static_cast<std::size_t>(id - 1)])});
    }
    // The cells must be filled by now, as ForEachElement skips those with atomic number 0.
    ForEachElement([&](const TPerElem& cell, int index) {
        for (int id = 1; id <= 4; ++id) {
            builtin.values[static_cast<std::size_t>(index)].push_back({id, std::string(cell.BuiltinValue(id))});
        }
    });
    Apply(std::move(builtin));
}

const TPerElem& PeriodicTable::Cell(int row, int column) const {
    static const TPerElem kEmpty;
    // Row and column are checked separately because column 18 would otherwise land on column 0 of
    // the next row.
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return kEmpty;
    return cells_[static_cast<std::size_t>(row * kGridColumns + column)];
}

const TPerElem* PeriodicTable::Find(std::string_view text) const {
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text counts as a number only if it parses to its last character; "26x" is compared as a
    // symbol.
    const bool isNumber = ec == std::errc() && end == text.data() + text.size();
    for (const TPerElem& cell : cells_) {
        if (!cell.IsElement()) continue;
        if (isNumber ? cell.AtomicNumber == number : common::EqualsIgnoreCase(cell.Symbol, text)) return &cell;
    }
    return nullptr;
}

// Goes by address, so a copy of a cell is not found; index 79 gives row 4, column 7.
bool PeriodicTable::Locate(const TPerElem& element, int& row, int& column) const {
    const TPerElem* first = cells_.data();
    if (&element < first || &element >= first + cells_.size()) return false;
    const auto index = static_cast<int>(&element - first);
    row = index / kGridColumns;
    column = index % kGridColumns;
    return true;
}

void PeriodicTable::Apply(PteContent content) {
    names_ = std::move(content.names);
    units_ = std::move(content.units);
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i].PropertyValues = std::move(content.values[i]);
}

}  // namespace numora::periodic
