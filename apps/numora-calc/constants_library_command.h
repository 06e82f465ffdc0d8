#pragma once
// numora-calc's constants library options: --con-default FILE, --con FILE,
// --con-list and --add-const CATEGORY/NAME.

#include <memory>

#include "tool_command.h"

namespace numora::calc {

std::unique_ptr<ToolCommand> MakeConstantsLibraryCommand();

}  // namespace numora::calc
