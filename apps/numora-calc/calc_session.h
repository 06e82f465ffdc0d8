#pragma once
// One engine that evaluates texts one after another and writes their result lines.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc_options.h"
#include "engine/kestro_complex_eval.h"
#include "prompt_lines.h"

namespace numora::calc {

class CalcSession {
public:
    explicit CalcSession(const CalcOptions& options);

    // Parses `text` afresh (nothing of the previous text survives but the random
    // generator's state), runs it and writes one line per result, or the single
    // error line. Returns false when the text failed.
    bool Evaluate(std::string_view text, std::ostream& out);

    // The names Tab completes at the prompt: built-in and host functions.
    std::vector<std::string> CompletionNames() const;

private:
    void WriteError(std::ostream& out) const;
    bool WriteDerivative(std::string_view text, std::ostream& out);

    // A date/time engine, or the base engine with --plain.
    std::unique_ptr<TKestroComplexEval> engine_;
    std::optional<std::string> deriveVariable_;
    bool mathematica_ = false;
};

// Evaluates lines of `in` until its end, prompting (and editing) as `prompt` says.
// Returns false when any line failed.
bool EvaluateLines(CalcSession& session, std::istream& in, std::ostream& out, PromptKind prompt);

}  // namespace numora::calc
