#pragma once
// The calculator's workspace without its window: the definitions,
// expressions and results panes, the four date/time engines, the host
// functions, the six control variables, the function variable, the Format
// mode, the workspace file, the undo history, the log and the settings. The
// main window, every tool window and numora-calc drive the same session.
//
// Messages shown in message boxes go to the MessageHandler given at creation;
// engine errors replace the results pane (see message_table.h).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/datetime_engine.h"
#include "workspace/constants_keeper.h"
#include "workspace/control_variables.h"
#include "workspace/data_files.h"
#include "workspace/history.h"
#include "workspace/host_function_table.h"
#include "workspace/settings.h"
#include "workspace/workspace_content.h"

namespace numora::workspace {

enum class FormatMode { Scientific, Currency };

// How an expression evaluation ended.
enum class EvaluationOutcome {
    Results,   // one line per result in the results pane
    Message,   // the results pane holds an error message (or "ERROR")
    Refused,   // a message box said why nothing was evaluated
};

using MessageHandler = std::function<void(std::string_view message)>;

class WorkspaceSession {
public:
    // The window's creation steps 1 to 7: engines, host functions, control
    // variables, the constants engine's start. The settings file is read
    // separately (ReadStartupSettings) so that a session without a window can
    // leave the user's window settings alone.
    WorkspaceSession(CalculatorFiles files, MessageHandler showMessage);
    ~WorkspaceSession();
    WorkspaceSession(const WorkspaceSession&) = delete;
    WorkspaceSession& operator=(const WorkspaceSession&) = delete;

    // ---- Lifecycle of the window.
    // Creation step 8: writes the settings file when missing, then reads it.
    void ReadStartupSettings();
    // Closing: writes the settings file (password sealed).
    void WriteSettings();
    // Shown: evaluates the definitions.
    void Show();
    // First activation: the default workspace file, written when missing, then read.
    void FirstActivation();

    // ---- Panes.
    const std::string& Definitions() const { return definitions_; }
    void SetDefinitions(std::string text) { definitions_ = std::move(text); }
    const std::string& Expressions() const { return expressions_; }
    void SetExpressions(std::string text) { expressions_ = std::move(text); }
    const std::vector<std::string>& ResultLines() const { return results_; }
    // The results pane's text: its lines joined by CR LF.
    std::string ResultsText() const;
    void ClearResults() { results_.clear(); }

    // ---- Evaluation.
    // `Frame31Memo1Change`: evaluates the definitions pane.
    void EvaluateDefinitions();
    // `Frame41Memo1Change`: evaluates the expressions pane.
    EvaluationOutcome EvaluateExpressions();
    // What a tool window does before evaluating an expression of its own
    // against the definitions: evaluate pending definitions, refuse with a
    // message when the function variable is empty or the definitions failed,
    // then give the function variable `functionVariableValue` (NaN, or Null
    // for the exchange windows). False when refused.
    bool PrepareToolEvaluation(const EvalValue& functionVariableValue);

    // ---- Expression context read by the tool windows.
    bool DefinitionsPending() const { return definitionsPending_; }
    void SetDefinitionsPending() { definitionsPending_ = true; }
    bool DefinitionsError() const { return definitionsError_; }
    const std::string& UserFunctionText() const { return userFunctionText_; }
    // The definitions engine's variables after its last successful evaluation
    // (the function variable first), sharing its cells, all protected.
    const TUserVarArray& ExpressionInputs() const { return expressionInputs_; }
    int ConstantsCount() const { return constantsCount_; }

    // ---- Function variable.
    const std::string& FunctionVariable() const { return functionVariable_; }
    // Accepts `candidate` (blanks removed) when it is a valid new identifier
    // beside the constants, else empties the function variable.
    void CheckFunctionVariable(std::string_view candidate);
    // The function variable window's name field, checked again by every
    // definitions evaluation; every check writes its result back into it.
    const std::string& FunctionVariableField() const { return functionVariableField_; }
    void SetFunctionVariableField(std::string text) { functionVariableField_ = std::move(text); }

    // ---- Control variables by index 1..6.
    double ControlVariable(int index) const { return controls_.Get(index); }
    void SetControlVariable(int index, double value) { controls_.Set(index, value); }

    // ---- Format mode and View > Error message.
    FormatMode Format() const { return format_; }
    // Sets the mode without evaluating (the settings at creation, a command line).
    void SetFormat(FormatMode mode) { format_ = mode; }
    // Options > Format: sets the mode and evaluates the expressions again.
    EvaluationOutcome ChooseFormat(FormatMode mode);
    bool ErrorMessages() const { return errorMessages_; }
    // View > Error message: sets the check and empties the results pane.
    void SetErrorMessages(bool on);

    // ---- Status bar and caption.
    std::string_view FormatStatusText() const;
    std::string HistoryStatusText() const { return history_.StatusText(); }
    const std::string& MemoryStatusText() const { return memoryStatus_; }
    // Measures the heap again for the memory panel (the tools do after their work).
    void RefreshMemoryStatus();
    const std::string& Caption() const { return caption_; }

