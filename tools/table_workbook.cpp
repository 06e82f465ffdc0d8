/*
 * Exports the table through libxlsxwriter and supplies names for export files. WriteTableWorkbook
 * reserves a temporary file beside the target, lets Fill add the grid and the chart, closes the
 * workbook, which is when the library writes it, and renames the result over the target. When the
 * workbook cannot be started, filled, closed or renamed, the temporary file is deleted and the
 * returned status names the target.
 */
#include "tools/table_workbook.h"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "tools/cell_number.h"
#include "tools/function_table_messages.h"

namespace numora::tools {

namespace {

// Covers the case where an exception leaves WriteTableWorkbook before its own close. The normal
// path closes by hand because a deleter cannot report the error code.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook != nullptr) workbook_close(workbook);
    }
};

common::Status Failure(const std::filesystem::path& file, const std::string& why) {
    return common::Status::Error(std::string(kWorkbookFailed) + "\"" + file.string() + "\": " + why);
}

// Sheet1 and the chart into the workbook that `unique` writes on close.
common::Status Fill(lxw_workbook* workbook, const FunctionTable& table) {
    // The chart ranges refer to the sheet by name, so the same string must serve for creating it
    // and for the series below.
    const std::string sheetName(kWorksheetName);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
    lxw_chartsheet* chartSheet = workbook_add_chartsheet(workbook, std::string(kChartSheetName).c_str());
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
    // Returning early is fine for ownership: the sheets and the chart belong to the workbook, and
    // the caller closes that in either case.
    if (sheet == nullptr || chartSheet == nullptr || chart == nullptr) {
        return common::Status::Error("the workbook's sheets could not be made");
    }

    // Grid column 0 (row numbers) is not exported: abscissae land in column A.
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        for (std::size_t c = 1; c < table.ColumnCount(); ++c) {
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c - 1);
            const std::string& text = table.Cell(c, r);
            // An empty cell is left out of the sheet altogether, not written as an empty string.
            if (text.empty()) continue;
            // Text cells would plot nothing, so numbers go in as numbers; the
            // header row stays text, it names the series.
            const std::optional<double> number = r == 0 ? std::nullopt : CellNumber(text);
            const lxw_error error = number ? worksheet_write_number(sheet, row, col, *number, nullptr)
                                           : worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
            if (error != LXW_NO_ERROR) return common::Status::Error(lxw_strerror(error));
        }
    }

    // Sheet rows count from 0 and row 0 is the header: a table of 11 rows gives lastRow 10, and
    // the ranges cover rows 1 to 10. The subtraction relies on the table having at least its
    // header row.
    const auto lastRow = static_cast<lxw_row_t>(table.RowCount() - 1);
    const std::size_t first = FunctionTable::kFirstFunctionColumn;
    for (std::size_t c = first; c < first + table.FunctionColumnCount(); ++c) {
        // The ranges are left null here and set below by row and column numbers, which avoids
        // building column letters.
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        if (series == nullptr) return common::Status::Error("a chart series could not be made");
        // The same shift by one as in the export loop; if one changes, the other must follow or
        // the series plot the wrong columns.
        const auto col = static_cast<lxw_col_t>(c - 1);
        chart_series_set_categories(series, sheetName.c_str(), 1, 0, lastRow, 0);
        chart_series_set_values(series, sheetName.c_str(), 1, col, lastRow, col);
        chart_series_set_name_range(series, sheetName.c_str(), 0, col);
    }
    const lxw_error placed = chartsheet_set_chart(chartSheet, chart);
    if (placed != LXW_NO_ERROR) return common::Status::Error(lxw_strerror(placed));
    // Makes the chart the sheet that is shown when the workbook is opened.
    chartsheet_activate(chartSheet);
    return {};
}

}  // namespace

common::Status WriteTableWorkbook(const std::filesystem::path& file, const FunctionTable& table) {
    // libxlsxwriter writes the named file in place: give it a fresh name
    // beside the target and rename only a complete workbook over it.
    std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkstemp creates the file and writes the chosen name over the six X characters, so it needs
    // the string's own buffer. For out.xlsx the pattern is .out.xlsx.XXXXXX.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Failure(file, std::strerror(errno));
    ::close(fd);

    lxw_workbook* raw = workbook_new(temporary.c_str());
    if (raw == nullptr) {
        ::unlink(temporary.c_str());
        return Failure(file, "the workbook could not be started");
    }
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(raw);
    const common::Status filled = Fill(workbook.get(), table);
    // The close also follows a failed Fill, since it frees the workbook. release() takes it from
    // the smart pointer first; otherwise the deleter would close it a second time.
    const lxw_error closed = workbook_close(workbook.release());
    if (!filled.ok() || closed != LXW_NO_ERROR) {
        ::unlink(temporary.c_str());
        // An error from Fill comes before one from closing, as it is the earlier cause.
        return Failure(file, filled.ok() ? lxw_strerror(closed) : filled.message());
    }
    std::error_code ec;
    // Both names are in one folder, hence on one file system, where a rename replaces an existing
    // target in a single step.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        ::unlink(temporary.c_str());
        return Failure(file, ec.message());
    }
    return {};
}

common::Outcome<std::filesystem::path> NewExportFile() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) return common::Outcome<std::filesystem::path>::Error(std::string(kWorkbookFailed) + ec.message());
    std::string name = (folder / "numora-table-XXXXXX.xlsx").string();
    // The 5 is the length of ".xlsx", which must follow the X characters unchanged. The empty file
    // stays on disk and so keeps the name reserved.
    const int fd = ::mkstemps(name.data(), 5);
    if (fd < 0) {
        return common::Outcome<std::filesystem::path>::Error(std::string(kWorkbookFailed) + "\"" + name +
                                                             "\": " + std::strerror(errno));
    }
    ::close(fd);
    return std::filesystem::path(name);
}

}  // namespace numora::tools
