#pragma once
// Command-line options of numora-calc.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numora::calc {

struct CalcOptions {
    enum class Action { Evaluate, Help, Version, UsageError };
    // Workspace: a workspace session evaluates as the calculator's window does
    // (the default). Engine: each text goes straight to one engine.
    enum class Mode { Workspace, Engine };

    Action action = Action::Evaluate;
    Mode mode = Mode::Workspace;
    // Engine mode with the base expression engine, without the date/time engine's functions.
    bool plainEngine = false;
    bool currencyMode = false;
    bool implicitMultiplication = false;
    std::optional<std::uint32_t> seed;
    // With a variable: print each text's derivative instead of its values.
    std::optional<std::string> deriveVariable;
    // With deriveVariable: the derivative in Mathematica 4.1 notation.
    bool mathematica = false;
    // Workspace mode: -w FILE, -D TEXT, --no-error-message.
    std::optional<std::string> workspaceFile;
    std::optional<std::string> definitions;
    bool errorMessages = true;
    // Empty: read texts from standard input (or, in workspace mode with -w,
    // evaluate the file's expressions).
    std::vector<std::string> expressions;
    // One line, for Action::UsageError.
    std::string error;
};

// Options come first; "--" or the first argument that is not an option ends them,
// so later arguments are expressions even when they start with "-".
// `args` excludes the program name.
CalcOptions ParseOptions(std::span<const char* const> args);

// An unsigned 32-bit decimal number: digits only, no sign, no blanks.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

// The text of --help.
std::string UsageText();

}  // namespace numora::calc
