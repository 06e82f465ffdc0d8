/*
 * Turns an expression and a variable name into the text to show. The engine's handlers write a
 * failure message into shown_ and a fetched derivative replaces it, so one string carries either
 * result.
 */
#include "tools/differentiation.h"

#include "tools/tool_text.h"
#include "workspace/message_table.h"

namespace numora::tools {

Differentiation::Differentiation() {
    engine_.OnParseError = [this](TKestroComplexEval& e) {
        shown_ = workspace::ErrorMessage(workspace::ErrorHandler::Parse, e);
    };
    engine_.OnExecuteError = [this](TKestroComplexEval& e) {
        shown_ = workspace::ErrorMessage(workspace::ErrorHandler::Execute, e);
    };
}

std::string Differentiation::Differentiate(std::string_view expressionField, std::string_view variable) {
    shown_.clear();
    // Failure is assumed until GetDerivative has run without an error, so a rejected parse also
    // leaves Failed() true.
    failed_ = true;
    const std::string expression = ToolExpressionText(expressionField);
    if (engine_.VerifySyntaxSemanticsAndDerivation(expression, "", true, variable)) {
        std::string derivative;
        engine_.GetDerivative(false, derivative);
        if (!engine_.HasError()) {
            shown_ = std::move(derivative);
            failed_ = false;
        }
    }
    return shown_;
}

}  // namespace numora::tools
