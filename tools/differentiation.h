#pragma once
// Symbolic differentiation of a typed expression with respect to a named
// variable. The tool's engine knows nothing of the workspace: every
// identifier that is not a function becomes a variable, and the user's
// definitions and constants are not available.

#include <string>
#include <string_view>

#include "engine/kestro_complex_eval.h"

namespace numora::tools {

class Differentiation {
public:
    Differentiation();
    Differentiation(const Differentiation&) = delete;
    Differentiation& operator=(const Differentiation&) = delete;

    // The text of the result memo for the expression field's text and the
    // variable field's text: the derivative in engine syntax ("nan" where no
    // derivative exists), or the workspace's message for the failure.
    std::string Differentiate(std::string_view expressionField, std::string_view variable);

    // True when the last Differentiate showed a message instead of a derivative.
    bool Failed() const { return failed_; }

    TKestroComplexEval& Engine() { return engine_; }

private:
    TKestroComplexEval engine_;
    std::string shown_;  // what the engine's handlers wrote
    bool failed_ = false;
};

}  // namespace numora::tools
