/*
 * Builds the content of a new workspace from the constants in the header.
 */
#include "workspace/workspace_content.h"

#include "common/ascii_text.h"

namespace numora::workspace {

std::vector<ConstantRow> ControlVariableRows() {
    std::vector<ConstantRow> rows;
    // Row order follows the name array, so row n belongs to control variable n; "colwidth" gives
    // COLWIDTH defined by _colwidth.
    for (const auto name : kControlVariableNames) {
        rows.push_back(
            {common::ToUpperAscii(name), "_" + std::string(name), std::string(kInternalConstantDescription)});
    }
    return rows;
}

WorkspaceContent DefaultWorkspaceContent() {
    return {ControlVariableRows(), "x", std::string(kDefaultDefinitions), {}};
}

}  // namespace numora::workspace
