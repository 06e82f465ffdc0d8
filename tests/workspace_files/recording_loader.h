/*
 * Turns every call of the loader interface into one string in a common list, so a test can compare
 * the calls, their arguments and their order in one go. Nothing is loaded or checked here.
 */
#pragma once
// A stand-in for the workspace session that records what loading asks of it.

#include <string>
#include <string_view>
#include <vector>

#include "workspace/workspace_loading.h"

namespace numora::workspace {

class RecordingLoader : public WorkspaceLoader {
public:
    std::vector<std::string> calls;

    void ResetConstants() override { calls.push_back("reset"); }
    void StoreConstant(int row, const ConstantRow& c) override {
        // Row 2 with name A, expression 1 and no description gives "store 2 [A][1][]". The
        // brackets make empty fields and blanks at the ends visible.
        calls.push_back("store " + std::to_string(row) + " [" + c.name + "][" + c.expression + "][" +
                        c.description + "]");
    }
    void RefreshConstants() override { calls.push_back("refresh"); }
    void CheckFunctionVariable(std::string_view name) override { calls.push_back("fv [" + std::string(name) + "]"); }
    void LoadDefinitions(std::string_view text) override { calls.push_back("defs [" + std::string(text) + "]"); }
    void LoadExpressions(std::string_view text) override { calls.push_back("exprs [" + std::string(text) + "]"); }
    void ShowMessage(std::string_view message) override { calls.push_back("message " + std::string(message)); }
};

}  // namespace numora::workspace
