// The tools numora-calc reaches: one line per tool family.

#include "tool_command.h"

#include "analysis_commands.h"

namespace numora::calc {

std::vector<std::unique_ptr<ToolCommand>> AllToolCommands() {
    std::vector<std::unique_ptr<ToolCommand>> tools;
    AddAnalysisCommands(tools);
    return tools;
}

}  // namespace numora::calc
