#pragma once
// A workspace session with its constants list in a scratch data folder
// ($NUMORA_HOME), recording the message boxes it shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "constants/constants_list.h"
#include "tests/common/scratch_folder.h"
#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

namespace numora::session_test {

// A session and its constants list over the data folder `folder`: one
// program start. Two rigs over one folder are two starts of the program.
struct SessionRig {
    explicit SessionRig(const std::filesystem::path& folder)
        : session(workspace::CalculatorFilesIn(folder), [this](std::string_view m) { messages.emplace_back(m); }),
          constants(session) {}

    std::vector<std::string> messages;
    workspace::WorkspaceSession session;
    constants::ConstantsList constants;

    // The expressions pane `text`, evaluated: the results pane's lines.
    std::vector<std::string> Evaluate(std::string text) {
        session.SetExpressions(std::move(text));
        session.EvaluateExpressions();
        return session.ResultLines();
    }

    // Definitions replaced and evaluated; true when they succeeded.
    bool Define(std::string text) {
        session.SetDefinitions(std::move(text));
        session.EvaluateDefinitions();
        return !session.DefinitionsError();
    }

    // AddConst appending a new row, refreshed as the editor's "&Ok" does.
    constants::ConstantChange Add(std::string_view name, std::string_view expression,
                                  std::string_view description = "") {
        auto change = constants.AddConst(constants.RowCount(), name, expression, description);
        if (change.stored) constants.Refresh();
        return change;
    }

    // The messages shown since the last call.
    std::vector<std::string> TakeMessages() { return std::exchange(messages, {}); }
};

struct ScratchDataFolder {
    numora::testing::ScratchFolder folder;
};

// The folder comes first, so it exists before the session and goes after it.
class SessionTest : public ::testing::Test, protected ScratchDataFolder, public SessionRig {
protected:
    SessionTest() : SessionRig(folder.path()) {}
};

using Lines = std::vector<std::string>;

}  // namespace numora::session_test
