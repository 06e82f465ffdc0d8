#pragma once
// The function table's command (--table).

#include <memory>

#include "tool_command.h"

namespace numora::calc {

std::unique_ptr<ToolCommand> MakeTableCommand();

}  // namespace numora::calc
