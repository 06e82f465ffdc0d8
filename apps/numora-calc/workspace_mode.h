#pragma once
// numora-calc's workspace mode: a workspace session, as the calculator's
// window holds it, driven from the command line or line by line.

#include <iosfwd>

#include "calc_options.h"
#include "prompt_lines.h"

namespace numora::calc {

// Runs the workspace mode with `options`: loads -w FILE, applies -D TEXT and
// each -c CONSTANT, lets every tool prepare, then runs the tool asked for or evaluates each EXPR, the file's expressions, or the lines of `in`
// (prompting and editing as `prompt` says). Results panes go to `out`,
// message boxes to `err`. Returns the exit status: 0 when every evaluation
// showed results, 1 when a message was shown instead or a file failed to load.
int RunWorkspaceMode(const CalcOptions& options, const std::vector<std::unique_ptr<ToolCommand>>& tools,
                     std::istream& in, std::ostream& out, std::ostream& err, PromptKind prompt);

}  // namespace numora::calc
