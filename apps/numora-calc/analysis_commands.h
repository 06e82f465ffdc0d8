#pragma once
// The analysis tools of the Functions menu on the command line: each prints
// what its window shows.

#include <memory>
#include <vector>

#include "tool_command.h"

namespace numora::calc {

// --differentiate VAR EXPR: the derivative memo's text.
std::unique_ptr<ToolCommand> MakeDifferentiateCommand();
// --equivalent [--seed N] [--counts] E1 E2: the verdict, and with --counts the samples behind it.
std::unique_ptr<ToolCommand> MakeEquivalentCommand();
// --integrate FUNC FROM TO: the From label, the To label and the result box.
std::unique_ptr<ToolCommand> MakeIntegrateCommand();

// The three, in the order of the Functions menu.
void AddAnalysisCommands(std::vector<std::unique_ptr<ToolCommand>>& tools);

}  // namespace numora::calc
