#include "calc_options.h"

#include <charconv>

namespace numora::calc {

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
    // from_chars accepts no sign and no blanks, but it would stop at the first
    // non-digit: the whole text has to be consumed.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {

CalcOptions UsageError(std::string message) {
    CalcOptions options;
    options.action = CalcOptions::Action::UsageError;
    options.error = "numora-calc: " + std::move(message);
    return options;
}

CalcOptions SeedError(std::string_view value) {
    return UsageError("--seed needs a whole number from 0 to 4294967295, not '" + std::string(value) + "'");
}

}  // namespace

CalcOptions ParseOptions(std::span<const char* const> args) {
    CalcOptions options;
    // The first option of each mode's own, to name in a usage error.
    std::optional<std::string> engineOnly;
    std::optional<std::string> workspaceOnly;
    const auto noteEngineOnly = [&](std::string_view arg) {
        if (!engineOnly) engineOnly = std::string(arg);
    };
    const auto noteWorkspaceOnly = [&](std::string_view arg) {
        if (!workspaceOnly) workspaceOnly = std::string(arg);
    };
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        // A lone "-" is not an option; it goes to the engine like any other text.
        if (arg.size() < 2 || arg.front() != '-') break;

        if (arg == "--engine") {
            options.mode = CalcOptions::Mode::Engine;
        } else if (arg == "--plain") {
            options.mode = CalcOptions::Mode::Engine;
            options.plainEngine = true;
        } else if (arg == "--currency") {
            options.currencyMode = true;
        } else if (arg == "-w") {
            if (i + 1 >= args.size()) return UsageError("-w needs a workspace file");
            options.workspaceFile = std::string(args[++i]);
            noteWorkspaceOnly(arg);
        } else if (arg == "-D") {
            if (i + 1 >= args.size()) return UsageError("-D needs the definitions text");
            options.definitions = std::string(args[++i]);
            noteWorkspaceOnly(arg);
        } else if (arg == "--no-error-message") {
            options.errorMessages = false;
            noteWorkspaceOnly(arg);
        } else if (arg == "--implicit") {
            options.implicitMultiplication = true;
            noteEngineOnly(arg);
        } else if (arg == "--seed") {
            if (i + 1 >= args.size()) return UsageError("--seed needs a value");
            const std::string_view value = args[++i];
            options.seed = ParseSeed(value);
            if (!options.seed) return SeedError(value);
            noteEngineOnly("--seed");
        } else if (arg.starts_with("--seed=")) {
            const std::string_view value = arg.substr(7);
            options.seed = ParseSeed(value);
            if (!options.seed) return SeedError(value);
            noteEngineOnly("--seed");
        } else if (arg == "--derive") {
            if (i + 1 >= args.size()) return UsageError("--derive needs a variable name");
            options.deriveVariable = std::string(args[++i]);
            noteEngineOnly(arg);
        } else if (arg.starts_with("--derive=")) {
            options.deriveVariable = std::string(arg.substr(9));
            noteEngineOnly("--derive");
        } else if (arg == "--mathematica") {
            options.mathematica = true;
            noteEngineOnly(arg);
        } else if (arg == "--help" || arg == "-h") {
            options.action = CalcOptions::Action::Help;
            return options;
        } else if (arg == "--version") {
            options.action = CalcOptions::Action::Version;
            return options;
        } else {
            return UsageError("unknown option '" + std::string(arg) +
                              "' (put -- before an expression that starts with '-'; see --help)");
        }
    }
    if (options.mathematica && !options.deriveVariable) return UsageError("--mathematica needs --derive VAR");
    if (options.mode == CalcOptions::Mode::Workspace && engineOnly) {
        return UsageError(*engineOnly + " works only in engine mode: add --engine");
    }
    if (options.mode == CalcOptions::Mode::Engine && workspaceOnly) {
        return UsageError(*workspaceOnly + " works only in workspace mode, not with --engine or --plain");
    }
    for (; i < args.size(); ++i) options.expressions.emplace_back(args[i]);
    return options;
}

std::string UsageText() {
    return "Usage: numora-calc [-w FILE] [-D TEXT] [--currency] [--no-error-message] [--] [EXPR ...]\n"
           "       numora-calc (--engine | --plain) [--currency] [--implicit] [--seed N]\n"
           "                   [--derive VAR [--mathematica]] [--] [EXPR ...]\n"
           "\n"
           "Workspace mode (the default) evaluates as the calculator's window does: the\n"
           "definitions (default: f(x)~Sin(x), Fact(n), y=1/3), the constants and the\n"
           "function variable x apply, and each EXPR is the whole expressions pane. It prints\n"
           "the results pane: one line per result, or the one message that replaced them.\n"
           "Message boxes of the window (loading, constants, refusals) go to standard error.\n"
           "  -w FILE      load the workspace FILE first; without EXPR evaluate its expressions\n"
           "  -D TEXT      replace the definitions by TEXT\n"
           "  --currency   Format mode Currency: results as currency, others \"Not Currency\"\n"
           "  --no-error-message  a failed evaluation shows \"ERROR\" instead of its message\n"
           "Without EXPR and FILE each line of standard input is the expressions pane (with\n"
           "a \"> \" prompt on a terminal), and these commands work:\n"
           "  :def TEXT                          replace the definitions\n"
           "  :const NAME = EXPR // DESCRIPTION  add or replace a constant\n"
           "  :save FILE, :open FILE             write or read a workspace file\n"
           "  :help                              list the shortcuts and functions\n"
           "Exit status: 0 when every evaluation showed results, 1 when a message was shown\n"
           "instead (or a file could not be loaded), 2 for a usage error.\n"
           "\n"
           "Engine mode evaluates each EXPR (one or more comma-separated expressions) on its\n"
           "own and prints each result on its own line. Without EXPR, reads one text per line\n"
           "from standard input.\n"
           "\n"
           "  --engine     evaluate with the date/time engine: the expression engine with the\n"
           "               calendar, clock, financial, statistical and Bessel functions\n"
           "  --plain      evaluate with the expression engine alone, without those functions\n"
           "  --currency   number literals are currency values (four fixed decimals)\n"
           "  --implicit   blanks between two operands multiply: \"2 x\" is 2*x\n"
           "  --seed N     start the random generator at N (0 to 4294967295)\n"
           "  --derive VAR print the derivative of each EXPR with respect to VAR instead of\n"
           "               its values\n"
           "  --mathematica  with --derive: print the derivative in Mathematica 4.1 notation\n"
           "  --           end of options; needed before an EXPR that starts with \"-\"\n"
           "  -h, --help   print this help and exit\n"
           "  --version    print the version and exit\n"
           "\n"
           "Options come before the first EXPR. In engine mode a text that fails prints one line\n"
           "  error <ErrorCode> <MathExceptionKind>: <ErrorText>\n"
           "and the next text is evaluated.\n"
           "Exit status: 0 when every text succeeded, 1 when any failed, 2 for a usage error.\n";
}

}  // namespace numora::calc
