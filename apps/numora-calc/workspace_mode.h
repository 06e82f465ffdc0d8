#pragma once
// numora-calc's workspace mode: a workspace session, as the calculator's
// window holds it, driven from the command line or line by line.

#include <iosfwd>

#include "calc_options.h"

namespace numora::calc {

// Runs the workspace mode with `options`: loads -w FILE, applies -D TEXT,
// then evaluates each EXPR, the file's expressions, or the lines of `in`
// (prompting on `out` when `interactive`). Results panes go to `out`,
// message boxes to `err`. Returns the exit status: 0 when every evaluation
// showed results, 1 when a message was shown instead or a file failed to load.
int RunWorkspaceMode(const CalcOptions& options, std::istream& in, std::ostream& out, std::ostream& err,
                     bool interactive);

}  // namespace numora::calc
