// The session's persistent side: loading through WorkspaceLoader, the File
// menu, the history with its log, and the settings file.

#include "workspace/workspace_session.h"

#include <system_error>

#include "common/secrets.h"
#include "workspace/log_file.h"
#include "workspace/session_messages.h"
#include "workspace/workspace_file.h"
#include "workspace/workspace_loading.h"

namespace numora::workspace {
namespace {

// An error while probing, such as an unreadable folder, counts as absent, and the error_code
// overload keeps it from throwing.
bool FileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec) && !ec;
}

}  // namespace

// What loading a workspace (file or snapshot) asks of the session.
class WorkspaceSession::Loader final : public WorkspaceLoader {
public:
    explicit Loader(WorkspaceSession& session) : s_(session) {}

    // An attached constants list does the reset itself; the engine is reset directly when there is
    // no list.
    void ResetConstants() override {
        if (s_.constants_ != nullptr) {
            s_.constants_->Reset();
        } else {
            s_.ResetConstantsEngine();
        }
    }
    // Without a list the row is dropped with a message, once per row, and loading goes on.
    void StoreConstant(int row, const ConstantRow& constant) override {
        if (s_.constants_ == nullptr) {
            s_.ShowMessage(kNoConstantsList);
            return;
        }
        for (const std::string& message : s_.constants_->Store(row, constant)) s_.ShowMessage(message);
    }
    void RefreshConstants() override {
        if (s_.constants_ != nullptr) s_.constants_->RefreshAfterLoading();
    }
    void CheckFunctionVariable(std::string_view candidate) override { s_.CheckFunctionVariable(candidate); }
    // Evaluates at once because LoadExpressions reads definitionsError_, so definitions have to be
    // loaded before expressions.
    void LoadDefinitions(std::string_view definitions) override {
        s_.definitions_ = std::string(definitions);
        s_.EvaluateDefinitions();
    }
    // The text is kept even when the definitions failed; only its evaluation is skipped, which
    // leaves the results pane as it was.
    void LoadExpressions(std::string_view expressions) override {
        s_.expressions_ = std::string(expressions);
        if (!s_.definitionsError_) s_.EvaluateExpressions();
    }
    void ShowMessage(std::string_view message) override { s_.ShowMessage(message); }

private:
    WorkspaceSession& s_;
};

// With no constants list attached, the control variable rows take the place of its rows.
WorkspaceContent WorkspaceSession::CurrentContent() const {
    WorkspaceContent content;
    content.constants = constants_ != nullptr ? constants_->Rows() : ControlVariableRows();
    content.functionVariable = functionVariable_;
    content.definitions = definitions_;
    content.expressions = expressions_;
    return content;
}

void WorkspaceSession::MarkSaved() { savedLines_ = WorkspaceFileLines(CurrentContent()); }

// Compares the lines the file would hold, so a change in the results pane alone does not count.
bool WorkspaceSession::Modified() const { return WorkspaceFileLines(CurrentContent()) != savedLines_; }

std::string WorkspaceSession::Snapshot() const { return ScrieString(CurrentContent(), ResultsText()); }

void WorkspaceSession::AddHistory() {
    // The namespace is spelled out because the member of the same name hides the free function.
    const AddHistoryResult added = workspace::AddHistory(history_, Snapshot(), files_.log);
    if (!added.log.ok()) ShowMessage(added.log.message());
}

bool WorkspaceSession::WriteWorkspaceFile() {
    if (!hasFile_) return false;
    const common::Status written = ScrieFisier(workspaceFile_, CurrentContent());
    if (!written.ok()) {
        ShowMessage(written.message());
        return false;
    }
    // Reached only after a successful write, so a failed one leaves Modified comparing with the
    // earlier lines.
    MarkSaved();
    caption_ = workspaceFile_.string();
    AddHistory();
    return true;
}

bool WorkspaceSession::ReadWorkspaceFile() {
    if (!hasFile_) return false;
    Loader loader(*this);
    if (CitesteFisier(workspaceFile_, loader) != WorkspaceFileRead::Result::Loaded) {
        // From here Save writes nothing until Open or SaveAs names a file again.
        hasFile_ = false;
        return false;
    }
    // Taken from the session after loading, not from the raw file: if the check emptied the
    // function variable, the empty name is the saved state.
    MarkSaved();
    AddHistory();
    caption_ = workspaceFile_.string();
    return true;
}

