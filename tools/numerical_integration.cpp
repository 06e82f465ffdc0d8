/*
 * Turns three text fields into an integral or a message. Integrate prepares the session, reads
 * both limits, parses the function and then lets the adaptive integrator call back into the engine
 * for each sample. One engine serves all of these steps and evaluates whatever it parsed last, so
 * the function must be parsed after the limits. Failures travel through box_: the engine's
 * handlers write the message there and the helpers put the name of the field in front.
 */
#include "tools/numerical_integration.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "engine/value_text.h"
#include "tools/adaptive_integration.h"
#include "tools/analysis_messages.h"
#include "tools/tool_text.h"
#include "workspace/message_table.h"
#include "workspace/session_messages.h"
#include "workspace/workspace_session.h"

namespace numora::tools {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kControlIntegrTolerance = 6;
constexpr std::int32_t kUserFunctionNotImplemented = -38;
constexpr std::int32_t kMoreThanOneExpression = -18;

// "Bk(" + the user functions + "," + text + ")": the text evaluated where the
// user's functions are defined.
std::string InUserFunctionBlock(const std::string& userFunctions, std::string_view text) {
    std::string block(workspace::kUserFunctionBlockOpen);
    block += userFunctions;
    block += ',';
    block += text;
    block += ')';
    return block;
}

}  // namespace

// The handlers replace box_ rather than add to it, so after a failed engine call it holds the
// latest message. They capture this, which is why the object must not be copied.
NumericalIntegration::NumericalIntegration(workspace::WorkspaceSession& session) : session_(session) {
    engine_.OnParseError = [this](TKestroComplexEval& e) {
        box_ = workspace::ErrorMessage(workspace::ErrorHandler::Parse, e);
    };
    engine_.OnExecuteError = [this](TKestroComplexEval& e) {
        box_ = workspace::ErrorMessage(workspace::ErrorHandler::Execute, e);
    };
}

// Changes label and value only on success, so after a failure the caller's plain label stays.
bool NumericalIntegration::ReadLimit(std::string_view text, std::string_view prefix, std::string& label,
                                     double& value) {
    // The bare text is tried first, without inputs; only if that fails is it parsed again with the
    // user's functions and the session's inputs. A first failure can leave its message in box_
    // although the second attempt succeeds, and Integrate later overwrites it with the outcome.
    const bool parsed = engine_.VerifySyntaxSemantics(text, "", false) ||
                        engine_.VerifySyntaxSemantics(InUserFunctionBlock(session_.UserFunctionText(), text),
                                                      session_.ExpressionInputs(), false);
    if (!parsed) {
        box_ = std::string(prefix) + box_;
        return false;
    }
    EvalValue result;
    engine_.DoMathExpression(result);
    if (engine_.HasError()) {
        box_ = std::string(prefix) + box_;
        return false;
    }
    // The rule steps between the limits: NaN, an infinity or a value that
    // is no real number (the function variable itself reads as NaN here)
    // would give a meaningless sum.
    if (result.kind != ValueKind::Real || !std::isfinite(result.real)) {
        box_ = std::string(prefix) + std::string(kLimitNotFinite);
        return false;
    }
    value = result.real;
    label = std::string(prefix) + RealToText(value);
    return true;
}

