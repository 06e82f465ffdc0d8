#pragma once
// numora-calc's --graph with --paths, --tree, --flow, --layout.

#include <memory>

#include "tool_command.h"

namespace numora::calc {

std::unique_ptr<ToolCommand> MakeGraphCommand();

}  // namespace numora::calc
