#pragma once
// The interpolation table: its sheets of points (x, f(x)) in sheet order,
// each with its record `TInterpolRec`, its cached points and spline, and its
// spline option; the two host functions `Lagrange` and `CubicSpline` over
// them; and the commands of the window on sheets, rows and files. The window
// shows this table; numora-calc fills one from sheet files. The owner plugs
// it into the session (SetInterpolationSheets) and unplugs it before either
// goes.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "interpolation/interpolating_functions.h"
#include "interpolation/sheet_points.h"
#include "workspace/interpolation_sheets.h"

namespace numora::workspace {
class WorkspaceSession;
}

namespace numora::interpolation {

// Per sheet: whether it has a file and which; whether the cached points must
// be read again before the next `Lagrange` (PolynomialStale), and points and
// spline before the next `CubicSpline` (SplineStale).
struct TInterpolRec {
    bool HasFile = false;
    std::string FileName;
    bool PolynomialStale = true;
    bool SplineStale = true;
};

struct InterpolationSheet {
    SheetRows rows = SheetRows(1);
    // The rows as last read or written (a new sheet's one empty row).
    SheetRows savedRows = rows;
    TInterpolRec record;
    TCubicSplineOptions option = TCubicSplineOptions::Natural;
    // The cache: sorted points, and the spline's second derivatives.
    SheetPoints points;
    std::vector<double> moments;
};

// What a command did: changed the table, or the message to show (none when
// the user said No or nothing was to be done).
struct TableChange {
    bool changed = false;
    std::string message;
};

// Asks the user a Yes/No question; true for Yes.
using Confirmation = std::function<bool(std::string_view question)>;

class InterpolationTable final : public workspace::InterpolationSheets {
public:
    // One sheet with one empty row. The cells are evaluated by `session`'s
    // cell engine, which must outlive the table.
    explicit InterpolationTable(workspace::WorkspaceSession& session);

    // ---- Sheets, counted from 1.
    int SheetCount() const override { return static_cast<int>(sheets_.size()); }
    const InterpolationSheet& Sheet(int k) const { return sheets_.at(static_cast<std::size_t>(k - 1)); }
    const SheetRows& Rows(int k) const { return Sheet(k).rows; }
    int RowCount(int k) const { return static_cast<int>(Rows(k).size()); }
    // "Sheet&" + k.
    static std::string TabCaption(int k);

    // A cell typed in the grid: row 1..RowCount, column x or f(x).
    void SetX(int k, int row, std::string text);
    void SetF(int k, int row, std::string text);
    // Replaces all rows (at least one is kept), as a paste does.
    void SetRows(int k, SheetRows rows);
    // Both stale flags of sheet k.
    void MarkStale(int k);
    // "&Natural" / "&Periodic".
    void SetOption(int k, TCubicSplineOptions option);

    // "Add &Sheet": a new last sheet; returns its number.
    int AddSheet();
    // "&Delete S&heet" on sheet k, asking first; the later sheets move down.
    TableChange DeleteSheet(int k, const Confirmation& confirm);

    // ---- Rows dialogs, with their fields as typed.
    // "Rows count": sheet k gets exactly that many rows.
    TableChange SetRowCount(int k, std::string_view countField);
    // "Delete rows": `count` rows from row `from`, asking first.
    TableChange DeleteRows(int k, std::string_view fromField, std::string_view countField,
                           const Confirmation& confirm);

    // ---- "&Ordination": reads sheet k's points into its cache and sorts its
    // rows by x. The message of a cell that cannot be read, or empty.
    std::string Ordination(int k);

    // ---- Files. Open reads `file` into sheet k (nothing changes for an
    // empty file) and records it as the sheet's file; Save writes sheet k to
    // `file` and records it. The message on failure, else empty.
    std::string OpenFile(int k, const std::filesystem::path& file);
    std::string SaveFile(int k, const std::filesystem::path& file);
    // Whether sheet k's rows differ from those last read or written, and
    // back to those rows.
    bool Modified(int k) const { return Sheet(k).rows != Sheet(k).savedRows; }
    void RevertToSaved(int k);

    // ---- The host functions' work (workspace::InterpolationSheets).
    double Lagrange(double x, int sheet) override;
    double CubicSpline(double x, int sheet) override;

private:
    InterpolationSheet& At(int k) { return sheets_.at(static_cast<std::size_t>(k - 1)); }
    // The sheet's points read and checked, or EvalError with the message.
    SheetPoints ReadPoints(int k, int minimum);

    workspace::WorkspaceSession& session_;
    std::vector<InterpolationSheet> sheets_;
    // Set while cells are being evaluated: a cell that calls Lagrange or
    // CubicSpline would read the sheets again from inside the cell engine.
    bool loading_ = false;
};

}  // namespace numora::interpolation