// The first parses only count expressions and choose the message. The last one leaves in the
// engine the expression that IntegrateParsed evaluates, so nothing may be parsed between the two.
bool NumericalIntegration::ParseFunction(const std::string& text) {
    const TUserVarArray& inputs = session_.ExpressionInputs();
    const std::string functionError = std::string(kFunctionPrefix);
    const std::string onlyOne = functionError + std::string(kOnlyOneFunction);
    bool parsed = engine_.VerifySyntaxSemantics(text, inputs, true);
    // Only this error code earns a second attempt with the user's functions in front; any other
    // parse error is reported as it stands.
    if (!parsed && engine_.ErrorCode() == kUserFunctionNotImplemented) {
        std::string withFunctions(workspace::kUserFunctionBlockOpen);
        withFunctions += session_.UserFunctionText();
        withFunctions += workspace::kUserFunctionBlockClose;
        withFunctions += text;
        parsed = engine_.VerifySyntaxSemantics(withFunctions, inputs, true);
    } else if (parsed && engine_.ExpressionCount() > 1) {
        box_ = onlyOne;
        return false;
    }
    if (!parsed) {
        box_ = functionError + box_;
        return false;
    }
    // Text that parsed directly was already refused at a count of 2. After the retry with the
    // user's functions a count of 2 still passes and 3 is refused.
    if (engine_.ExpressionCount() >= 3) {
        box_ = onlyOne;
        return false;
    }
    if (!engine_.VerifySyntaxSemantics(InUserFunctionBlock(session_.UserFunctionText(), text), inputs, false)) {
        box_ = functionError + box_;
        return false;
    }
    return true;
}

std::string NumericalIntegration::IntegrateParsed(double from, double to, bool& converged) {
    // The function variable is the first of the expression inputs, so the
    // engine's first variable, and shares its cell with the workspace.
    EvalValue* variable = (*engine_.Vars())[0].Value;
    // Writing x through the pointer changes the cell the parsed expression reads, so no new parse
    // is needed per sample. An evaluation error at one point comes back as an empty value, which
    // leaves the decision to the integrator; a second expression or a result that is not real ends
    // the whole run by an exception caught in Integrate.
    const Integrand f = [this, variable](double x) -> std::optional<double> {
        *variable = EvalValue::Real(x);
        EvalValue value;
        engine_.DoMathExpression(value);
        if (engine_.HasError()) {
            if (engine_.ErrorCode() == kMoreThanOneExpression) throw IntegrationError(std::string(kRuleOnlyOneFunction));
            return std::nullopt;
        }
        if (value.kind != ValueKind::Real) throw IntegrationError(std::string(kInvalidDoubleType));
        return value.real;
    };
    const double eps = session_.ControlVariable(kControlIntegrTolerance);
    const IntegrationResult result = IntegrateAdaptive(f, from, to, eps);
    converged = result.converged;
    if (converged) return RealToText(result.value);
    std::string message = std::string(kNoConvergenceToAccuracy) + RealToText(eps);
    // A piece that never evaluated leaves nothing worth showing.
    if (result.diverging) {
        message += kSeemsToDiverge;
    } else if (std::isfinite(result.error)) {
        message += kBestEstimate;
        message += RealToText(result.value);
        message += kEstimatedError;
        message += RealToText(result.error);
    }
    return message;
}

// Each way out after the session has agreed resets the function variable to NaN, so the last
// sample point does not linger in the shared workspace cell.
IntegrationDisplay NumericalIntegration::Integrate(std::string_view functionField, std::string_view fromText,
                                                   std::string_view toText) {
    IntegrationDisplay display;
    display.fromLabel = std::string(kFromLabel);
    display.toLabel = std::string(kToLabel);
    box_.clear();
    // A refusal returns with the default outcome, Refused, and the plain labels.
    if (!session_.PrepareToolEvaluation(EvalValue::Real(kNaN))) return display;
    EvalValue* functionVariable = session_.ExpressionInputs().front().Value;

    // Message is assumed from here on; only a converged integral changes it to Result.
    display.outcome = IntegrationDisplay::Outcome::Message;
    double from = 0.0;
    double to = 0.0;
    // The chain stops at the first failure: with a bad lower limit the upper one is not read and
    // its label stays plain.
    if (ReadLimit(fromText, kFromPrefix, display.fromLabel, from) &&
        ReadLimit(toText, kToPrefix, display.toLabel, to) && ParseFunction(ToolExpressionText(functionField))) {
        try {
            bool converged = false;
            box_ = IntegrateParsed(from, to, converged);
            if (converged) display.outcome = IntegrationDisplay::Outcome::Result;
        } catch (const std::exception& e) {
            box_ = e.what();
        }
    }
    *functionVariable = EvalValue::Real(kNaN);
    display.result = box_;
    return display;
}

}  // namespace numora::tools
