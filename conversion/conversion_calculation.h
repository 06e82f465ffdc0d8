#pragma once
// The converter's "&Calculate": the typed expression is evaluated against the
// workspace's definitions, then converted step by step along the chain.

#include <string>
#include <string_view>

#include "conversion/conversion_session.h"
#include "engine/kestro_complex_eval.h"
#include "workspace/workspace_session.h"

namespace numora::conversion {

struct Calculation {
    // The expression group's caption: "Expression:" or "Expression: " + value.
    std::string caption;
    // The value box; empty when a message was shown instead.
    std::string valueText;
    ConversionRun run;
};

// `engine` is the converter's own (created with the workspace's host
// functions, both events on the shared reporter). Ids from 0; -1 for none.
Calculation Calculate(workspace::WorkspaceSession& workspace, TKestroComplexEval& engine,
                      ConversionSession& conversions, std::string_view expression, int category, int from, int to);

}  // namespace numora::conversion
