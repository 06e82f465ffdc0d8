#pragma once
// A workspace session in a scratch data folder for the function table's
// tests: definitions, the range, and the message boxes it showed.

#include <string>
#include <string_view>
#include <vector>

#include "tests/common/scratch_folder.h"
#include "tools/function_table_builder.h"
#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

namespace numora::tools_test {

struct TableSession {
    TableSession() : session(workspace::CalculatorFilesIn(folder.path()), [this](std::string_view m) {
        messages.emplace_back(m);
    }) {}

    // Definitions as the pane holds them (not evaluated: the table does that).
    TableSession& Define(std::string text) {
        session.SetDefinitions(std::move(text));
        return *this;
    }
    TableSession& Range(double from, double to, double step) {
        session.SetControlVariable(1, from);
        session.SetControlVariable(2, to);
        session.SetControlVariable(3, step);
        return *this;
    }
    tools::TableBuild Build(bool nullAsNum = false) { return tools::BuildFunctionTable(session, nullAsNum); }

    numora::testing::ScratchFolder folder;
    std::vector<std::string> messages;
    workspace::WorkspaceSession session;
};

// Column `column` of the data rows.
inline std::vector<std::string> DataColumn(const tools::FunctionTable& table, std::size_t column) {
    std::vector<std::string> cells;
    for (std::size_t r = 1; r <= table.DataRowCount(); ++r) cells.push_back(table.Cell(column, r));
    return cells;
}

}  // namespace numora::tools_test