    // ---- Workspace files (File menu).
    bool HasFile() const { return hasFile_; }
    const std::filesystem::path& WorkspaceFileName() const { return workspaceFile_; }
    // File > Open with `file` chosen: true when it was read.
    bool Open(const std::filesystem::path& file);
    // File > Save: true when the file was written.
    bool Save();
    // File > Save As with `file` chosen: true when the file was written.
    bool SaveAs(const std::filesystem::path& file);
    // `ScrieFisier` and `CitesteFisier` on the current file name.
    bool WriteWorkspaceFile();
    bool ReadWorkspaceFile();
    // Whether the workspace differs from what its file held when last read
    // or written (a new session counts its start content as saved).
    bool Modified() const;
    // The workspace as its file stores it, and its snapshot text.
    WorkspaceContent CurrentContent() const;
    std::string Snapshot() const;

    // ---- History (Edit menu, F1, F2, F3).
    // Edit > Clear: stores a snapshot, then empties the expressions and results panes.
    void Clear();
    void Undo();
    void Redo();
    void ReloadCurrent();
    void ClearHistory();
    // `AddHistory`: a snapshot into the history and, when it is new, the log.
    void AddHistory();
    const History& GetHistory() const { return history_; }

    // ---- Settings kept for the window (geometry, View items, paths, Firebird).
    CalculatorSettings& WindowSettings() { return settings_; }
    const CalculatorSettings& WindowSettings() const { return settings_; }
    // [Paths] FilePath as read: the Open dialog's initial folder.
    const std::string& OpenFolder() const { return openFolder_; }
    const CalculatorFiles& Files() const { return files_; }

    // ---- Help > Built-in functions.
    std::vector<std::string> HelpLines() const;

    // ---- Engines and host functions, for the tool families.
    TKestroDateTimeEval& DefinitionsEngine() { return *definitionsEngine_; }
    TKestroDateTimeEval& ExpressionsEngine() { return *expressionsEngine_; }
    TKestroDateTimeEval& CellEngine() { return *cellEngine_; }
    TKestroDateTimeEval& ConstantsEngine() { return *constantsEngine_; }
    const TKestroDateTimeEval& ConstantsEngine() const { return *constantsEngine_; }
    // The 65-entry table, to create other engines with the workspace's functions.
    const TUserFuncArray& HostFunctions() const { return hostFunctions_; }
    // Routes `engine`'s parse and execution errors into the results pane.
    void AttachErrorHandlers(TKestroComplexEval& engine);
    // Plugs in the conversion and interpolation families; null restores the
    // unchecked converter and the single empty sheet.
    void SetUnitConverter(UnitConverter* converter);
    void SetInterpolationSheets(InterpolationSheets* sheets);

    // ---- The constants list and the constants engine.
    // The constants family attaches its list (and detaches it with null).
    void AttachConstants(ConstantsKeeper* keeper) { constants_ = keeper; }
    // The constants engine back to 'from=_from,...': protection off while it
    // is parsed and evaluated, on again afterwards.
    void ResetConstantsEngine();
    // To be called whenever the constants engine has been parsed again: its
    // old cells are gone, so everything that shared them is dropped and the
    // definitions are evaluated again before the next use.
    void ConstantsEngineRebuilt();

    // A message box.
    void ShowMessage(std::string_view message) const;

private:
    class Loader;

    void ReportError(int handler, const TKestroComplexEval& engine);
    void EvaluateDefinitionsSteps();
    void MarkSaved();
    void WriteResults(const std::vector<EvalValue*>& results, std::size_t first);

    CalculatorFiles files_;
    MessageHandler showMessage_;

    // Host functions and what they call; they outlive the engines below.
    UncheckedUnitConverter uncheckedConverter_;
    EmptyInterpolationSheets emptySheets_;
    HostServices services_;
    TUserFuncArray hostFunctions_;

    std::unique_ptr<TKestroDateTimeEval> definitionsEngine_;
    std::unique_ptr<TKestroDateTimeEval> expressionsEngine_;
    std::unique_ptr<TKestroDateTimeEval> cellEngine_;
    std::unique_ptr<TKestroDateTimeEval> constantsEngine_;

    ConstantsKeeper* constants_ = nullptr;
    ControlVariables controls_;

    std::string definitions_;
    std::string expressions_;
    std::vector<std::string> results_;

    std::string functionVariable_ = "x";
    std::string functionVariableField_ = "x";
    // The function variable's cell, owned here and shared with the definitions engine.
    std::unique_ptr<EvalValue> functionVariableCell_;
    TUserVarArray definitionsInputs_;
    TUserVarArray expressionInputs_;
    int constantsCount_ = 0;
    std::string userFunctionText_;
    bool definitionsError_ = true;
    bool definitionsPending_ = true;

    FormatMode format_ = FormatMode::Scientific;
    bool errorMessages_ = true;
    std::string memoryStatus_;
    std::string caption_;

    std::filesystem::path workspaceFile_;
    bool hasFile_ = true;
    bool firstActivation_ = true;
    // The file's lines as last read or written, for Modified.
    std::vector<std::string> savedLines_;
    History history_;

    CalculatorSettings settings_;
    std::string openFolder_;
};

}  // namespace numora::workspace
