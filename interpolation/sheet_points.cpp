/*
 * Turns a sheet's text cells into numeric points sorted by x. The cells are evaluated one after
 * another on the session's cell engine, x before f in each row, and the first failure ends the
 * load with a message that names the sheet and the row. Sorting works through a permutation, so
 * the caller gets the sorted pairs together with the way back to the data rows.
 */
#include "interpolation/sheet_points.h"

#include <cmath>

#include "engine/eval_value.h"
#include "interpolation/interpolation_messages.h"
#include "workspace/host_function_messages.h"
#include "workspace/workspace_session.h"

namespace numora::interpolation {
namespace {

// One cell's value, or the message that says why there is none.
common::Outcome<double> CellValue(workspace::WorkspaceSession& session, std::string_view text) {
    // A failure returns the whole results text, so an earlier cell's output must be gone before
    // this one runs.
    session.ClearResults();
    TKestroDateTimeEval& engine = session.CellEngine();
    // A constant expression: no variables, none created.
    if (!engine.VerifySyntaxSemantics(text, "", false)) return common::Outcome<double>::Error(session.ResultsText());
    EvalValue value;
    engine.DoMathExpression(value);
    if (engine.HasError()) return common::Outcome<double>::Error(session.ResultsText());
    if (!value.IsReal() && !value.IsCurrency()) return common::Outcome<double>::Error(std::string(kCellNotReal));
    const double number = AsDouble(value);
    // Infinity and NaN are refused here, so the sort and the equality test for repeated abscissae
    // see only ordinary, comparable numbers.
    if (!std::isfinite(number)) return common::Outcome<double>::Error(std::string(kCellNotReal));
    return number;
}

}  // namespace

std::string SheetMessage(int sheet, std::string_view text) {
    return std::string(workspace::kSheetPrefix) + std::to_string(sheet) + std::string(text);
}

common::Outcome<LoadedPoints> LoadSheetPoints(workspace::WorkspaceSession& session, const SheetRows& rows,
                                              int sheet, int minimum) {
    using Result = common::Outcome<LoadedPoints>;
    // Tested before any cell is evaluated, so too short a sheet leaves the results pane as it was.
    if (static_cast<int>(rows.size()) < minimum) {
        return Result::Error(SheetMessage(
            sheet, minimum >= 4 ? workspace::kTooFewSplinePoints : workspace::kTooFewLagrangePoints));
    }
    SheetPoints read;
    read.x.reserve(rows.size());
    read.f.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string number = std::to_string(r + 1);
        const common::Outcome<double> x = CellValue(session, rows.X(r));
        if (!x.ok()) {
            return Result::Error(
                SheetMessage(sheet, std::string(kCellXPrefix) + number + std::string(kCellXSuffix) + x.error()));
        }
        const common::Outcome<double> f = CellValue(session, rows.F(r));
        if (!f.ok()) {
            return Result::Error(
                SheetMessage(sheet, std::string(kCellFPrefix) + number + std::string(kCellFSuffix) + f.error()));
        }
        read.x.push_back(x.value());
        read.f.push_back(f.value());
    }
    LoadedPoints loaded;
    // For x = 3, 1, 2 the order is 1, 2, 0, and f is picked by the same places, so each pair stays
    // together.
    loaded.order = ExchangeSortOrder(read.x);
    loaded.points.x.reserve(rows.size());
    loaded.points.f.reserve(rows.size());
    for (const int from : loaded.order) {
        loaded.points.x.push_back(read.x[static_cast<std::size_t>(from)]);
        loaded.points.f.push_back(read.f[static_cast<std::size_t>(from)]);
    }
    return loaded;
}

const double* RepeatedAbscissa(const SheetPoints& points) {
    // Sorting puts equal values side by side, so neighbours are enough. The pointer leads into
    // `points` and is good only while that vector is unchanged.
    for (std::size_t i = 1; i < points.x.size(); ++i) {
        if (points.x[i] == points.x[i - 1]) return &points.x[i];
    }
    return nullptr;
}

}  // namespace numora::interpolation
