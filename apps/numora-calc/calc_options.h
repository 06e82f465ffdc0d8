#pragma once
// Command-line options of numora-calc, declared once on QCommandLineParser:
// the same declarations parse the command line and make --help.

#include <QCommandLineParser>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tool_command.h"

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
    // --no-jit: every engine evaluates in the interpreter alone.
    bool nativeCode = true;
    // Workspace mode: -w FILE, -D TEXT, -c CONSTANT (in order), --no-error-message.
    std::optional<std::string> workspaceFile;
    std::optional<std::string> definitions;
    std::vector<std::string> constants;
    bool errorMessages = true;
    // Empty: read texts from standard input (or, in workspace mode with -w,
    // evaluate the file's expressions). For a tool, its operands.
    std::vector<std::string> expressions;
    // The tool asked for, an index into the tools given to ParseOptions.
    std::optional<std::size_t> tool;
    // The parsed command line, for the tools to read their options from.
    std::shared_ptr<const QCommandLineParser> parser;
    // One line, for Action::UsageError; the whole help for Action::Help.
    std::string error;
    std::string help;
};

// Options come first; "--" or the first argument that is not an option ends them,
// so later arguments are expressions (or a tool's operands) even when they start
// with "-". `args` excludes the program name. `tools` add their own options.
CalcOptions ParseOptions(std::span<const char* const> args, const std::vector<std::unique_ptr<ToolCommand>>& tools);

// An unsigned 32-bit decimal number: digits only, no sign, no blanks.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

}  // namespace numora::calc
