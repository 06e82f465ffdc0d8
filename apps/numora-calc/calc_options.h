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

    Action action = Action::Evaluate;
    // The base expression engine, without the date/time engine's functions.
    bool plainEngine = false;
    bool currencyMode = false;
    bool implicitMultiplication = false;
    std::optional<std::uint32_t> seed;
    // With a variable: print each text's derivative instead of its values.
    std::optional<std::string> deriveVariable;
    // With deriveVariable: the derivative in Mathematica 4.1 notation.
    bool mathematica = false;
    // Empty: read texts from standard input.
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
