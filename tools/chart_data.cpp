/*
 * Turns a function table into chart lines, each split into segments wherever a y cell holds no
 * number.
 */
#include "tools/chart_data.h"

#include "tools/cell_number.h"
#include "tools/function_table_messages.h"

namespace numora::tools {

ChartData ReadChartData(const FunctionTable& table) {
    ChartData data;
    const std::size_t first = FunctionTable::kFirstFunctionColumn;
    for (std::size_t c = first; c < first + table.FunctionColumnCount(); ++c) {
        ChartLine& line = data.lines.emplace_back();
        line.title = table.Cell(c, 0);
        bool inGap = true;
        for (std::size_t r = 1; r <= table.DataRowCount(); ++r) {
            // An x that is no number ends the whole read, with the error set and the points
            // gathered so far left in the data.
            const std::optional<double> x = CellNumber(table.Cell(1, r));
            if (!x) {
                std::string message(kNotFloatOpen);
                message += table.Cell(1, r);
                message += kNotFloatClose;
                data.error = std::move(message);
                return data;
            }
            const std::optional<double> y = CellNumber(table.Cell(c, r));
            if (!y) {
                inGap = true;
                continue;
            }
            // Opening a segment only at a number keeps empty ones out: 1, NAN, NAN, 4 gives two
            // segments of one point.
            if (inGap) line.segments.emplace_back();
            inGap = false;
            line.segments.back().emplace_back(*x, *y);
        }
    }
    return data;
}

}  // namespace numora::tools