bool WorkspaceSession::Open(const std::filesystem::path& file) {
    caption_ = kCalculatorCaption;
    hasFile_ = true;
    workspaceFile_ = file;
    if (!FileExists(file)) {
        hasFile_ = false;
        return false;
    }
    return ReadWorkspaceFile();
}

// Evaluates first so that definitionsError_ is current; failed definitions block the write and
// leave the plain caption.
bool WorkspaceSession::Save() {
    caption_ = kCalculatorCaption;
    EvaluateDefinitions();
    return !definitionsError_ && WriteWorkspaceFile();
}

bool WorkspaceSession::SaveAs(const std::filesystem::path& file) {
    caption_ = kCalculatorCaption;
    hasFile_ = true;
    // The new name is set before the check, so it stays current even when the definitions fail,
    // and a later Save goes there.
    workspaceFile_ = file;
    EvaluateDefinitions();
    return !definitionsError_ && WriteWorkspaceFile();
}

void WorkspaceSession::FirstActivation() {
    if (!firstActivation_) return;
    // Cleared before the work, so later activations return at once whatever the outcome here.
    firstActivation_ = false;
    workspaceFile_ = files_.defaultWorkspace;
    // A failed write is only reported; the read below is still tried and settles hasFile_.
    if (auto written = EnsureDefaultWorkspaceFile(workspaceFile_, CurrentContent()); !written.ok()) {
        ShowMessage(written.error());
    }
    ReadWorkspaceFile();
}

void WorkspaceSession::Clear() {
    // The snapshot has to come before the panes are emptied, or the history would record the
    // cleared state.
    AddHistory();
    expressions_.clear();
    results_.clear();
}

// Replays the snapshot through Loader, so definitions and expressions are evaluated afresh. With
// no snapshot to return to, nothing changes. Neither AddHistory nor MarkSaved is called here, so
// Modified still compares with the file.
void WorkspaceSession::Undo() {
    if (auto snapshot = history_.Undo()) {
        Loader loader(*this);
        CitesteString(*snapshot, loader);
    }
}

void WorkspaceSession::Redo() {
    if (auto snapshot = history_.Redo()) {
        Loader loader(*this);
        CitesteString(*snapshot, loader);
    }
}

void WorkspaceSession::ReloadCurrent() {
    if (auto snapshot = history_.Current()) {
        Loader loader(*this);
        CitesteString(*snapshot, loader);
    }
}

void WorkspaceSession::ClearHistory() { history_.Clear(); }

void WorkspaceSession::ReadStartupSettings() {
    CalculatorSettings start = settings_;
    // The error message check and the format live in their own members, so they are copied into
    // the starting settings here and back out after the read.
    start.view.errorMessage = errorMessages_;
    start.view.currency = format_ == FormatMode::Currency;
    const SettingsRead read = StartupSettings(files_.settings, start, files_.folder);
    if (!read.error.empty()) ShowMessage(read.error);
    settings_ = read.settings;
    errorMessages_ = read.settings.view.errorMessage;
    // Set directly, without evaluating the expressions again as ChooseFormat does.
    format_ = read.settings.view.currency ? FormatMode::Currency : FormatMode::Scientific;
    openFolder_ = read.settings.paths.filePath;
}

void WorkspaceSession::WriteSettings() {
    // The key is needed to seal the password; without one nothing is written and the existing file
    // stays as it is.
    auto key = common::SecretKey::LoadOrCreate(files_.folder);
    if (!key.ok()) {
        ShowMessage(key.error());
        return;
    }
    // Works on a copy, so settings_ keeps its own path and view values.
    CalculatorSettings current = settings_;
    current.view.errorMessage = errorMessages_;
    current.view.currency = format_ == FormatMode::Currency;
    current.paths.filePath = workspaceFile_.string();
    if (auto written = WriteToIniFile(files_.settings, current, files_.folder, key.value()); !written.ok()) {
        ShowMessage(written.message());
    }
}

}  // namespace numora::workspace
