/*
 * Builds the table in one pass: evaluate the definitions, pick the functions whose argument is the
 * function variable, check the range, then call each picked function once per abscissa and store
 * the results as text. A refusal at any step returns a build without a table. BuildFunctionTable
 * runs these steps under a handler that turns a standard exception into a message.
 */
#include "tools/function_table_builder.h"

#include <cmath>
#include <exception>

#include "common/ascii_text.h"
#include "engine/value_text.h"
#include "tools/function_table_messages.h"
#include "workspace/tolerant_equality.h"
#include "workspace/workspace_session.h"

namespace numora::tools {

namespace {

constexpr int kColumnWidthIndex = 4;
constexpr int kFromIndex = 1;
constexpr int kToIndex = 2;
constexpr int kStepIndex = 3;

bool SameTextNoCase(std::string_view a, std::string_view b) {
    return common::ToLowerAscii(a) == common::ToLowerAscii(b);
}

TableBuild BuildSteps(workspace::WorkspaceSession& session, bool nullAsNum) {
    TableBuild build;
    // Always evaluated, not only when pending: the table must show what the
    // definitions pane says now.
    session.EvaluateDefinitions();
    if (session.DefinitionsError()) {
        if (!session.FunctionVariable().empty()) build.message = kCorrectUserDefinitionsTable;
        return build;
    }

    const std::string& variable = session.FunctionVariable();
    TKestroDateTimeEval& engine = session.DefinitionsEngine();
    std::vector<std::string> headers;
    // Holds the engine's index of each tabulated function, in step with headers: functions[k]
    // fills column 2 + k. The indices may have gaps where a function was not tabulated.
    std::vector<int> functions;
    for (int i = 0; i < engine.UserFunctionCount(); ++i) {
        if (auto header = TabulatedHeader(engine.UserFunctionText(i), variable)) {
            headers.push_back(std::move(*header));
            functions.push_back(i);
        }
    }

    const double from = session.ControlVariable(kFromIndex);
    const double to = session.ControlVariable(kToIndex);
    const double step = session.ControlVariable(kStepIndex);
    // Has to come before TableAbscissae and ReserveDataRows, so that an excessive row count is
    // refused before memory is taken for it.
    if (auto refused = RefuseRange(from, to, step)) {
        build.message = std::move(*refused);
        return build;
    }

    const int width = static_cast<int>(session.ControlVariable(kColumnWidthIndex));
    FunctionTable table(variable, std::move(headers), width);
    const std::vector<double> abscissae = TableAbscissae(from, to, step);
    table.ReserveDataRows(abscissae.size());
    TUserValuesArray argument(1);
    EvalValue result;
    for (std::size_t number = 0; number < abscissae.size(); ++number) {
        std::vector<std::string> cells;
        cells.reserve(table.ColumnCount());
        cells.push_back(std::to_string(number));
        cells.push_back(RealToText(abscissae[number]));
        argument[0] = EvalValue::Real(abscissae[number]);
        for (const int function : functions) {
            engine.DoRunTimeFunction(function, argument, result);
            // A failed call costs only its own cell; the loop goes on with the next function, so
            // the row still gets one text per column.
            cells.push_back(engine.HasError() ? std::string(kNullCell) : ValueToText(result));
        }
        table.AppendDataRow(std::move(cells));
    }
    // Done on the finished table, where Replace leaves row numbers and abscissae alone.
    if (nullAsNum) ShowNullAsNum(table);
    build.table = std::move(table);
    return build;
}

}  // namespace

std::optional<std::string> TabulatedHeader(std::string_view functionText, std::string_view functionVariable) {
    const std::size_t open = functionText.find('(');
    const std::size_t close = functionText.find(")~");
    // For the variable x, 'f(X)~X^2' gives the header 'f(X)', while 'g(x,y)~x*y' is passed over
    // because 'x,y' is not the variable.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
    if (!SameTextNoCase(functionText.substr(open + 1, close - open - 1), functionVariable)) return std::nullopt;
    return std::string(functionText.substr(0, functionText.find('~')));
}

std::optional<std::string> RefuseRange(double from, double to, double step) {
    // Kept as a floating value: converting an enormous or infinite count to
    // an integer is undefined, and allocating it would never end.
    const double intervals = (to - from) / step;
    // The extra 1 counts the row at the start: 0 to 1 by 0.1 is 10 intervals and 11 rows. A zero
    // step gives an infinite quotient, or NaN when both ends are equal, and either is refused.
    if (std::isfinite(intervals) && std::round(intervals) + 1 <= kMaxTableRows) return std::nullopt;
    std::string message(kTooManyRowsFrom);
    message += RealToText(from);
    message += kTooManyRowsTo;
    message += RealToText(to);
    message += kTooManyRowsBy;
    message += RealToText(step);
    message += kTooManyRowsEnd;
    return message;
}

std::vector<double> TableAbscissae(double from, double to, double step) {
    std::vector<double> xs;
    const double intervals = std::round((to - from) / step);
    // Only a size hint, as the loop below settles the real number of rows. The guard keeps a
    // negative count from being cast to an unsigned size.
    if (intervals > 0) xs.reserve(static_cast<std::size_t>(intervals) + 1);
    for (long long number = 0;; ++number) {
        // Each x is worked out afresh from the start instead of adding the step to the previous
        // one, so rounding errors do not pile up over many rows.
        const long double x = static_cast<long double>(from) + static_cast<long double>(number) * step;
        const double shown = static_cast<double>(x);
        // From 0 to 1 by 0.3 the rows are 0, 0.3, 0.6 and 0.9, since 1.2 lies past the end. By 0.1
        // the row at 1 is kept, because there x has reached the end but still equals it within the
        // tolerance.
        if (x >= to && !workspace::TolerantEqualReals(shown, to)) break;
        xs.push_back(shown);
    }
    return xs;
}

TableBuild BuildFunctionTable(workspace::WorkspaceSession& session, bool nullAsNum) {
    TableBuild build;
    try {
        build = BuildSteps(session, nullAsNum);
    } catch (const std::exception& e) {
        // Starts from an empty result, so the message is never returned together with a table.
        build = TableBuild{};
        build.message = std::string(kTableExceptionPrefix) + e.what();
    }
    session.RefreshMemoryStatus();
    return build;
}

}  // namespace numora::tools
