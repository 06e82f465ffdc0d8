#pragma once
// The one message that replaces the results pane when an engine reports an
// error: built from the engine's ErrorCode, MathExceptionKind and ErrorText by
// the parse handler (`ParseErrorMesssage`) or the execute handler
// (`ExecuteErrorMesssage`). Only failures pay for text work.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/kestro_complex_eval.h"

namespace numora::workspace {

enum class ErrorHandler { Parse, Execute };

// The message for an error reported by an engine whose host functions are
// `hostFunctionCount` long and named by `hostFunctionName(index)`.
std::string ErrorMessage(ErrorHandler handler, std::int32_t code, std::int32_t kind, std::string_view errorText,
                         int hostFunctionCount, const std::function<std::string(int)>& hostFunctionName);

// The same, read from the engine that has just reported.
std::string ErrorMessage(ErrorHandler handler, const TKestroComplexEval& engine);

// " : " + everything after the first ":" of `errorText`, at most 256
// characters, in lower case; empty when there is no ":".
std::string ErrorDetail(std::string_view errorText);

// " : NONMATH", " : Overflow", ... for kinds 0..5; empty for any other kind.
std::string_view MathKindText(std::int32_t kind);

}  // namespace numora::workspace
