/*
 * Evaluates the typed expression with the engine and hands the resulting value to the conversion
 * session, which walks it from unit to unit. A stage that fails returns the outcome as filled so
 * far: the plain caption until a real value is known, then the caption with that number. The value
 * text is set only after a conversion that succeeded.
 */
#include "conversion/conversion_calculation.h"

#include <limits>

#include "common/ascii_text.h"
#include "conversion/conversion_messages.h"
#include "engine/value_text.h"
#include "workspace/host_function_messages.h"

namespace numora::conversion {
namespace {

std::string JoinedLines(std::string_view text) {
    std::string joined;
    // Lines are joined with nothing between them, so a number broken over two lines, "1" and "2",
    // reads as 12.
    for (const auto& line : common::SplitTextLines(text)) joined += line;
    return joined;
}

}  // namespace

Calculation Calculate(workspace::WorkspaceSession& workspace, TKestroComplexEval& engine,
                      ConversionSession& conversions, std::string_view expression, int category, int from, int to) {
    Calculation outcome;
    outcome.caption = kExpressionCaption;
    workspace.ClearResults();
    if (!workspace.PrepareToolEvaluation(EvalValue::Real(std::numeric_limits<double>::quiet_NaN()))) return outcome;
    conversions.Reporter().SetMessagePrefix({});
    if (!engine.VerifySyntaxSemantics(JoinedLines(expression), workspace.ExpressionInputs(), true)) return outcome;
    EvalValue value;
    engine.DoMathExpression(value);
    if (engine.HasError()) return outcome;
    // Tested after the evaluation, so an error in the expression is met before a missing category.
    if (category < 0) {
        conversions.ShowMessage(kEnterCategory);
        return outcome;
    }
    if (!value.IsReal() && !value.IsCurrency()) {
        // The caption shows a real number; anything else cannot be converted.
        conversions.ShowMessage(workspace::kIncorrectRealType);
        return outcome;
    }
    // Set ahead of the unit check, so the value shows even when no unit is chosen.
    outcome.caption = std::string(kExpressionValueCaption) + RealToText(AsDouble(value));
    if (from < 0 || to < 0) {
        conversions.ShowMessage(workspace::kNoConversionDefinition);
        return outcome;
    }
    outcome.run = conversions.ConvertSteps(category, from, to, value);
    if (outcome.run.ok) outcome.valueText = ValueToText(outcome.run.result);
    return outcome;
}

}  // namespace numora::conversion
