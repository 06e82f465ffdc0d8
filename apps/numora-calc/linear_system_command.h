#pragma once
// numora-calc's linear systems solver: --solve FILE.sle, or --vars TEXT
// with --equations TEXT.

#include <memory>

#include "tool_command.h"

namespace numora::calc {

std::unique_ptr<ToolCommand> MakeLinearSystemCommand();

}  // namespace numora::calc
