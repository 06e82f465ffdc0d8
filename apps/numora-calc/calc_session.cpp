#include "calc_session.h"

#include "prompt_lines.h"

#include <istream>
#include <ostream>
#include <string>

#include "engine/datetime/datetime_engine.h"
#include "engine/value_text.h"
#include "statistics/statistical_host_functions.h"

namespace numora::calc {

namespace {

std::unique_ptr<TKestroComplexEval> MakeEngine(bool plain) {
    if (plain) return std::make_unique<TKestroComplexEval>();
    // The statistical and special functions follow the date/time functions, as in the workspace.
    return std::make_unique<TKestroDateTimeEval>(stats::StatisticalHostFunctions());
}

}  // namespace

CalcSession::CalcSession(const CalcOptions& options)
    : engine_(MakeEngine(options.plainEngine)), deriveVariable_(options.deriveVariable),
      mathematica_(options.mathematica) {
    // Set once: setting CurrencyMode discards the program, and each text is parsed anew anyway.
    engine_->SetCurrencyMode(options.currencyMode);
    engine_->SetImplicitMultiplication(options.implicitMultiplication);
    if (options.seed) engine_->SetRandomSeed(*options.seed);
}

bool CalcSession::Evaluate(std::string_view text, std::ostream& out) {
    if (deriveVariable_) return WriteDerivative(text, out);
    // HasError, not the return values, is what tells success.
    engine_->VerifySyntaxSemantics(text);
    if (engine_->HasError()) {
        WriteError(out);
        return false;
    }
    const std::vector<EvalValue*>* results = engine_->DoVectorOfMathExpressions();
    if (results == nullptr || engine_->HasError()) {
        WriteError(out);
        return false;
    }
    for (const EvalValue* cell : *results) out << ValueToText(*cell) << '\n';
    return true;
}

bool CalcSession::WriteDerivative(std::string_view text, std::ostream& out) {
    std::string derivative;
    if (engine_->VerifySyntaxSemanticsAndDerivation(text, "", true, *deriveVariable_))
        engine_->GetDerivative(mathematica_, derivative);
    if (engine_->HasError()) {
        WriteError(out);
        return false;
    }
    out << derivative << '\n';
    return true;
}

void CalcSession::WriteError(std::ostream& out) const {
    // The text quotes the user's input, which may hold line breaks when it came
    // from an argument; scripts rely on exactly one line per failure.
    std::string text = engine_->ErrorText();
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    out << "error " << engine_->ErrorCode() << ' ' << engine_->MathExceptionKind() << ": " << text << '\n';
}

bool EvaluateLines(CalcSession& session, std::istream& in, std::ostream& out, PromptKind prompt) {
    bool allGood = true;
    PromptLines lines(prompt, in, out, [&session] { return session.CompletionNames(); });
    while (const std::optional<std::string> line = lines.Next()) {
        allGood = session.Evaluate(*line, out) && allGood;
        // A program driving us through pipes waits for each answer before sending more.
        out.flush();
    }
    lines.Finish();
    return allGood;
}

std::vector<std::string> CalcSession::CompletionNames() const {
    std::vector<std::string> names = BuiltinNames();
    for (int i = 0; i < engine_->HostFunctionCount(); ++i) names.push_back(engine_->HostFunctionName(i));
    return names;
}

}  // namespace numora::calc
