#pragma once
// Building the function table from the workspace: the definitions evaluated
// afresh, the one-argument functions of the function variable as columns, and
// one row per abscissa from `from` to `to` by `step`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/function_table.h"

namespace numora::workspace {
class WorkspaceSession;
}

namespace numora::tools {

// The column header of the user function `functionText` (the definitions
// engine's 'name(arg)~body') when its argument, the text between the first
// "(" and the first ")~", is `functionVariable` ignoring case: the text
// before the first "~". None when the function is not tabulated.
std::optional<std::string> TabulatedHeader(std::string_view functionText, std::string_view functionVariable);

// The message refusing a range that asks for more than kMaxTableRows rows
// (or a row count that is not finite); none when the range can be tabulated.
std::optional<std::string> RefuseRange(double from, double to, double step);

// The abscissae of the rows: x = from + number * step in extended precision,
// until x >= to and x differs from `to` beyond the tolerant equality. Each as
// the double that is written in the table and passed to the functions.
// The range must have passed RefuseRange.
std::vector<double> TableAbscissae(double from, double to, double step);

struct TableBuild {
    // The new table; none when it was refused.
    std::optional<FunctionTable> table;
    // Why it was refused, to be shown; empty when the session has already
    // shown its own message (an empty function variable).
    std::string message;
};

// `Table1Click`: evaluates the definitions, then builds the table, with
// "Null" and "NAN" cells shown as "#NUM!" when `nullAsNum`. The memory status
// is measured again afterwards, whatever happened.
TableBuild BuildFunctionTable(workspace::WorkspaceSession& session, bool nullAsNum);

}  // namespace numora::tools
