#pragma once
// numora-calc's --cnv, --convert and --write-default-cnv.

#include <memory>

#include "tool_command.h"

namespace numora::calc {

std::unique_ptr<ToolCommand> MakeConversionCommand();

}  // namespace numora::calc
