// The tools numora-calc reaches: one line per tool family.

#include "tool_command.h"

#include "exchange_command.h"

namespace numora::calc {

std::vector<std::unique_ptr<ToolCommand>> AllToolCommands() {
    std::vector<std::unique_ptr<ToolCommand>> tools;
    tools.push_back(std::make_unique<ExchangeCommand>());
    return tools;
}

}  // namespace numora::calc
