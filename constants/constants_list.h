#pragma once
// The constants list: the view of the workspace's constants engine, with the
// header row and one row per constant (number, name, value, expression,
// description). Rows 1 to 6 are always the control variables. The list is
// the source the constants engine is rebuilt from, and the constant editor's
// `AddConst` and the delete dialog are the only ways it changes besides
// loading a workspace.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/kestro_complex_eval.h"
#include "workspace/constants_keeper.h"
#include "workspace/workspace_session.h"

namespace numora::constants {

// One row of the list; `number` and `value` are written by a refresh.
struct ConstantsListRow {
    std::string number;
    std::string name;
    std::string value;
    std::string expression;
    std::string description;
};

// What `AddConst` did: stored, or the messages that say why not (in the
// order shown; a refused control-variable value can give several).
struct ConstantChange {
    bool stored = false;
    std::vector<std::string> messages;
};

// What the delete dialog's "&Ok" did: deleted, or the one message to show
// (none when the user answered No).
struct ConstantsDeletion {
    bool deleted = false;
    std::string message;
};

// Asks the user a Yes/No question; true for Yes.
using Confirmation = std::function<bool(std::string_view question)>;

class ConstantsList final : public workspace::ConstantsKeeper {
public:
    // Fills the header and the six control-variable rows, plugs itself into
    // `session` and refreshes. The list must not outlive the session.
    explicit ConstantsList(workspace::WorkspaceSession& session);
    ~ConstantsList() override;
    ConstantsList(const ConstantsList&) = delete;
    ConstantsList& operator=(const ConstantsList&) = delete;

    // The grid: row 0 is the header, rows 1..ConstantCount() the constants.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ConstantCount() const { return RowCount() - 1; }
    // Column 0 "#", 1 "Name", 2 "Value", 3 "Expression", 4 "Description".
    const std::string& Cell(int row, int column) const;
    const ConstantsListRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // The row of the constant `name` (letter case ignored), 0 when none.
    int FindRow(std::string_view name) const;

    // `AddConst`: stores `name` = `expression` (its lines joined) with
    // `description` into row `row` (1 to RowCount(); RowCount() appends).
    ConstantChange AddConst(int row, std::string_view name, std::string_view expression,
                            std::string_view description);

    // The delete dialog's "&Ok" with its two fields, asking `confirm` before
    // deleting.
    ConstantsDeletion DeleteConstants(std::string_view fromField, std::string_view countField,
                                      const Confirmation& confirm);

    // `FormShow`: evaluates the constants engine and writes each constant's
    // number and value into the list.
    void Refresh();

    // workspace::ConstantsKeeper. Between Reset and RefreshAfterLoading (a
    // workspace being loaded) new constants that `AddConst` would certainly
    // take are appended without rebuilding the constants engine each time;
    // the engine is rebuilt once before anything else reads or changes it.
    std::vector<workspace::ConstantRow> Rows() const override;
    void Reset() override;
    std::vector<std::string> Store(int row, const workspace::ConstantRow& constant) override;
    void RefreshAfterLoading() override;

private:
    // What loading knows beside the rows: the value of every constant so far
    // and each row by its folded name. Rows from `pendingFrom` on are not in
    // the constants engine yet.
    struct Loading {
        std::vector<EvalValue> values;
        std::unordered_map<std::string, std::size_t> rowByName;
        std::size_t pendingFrom = 0;
    };
    void StartLoading();
    void SyncLoading();
    // Appends the constant when it is a plain expression of earlier
    // constants whose value the constant editor would accept; false when only
    // `AddConst` itself can decide.
    bool AppendCertain(const workspace::ConstantRow& constant);
    // Rebuilds the constants engine with the appended rows, as the last
    // `AddConst` would have; when that does not give the values found while
    // appending, the rows go back through `AddConst` one by one.
    void FlushAppended();
    ConstantChange AddConstNow(int row, std::string_view name, std::string_view expression,
                               std::string_view description);
    // `AddConst` at the end of the list for a constant it would certainly
    // take: one rebuild of the constants engine in place of the editor's
    // checks of the whole list. False when the full steps must decide.
    bool AppendCertainNow(std::string_view name, std::string_view expression, std::string_view description);
    // The constant editor's check of every definition at once: the list's
    // definitions parse and evaluate, each to a value, in `engine` (the
    // editor's, or the silent one of its kind).
    static bool TakesDefinitions(TKestroComplexEval& engine, const std::string& definitions,
                                 const std::string& names);
    void CheckEditorTakesRows();

    struct Definitions {
        std::string text;   // name=expression,...
        std::string names;  // name,...
    };
    Definitions DefinitionsOf(const std::vector<ConstantsListRow>& rows) const;
    // Parses and evaluates the list's definitions in the constants engine,
    // with its protection off, and tells the session. False when that failed
    // or left the engine's variables out of step with the rows.
    bool RebuildConstantsEngine(bool declaredNames);
    bool EngineMatchesRows() const;
    // The constants engine after the last row was appended to the list: that
    // row's definition compiled after the others, which stay as they are.
    // False when the engine cannot take it so (it is then empty, to be
    // rebuilt) or the result is out of step with the rows.
    bool AppendToConstantsEngine();
    // The constants engine is what a rebuild from every row but the last gives.
    bool EngineIsRebuildOfRowsBeforeLast() const;

    workspace::WorkspaceSession& session_;
    std::vector<ConstantsListRow> rows_;
    // The constant editor's engine: the plain expression engine with the
    // workspace's host functions, reporting into the results pane.
    TKestroComplexEval editor_;
    // The same kind of engine, silent, for trying a constant while loading;
    // and a date/time engine like the constants engine, for its names.
    TKestroComplexEval probe_;
    TKestroDateTimeEval dateTimeProbe_;
    std::optional<Loading> loading_;
    // The editor's check of every definition is known to pass for the rows as
    // they are: set by that check, kept while rows are only appended after
    // passing the same tests, cleared by anything else that changes them.
    bool editorTakesRows_ = false;
    std::unordered_set<std::string> hostNames_;  // folded, of both probes
};

}  // namespace numora::constants
