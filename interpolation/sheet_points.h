#pragma once
// A sheet's points (x, f(x)) as the interpolating functions use them: each
// cell evaluated by the workspace's cell engine, then the pairs sorted by x.

#include <string>
#include <vector>

#include "common/outcome.h"
#include "interpolation/sheet_rows.h"

namespace numora::workspace {
class WorkspaceSession;
}

namespace numora::interpolation {

// Abscissae and ordinates, sorted by x once loaded.
struct SheetPoints {
    std::vector<double> x;
    std::vector<double> f;
};

struct LoadedPoints {
    SheetPoints points;
    // order[i]: the data row (from 0) whose pair is now at place i.
    std::vector<int> order;
};

// The places of `x` after the table's exchange sort: for i, for j from i,
// exchange i and j when x[i] > x[j]. Equal abscissae may change their order.
// Computed in n log n.
std::vector<int> ExchangeSortOrder(const std::vector<double>& x);

// Evaluates every cell of `rows` (sheet number `sheet`) with the session's
// cell engine as a constant expression, clearing the results pane before
// each, and sorts the pairs. Fails with "Sheet" + k + ": Number of
// interpolating points must be >=" + minimum when there are fewer rows than
// `minimum` (2 or 4), or with the cell's message.
common::Outcome<LoadedPoints> LoadSheetPoints(workspace::WorkspaceSession& session, const SheetRows& rows,
                                              int sheet, int minimum);

// The first abscissa that occurs twice in sorted `points`, if any.
const double* RepeatedAbscissa(const SheetPoints& points);

// "Sheet" + k + `text`.
std::string SheetMessage(int sheet, std::string_view text);

}  // namespace numora::interpolation
