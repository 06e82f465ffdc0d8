#pragma once
// The periodic table's options of numora-calc.

#include <memory>

#include "tool_command.h"

namespace numora::calc {

std::unique_ptr<ToolCommand> MakePeriodicCommand();

}  // namespace numora::calc
