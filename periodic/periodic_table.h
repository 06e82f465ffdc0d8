#pragma once
// The table of the elements: a grid of 10 rows by 18 columns of cells, the
// property names and units (id, text) shared by all elements, and each
// element's property values. Periods 1 to 7 fill rows 1 to 7 (an element in
// column group - 1); the lanthanoids from cerium fill row 8, the actinoids
// from thorium row 9, both from column 3; row 0 only carries group labels.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "periodic/element.h"

namespace numora::periodic {

struct PropertyText {
    std::int32_t id = 0;
    std::string text;
    bool operator==(const PropertyText&) const = default;
};
using PropertyList = std::vector<PropertyText>;

inline constexpr int kGridRows = 10;
inline constexpr int kGridColumns = 18;

// What a periodic table file gives: property names and units, and the
// property values of every cell (by row * kGridColumns + column).
struct PteContent {
    PropertyList names;
    PropertyList units;
    std::array<TElPropArr, kGridRows * kGridColumns> values;
};

// The group label drawn in the empty cell above the first element of each
// group ("1" to "18"), empty for every other cell.
std::string GroupLabelAt(int row, int column);

class PeriodicTable {
public:
    // The 109 built-in elements, property names 1 to 4 with each element's
    // built-in values for them, and no units: what an empty file would give.
    PeriodicTable();

    // An empty cell for positions outside the grid.
    const TPerElem& Cell(int row, int column) const;
    // The element with this symbol (letter case ignored) or atomic number.
    const TPerElem* Find(std::string_view symbolOrNumber) const;
    // Row and column of an element cell; false when `element` is not one of ours.
    bool Locate(const TPerElem& element, int& row, int& column) const;

    const PropertyList& PropertyNames() const { return names_; }
    const PropertyList& Units() const { return units_; }

    // Replaces the property names, units and values with a file's.
    void Apply(PteContent content);

    // The cells in the file's order: grid rows, then columns within a row.
    template <class F>
    void ForEachElement(F&& f) const {
        for (int row = 0; row < kGridRows; ++row) {
            for (int column = 0; column < kGridColumns; ++column) {
                const TPerElem& cell = Cell(row, column);
                if (cell.IsElement()) f(cell, row * kGridColumns + column);
            }
        }
    }

private:
    std::array<TPerElem, kGridRows * kGridColumns> cells_;
    PropertyList names_;
    PropertyList units_;
};

}  // namespace numora::periodic
