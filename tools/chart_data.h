#pragma once
// What the chart draws from the table: one line per function column, titled
// by its header, broken into segments wherever a cell is not a finite real
// number, so the line shows a gap there.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/function_table.h"

namespace numora::tools {

using ChartPoint = std::pair<double, double>;

struct ChartLine {
    std::string title;
    // Runs of consecutive points; never empty runs.
    std::vector<std::vector<ChartPoint>> segments;
};

struct ChartData {
    std::vector<ChartLine> lines;
    // An abscissa cell that is not a number stops the reading there; the
    // lines read so far are kept, as the chart shows them.
    std::optional<std::string> error;
};

// `Refresh1Click` on the table's data rows (the blank row of a table without
// rows gives lines without points).
ChartData ReadChartData(const FunctionTable& table);

}  // namespace numora::tools
