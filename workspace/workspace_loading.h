#pragma once
// Loading a workspace from its section texts (`ReadDatas`), from a file
// (`CitesteFisier`) or from a history snapshot (`CitesteString`). The
// constants engine, the constant editor and the panes belong to the session,
// which takes part through WorkspaceLoader; the order of the steps and every
// message of the constants section are kept here.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/workspace_content.h"
#include "workspace/workspace_file.h"

namespace numora::workspace {

// What loading asks of the session, called in this order:
// ResetConstants, then StoreConstant / ShowMessage for each constants entry,
// RefreshConstants, CheckFunctionVariable, LoadDefinitions, LoadExpressions.
class WorkspaceLoader {
public:
    virtual ~WorkspaceLoader() = default;

    // The constants list back to its header and six control-variable rows
    // ('FROM', '_from', "Internal constant", ...), and the constants engine
    // back to 'from=_from,to=_to,...' (protection off while it is parsed and
    // evaluated, on again afterwards). Every user constant is gone.
    virtual void ResetConstants() = 0;

    // The constant editor's add-or-replace (`AddConst`) for one entry:
    // `row` 1 to 6 stores into that control variable's row, 0 appends a new
    // row. The editor shows its own message when it refuses the constant,
    // which is then dropped.
    virtual void StoreConstant(int row, const ConstantRow& constant) = 0;

    // Evaluates the constants engine, writes numbers and values into the
    // list, and sets control variables 1 to 6 from their values (NaN, which
    // restores the default, when a value is not a real number).
    virtual void RefreshConstants() = 0;

    // The function variable check on the section's text (outer blanks removed).
    virtual void CheckFunctionVariable(std::string_view candidate) = 0;

    // Puts the text into the definitions pane and evaluates the definitions.
    virtual void LoadDefinitions(std::string_view definitions) = 0;

    // Puts the text into the expressions pane and, when the definitions have
    // no error, evaluates the expressions.
    virtual void LoadExpressions(std::string_view expressions) = 0;

    // A modal message to the user.
    virtual void ShowMessage(std::string_view message) = 0;
};

// One step of reading a constants section: a message to show, or a constant
// to store (row 1 to 6: a control variable's row; 0: a new row).
struct ConstantsStep {
    enum class Kind { Message, Store };
    Kind kind = Kind::Message;
    std::string message;
    int row = 0;
    ConstantRow constant;

    bool operator==(const ConstantsStep&) const = default;
};

// Splits a constants section into its steps, in order, with the messages
// "Bad constants section : missing '=' : ", "Bad constants section : missing
// ';' : " and "Doublecating variable name : ". Line ends are removed first,
// so an entry may span lines. With `file` given, `lines` says which file line
// each part of `text` came from and each message is "FILE, line N: ...",
// N the line where its entry begins.
std::vector<ConstantsStep> SplitConstantsSection(std::string_view text, std::string_view file = {},
                                                 const std::vector<SectionLine>& lines = {});

// Rebuilds the workspace from its section texts (`ReadDatas`); `file`, when
// they were read from one, is named in the constants section's messages.
void ReadDatas(const WorkspaceSections& sections, WorkspaceLoader& loader, std::string_view file = {});

// Reads a workspace file into the session (`CitesteFisier`). On an unreadable
// file or kBadFileFormat the message is shown and nothing is loaded. When it
// returns Loaded the caller adds a snapshot to the history and sets its
// caption; otherwise it clears "has file".
WorkspaceFileRead::Result CitesteFisier(const std::filesystem::path& file, WorkspaceLoader& loader);

// Loads a snapshot text (`CitesteString`); shows kBadSnapshotFormat and
// changes nothing when it is badly formed. The RESULTS section is ignored.
bool CitesteString(std::string_view snapshot, WorkspaceLoader& loader);

}  // namespace numora::workspace
