#pragma once
// Rewrites an engine-syntax text in Mathematica 4.1 input notation.

#include <string>
#include <string_view>
#include <vector>

namespace numora {

struct MathematicaContext {
    std::string derivativeVariable;
    struct Host { std::string name; int argCount; };
    std::vector<Host> hostFunctions;           // as registered
    std::vector<std::string> runTimeFunctions;  // as defined
    int expressionCount = 1;
};

std::string WriteMathematica(std::string_view source, const MathematicaContext& context);

}  // namespace numora
