// The tools numora-calc reaches: one line per tool family.

#include "tool_command.h"

#include "conversion_command.h"
#include "graph_command.h"

namespace numora::calc {

std::vector<std::unique_ptr<ToolCommand>> AllToolCommands() {
    std::vector<std::unique_ptr<ToolCommand>> tools;
    tools.push_back(MakeConversionCommand());
    tools.push_back(MakeGraphCommand());
    return tools;
}

}  // namespace numora::calc
