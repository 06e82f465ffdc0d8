#pragma once
// Numerical integration of a function of the workspace's function variable
// between two limits, with the user's definitions and constants. The tool's
// date/time engine has the date/time, financial, statistical and Bessel
// functions but not the workspace's host functions.

#include <string>
#include <string_view>

#include "engine/datetime/datetime_engine.h"

namespace numora::workspace {
class WorkspaceSession;
}

namespace numora::tools {

// What the window shows after "&Integrate".
struct IntegrationDisplay {
    enum class Outcome {
        Result,   // `result` holds the integral
        Message,  // `result` holds a message
        Refused,  // the session showed a message box; nothing was integrated
    };
    Outcome outcome = Outcome::Refused;
    std::string fromLabel;
    std::string toLabel;
    std::string result;
};

class NumericalIntegration {
public:
    explicit NumericalIntegration(workspace::WorkspaceSession& session);
    NumericalIntegration(const NumericalIntegration&) = delete;
    NumericalIntegration& operator=(const NumericalIntegration&) = delete;

    // The function field's text and the two limit fields' texts.
    IntegrationDisplay Integrate(std::string_view functionField, std::string_view fromText, std::string_view toText);

    TKestroDateTimeEval& Engine() { return engine_; }

private:
    // Parses and evaluates one limit; false with the result box set when it fails.
    bool ReadLimit(std::string_view text, std::string_view prefix, std::string& label, double& value);
    // Parses the function for integration; false with the result box set when it fails.
    bool ParseFunction(const std::string& text);
    // The value, or the accuracy message with the best estimate; `converged` says which.
    std::string IntegrateParsed(double from, double to, bool& converged);

    workspace::WorkspaceSession& session_;
    TKestroDateTimeEval engine_;
    std::string box_;  // the "Result:" box, written by the engine's handlers too
};

}  // namespace numora::tools
