// The sheets, their cells and files, and the two interpolating functions
// over the cached points.

#include "interpolation/interpolation_table.h"

#include <utility>

#include "engine/engine_error.h"
#include "engine/value_text.h"
#include "interpolation/interpolation_messages.h"
#include "interpolation/sheet_file.h"

namespace numora::interpolation {
namespace {

// Marks a stretch of cell evaluation for as long as it lives.
class LoadingGuard {
public:
    // The flag is cleared on destruction, even when evaluation throws. It is set to false rather
    // than restored, so guards on one flag must not nest.
    explicit LoadingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingGuard() { flag_ = false; }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

InterpolationTable::InterpolationTable(workspace::WorkspaceSession& session) : session_(session), sheets_(1) {}

std::string InterpolationTable::TabCaption(int k) { return std::string(kTabCaptionPrefix) + std::to_string(k); }

void InterpolationTable::MarkStale(int k) {
    // Both functions read the same rows, so a changed cell outdates both caches. Each flag is
    // cleared by its own function after a successful read.
    At(k).record.PolynomialStale = true;
    At(k).record.SplineStale = true;
}

void InterpolationTable::SetX(int k, int row, std::string text) {
    At(k).rows.SetX(static_cast<std::size_t>(row - 1), text);
    MarkStale(k);
}

void InterpolationTable::SetF(int k, int row, std::string text) {
    At(k).rows.SetF(static_cast<std::size_t>(row - 1), text);
    MarkStale(k);
}

void InterpolationTable::SetRows(int k, SheetRows rows) {
    // An empty replacement becomes one empty row, keeping row 1 valid for the grid.
    if (rows.empty()) rows.resize(1);
    At(k).rows = std::move(rows);
    MarkStale(k);
}

void InterpolationTable::SetOption(int k, TCubicSplineOptions option) {
    At(k).option = option;
    MarkStale(k);
}

int InterpolationTable::AddSheet() {
    // Growing the vector may move the sheets, so references from Sheet or Rows must not be held
    // across this call.
    sheets_.emplace_back();
    return SheetCount();
}

TableChange InterpolationTable::DeleteSheet(int k, const Confirmation& confirm) {
    TableChange result;
    if (!confirm(kAreYouSure)) return result;
    if (SheetCount() == 1) {
        result.message = kCannotDeleteFirstSheet;
        return result;
    }
    // The numbers close up: deleting sheet 2 of 3 makes the old sheet 3 the new sheet 2, its cache
    // and flags moving with it.
    sheets_.erase(sheets_.begin() + (k - 1));
    result.changed = true;
    return result;
}

SheetPoints InterpolationTable::ReadPoints(int k, int minimum) {
    common::Outcome<LoadedPoints> loaded = [&] {
        // The lambda ends the guard's life with the reading, before any error is raised below.
        LoadingGuard guard(loading_);
        return LoadSheetPoints(session_, At(k).rows, k, minimum);
    }();
    if (!loaded.ok()) throw EvalError(loaded.error());
    SheetPoints points = std::move(loaded.value().points);
    // Equal abscissae would make a divisor zero in both the polynomial and the spline, so they are
    // refused before the points reach a cache.
    if (const double* repeated = RepeatedAbscissa(points)) {
        throw EvalError(SheetMessage(k, std::string(kRepeatedAbscissa) + RealToText(*repeated)));
    }
    return points;
}

double InterpolationTable::Lagrange(double x, int sheet) {
    // Checked before the stale flag, because a cell evaluated during loading would otherwise start
    // another read of the sheets.
    if (loading_) throw EvalError(SheetMessage(sheet, kCalledWhileLoading));
    InterpolationSheet& s = At(sheet);
    if (s.record.PolynomialStale) {
        s.points = ReadPoints(sheet, 2);
        // Reached only if reading succeeded; after a throw the flag stays set and the next call
        // reads again.
        s.record.PolynomialStale = false;
    }
    return LagrangeValue(s.points, x);
}

double InterpolationTable::CubicSpline(double x, int sheet) {
    if (loading_) throw EvalError(SheetMessage(sheet, kCalledWhileLoading));
    InterpolationSheet& s = At(sheet);
    if (s.record.SplineStale) {
        SheetPoints points = ReadPoints(sheet, 4);
        std::vector<double> moments = SplineMoments(points, s.option, sheet);
        // Points and moments are stored together only once both exist, so a solver failure leaves
        // the old pair intact and still marked stale.
        s.points = std::move(points);
        s.moments = std::move(moments);
        s.record.SplineStale = false;
    }
    return SplineValue(s.points, s.moments, x);
}

std::string InterpolationTable::Ordination(int k) {
    common::Outcome<LoadedPoints> loaded = [&] {
        LoadingGuard guard(loading_);
        return LoadSheetPoints(session_, At(k).rows, k, 2);
    }();
    if (!loaded.ok()) return loaded.error();
    InterpolationSheet& s = At(k);
    s.points = std::move(loaded.value().points);
    // The rows follow the order found for the points, and only after a successful load; on an
    // error they keep their places.
    s.rows = s.rows.Reordered(loaded.value().order);
    return {};
}

std::string InterpolationTable::OpenFile(int k, const std::filesystem::path& file) {
    auto rows = ReadSheetFile(file);
    if (!rows.ok()) return rows.error();
    InterpolationSheet& s = At(k);
    if (!rows.value().empty()) s.rows = std::move(rows.value());
    // Copied after the rows are in place, so Modified is false right after opening.
    s.savedRows = s.rows;
    s.record.HasFile = true;
    s.record.FileName = file.string();
    // The cells are the file's now: the cached points are not.
    MarkStale(k);
    return {};
}

std::string InterpolationTable::SaveFile(int k, const std::filesystem::path& file) {
    const common::Status written = WriteSheetFile(file, At(k).rows);
    if (!written.ok()) return written.message();
    // Updated only after the write succeeded, so a failed save leaves the sheet modified. The
    // cells are unchanged, hence no stale marking.
    At(k).savedRows = At(k).rows;
    At(k).record.HasFile = true;
    At(k).record.FileName = file.string();
    return {};
}

void InterpolationTable::RevertToSaved(int k) {
    At(k).rows = At(k).savedRows;
    MarkStale(k);
}

}  // namespace numora::interpolation
