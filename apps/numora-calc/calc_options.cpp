/*
 * Turns the argument list into one CalcOptions value, and builds the --help text from the same
 * option declarations that drive the parser. ParseOptions declares its own options and those of
 * the tools, parses, answers help and version, copies the values out, and then checks that the
 * options given fit the chosen mode and that at most one tool is asked for. A failed check ends
 * the work at once with a CalcOptions whose action is UsageError, so the caller has to look at
 * action before the other fields. The checks compare pointers into the declarations and the tools'
 * option lists, so both have to stay in place until the checks are done.
 */
#include "calc_options.h"

#include <QCommandLineOption>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <map>

namespace numora::calc {

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
    // from_chars accepts no sign and no blanks, but it would stop at the first
    // non-digit: the whole text has to be consumed.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Both tests are needed: "4294967296" is all digits but overflows, which shows in ec, while
    // "12x" converts to 12 without an error and shows in end, which stops at the x. Leading zeros
    // pass, so "007" is 7.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {

// toStdString encodes as UTF-8, whatever the local encoding the arguments arrived in.
std::string Utf8(const QString& text) { return text.toStdString(); }

QCommandLineOption Flag(const QStringList& names, const char* description) {
    // Without a value name QCommandLineParser treats the option as a switch that takes no value.
    return QCommandLineOption(names, QString::fromUtf8(description));
}

QCommandLineOption Valued(const QStringList& names, const char* valueName, const char* description) {
    // The value name does two jobs: a non-empty one makes the parser demand a value, and
    // AppendOption prints it after the names.
    return QCommandLineOption(names, QString::fromUtf8(description), QString::fromUtf8(valueName));
}

// The options of each mode and the ones both share, in the order --help lists them.
struct Declarations {
    QCommandLineOption workspaceFile = Valued({"w"}, "FILE", "load the workspace FILE first; without EXPR evaluate its expressions");
    QCommandLineOption definitions = Valued({"D"}, "TEXT", "replace the definitions by TEXT");
    QCommandLineOption constant = Valued({"c"}, "CONSTANT",
                                         "add or replace the constant 'NAME = EXPR // DESCRIPTION' (repeatable, after -w and -D)");
    // Works in both modes, so it is in neither of the two lists below, and HelpText prints it
    // under each mode. That is why the description has a line for each.
    QCommandLineOption currency = Flag({"currency"},
                                       "workspace: Format mode Currency, results as currency, others \"Not Currency\";\n"
                                       "engine: number literals are currency values (four fixed decimals)");
    QCommandLineOption noErrorMessage = Flag({"no-error-message"}, "a failed evaluation shows \"ERROR\" instead of its message");
    QCommandLineOption engine = Flag({"engine"},
                                     "engine mode with the date/time engine: the expression engine with the\n"
                                     "calendar, clock, financial, statistical and Bessel functions");
    // Selects engine mode by itself. Given together with --engine it wins, because the choice of
    // engine depends on this option alone.
    QCommandLineOption plain = Flag({"plain"}, "engine mode with the expression engine alone, without those functions");
    QCommandLineOption implicit = Flag({"implicit"}, "blanks between two operands multiply: \"2 x\" is 2*x");
    QCommandLineOption seed = Valued({"seed"}, "N", "start the random generator at N (0 to 4294967295)");
    QCommandLineOption derive = Valued({"derive"}, "VAR", "print the derivative of each EXPR with respect to VAR instead of its values");
    QCommandLineOption mathematica = Flag({"mathematica"}, "with --derive: print the derivative in Mathematica 4.1 notation");
    QCommandLineOption noJit = Flag({"no-jit"}, "evaluate in the interpreter alone, without machine code\n"
                                                "(the same as NUMORA_NO_JIT=1; for bug reports)");
    QCommandLineOption help = Flag({"h", "help"}, "print this help and exit");
    QCommandLineOption version = Flag({"version"}, "print the version and exit");

    // These point into this very object, so a list is good only while its Declarations lives and
    // is not to be kept past it. A new option that belongs to one mode has to be entered in the
    // matching list, or the other mode accepts it without a word.
    std::vector<const QCommandLineOption*> WorkspaceOnly() const { return {&workspaceFile, &definitions, &constant, &noErrorMessage}; }
    std::vector<const QCommandLineOption*> EngineOnly() const { return {&implicit, &seed, &derive, &mathematica}; }
};

// The message for an option given without its value, as numora-calc has always said it.
std::string MissingValueMessage(const QString& option) {
    // The keys carry their dashes because the name is cut out of the parser's error text, which
    // quotes the option with them.
    static const std::map<QString, std::string> kMessages = {
        {"-w", "-w needs a workspace file"},       {"-D", "-D needs the definitions text"},
        {"-c", "-c needs 'NAME = EXPR // DESCRIPTION'"}, {"--seed", "--seed needs a value"},
        {"--derive", "--derive needs a variable name"},
    };
    const auto found = kMessages.find(option);
    if (found != kMessages.end()) return found->second;
    // Tool options end up here, so a bare --cnv gives "--cnv needs a value".
    return Utf8(option) + " needs a value";
}

// One character gets one dash and longer names get two: "w" becomes "-w", "seed" becomes "--seed".
std::string DashedName(const QString& name) { return Utf8((name.size() == 1 ? "-" : "--") + name); }

// The option `name` as the user wrote it ("-2^2" rather than "--2^2").
std::string AsWritten(const QStringList& arguments, const QString& name) {
    // The parser reports an unknown name without its dashes, so the spelling is recovered by
    // searching the arguments, with one dash first and then with two.
    for (const QString& dashes : {QStringLiteral("-"), QStringLiteral("--")}) {
        const QString written = dashes + name;
        for (const QString& argument : arguments) {
            // The second test finds an option with an attached value: for the name "x" the
            // argument "-x=1" matches, and "-x" is returned without the value.
            if (argument == written || argument.startsWith(written + '=')) return Utf8(written);
        }
    }
    return DashedName(name);
}

// Fills in the action and the message only; the other fields keep their defaults, so parser is
// null in the result.
CalcOptions UsageError(std::string message) {
    CalcOptions options;
    options.action = CalcOptions::Action::UsageError;
    options.error = "numora-calc: " + std::move(message);
    return options;
}

CalcOptions SeedError(std::string_view value) {
    return UsageError("--seed needs a whole number from 0 to 4294967295, not '" + std::string(value) + "'");
}

// "  -w FILE        description", the description's lines aligned.
void AppendOption(std::string& text, const QCommandLineOption& option) {
    std::string names;
    for (const QString& name : option.names()) {
        if (!names.empty()) names += ", ";
        names += DashedName(name);
    }
    if (!option.valueName().isEmpty()) names += " " + Utf8(option.valueName());
    // Descriptions start after 22 characters, the two leading blanks included.
    constexpr std::size_t kColumn = 22;
    std::string line = "  " + names;
    const QStringList description = option.description().split('\n');
    for (qsizetype i = 0; i < description.size(); ++i) {
        if (i == 0) {
            // At least two blanks separate names and description. "  -w FILE" has 9 characters and
            // gets 13 blanks; "  --no-error-message" has 20 and gets 2. From 21 characters on, the
            // description moves to a line of its own, indented by 22.
            line += line.size() + 1 < kColumn ? std::string(kColumn - line.size(), ' ') : std::string("\n") + std::string(kColumn, ' ');
        } else {
            // The first line is already in the text, so the names are dropped here and further
            // description lines get the indent alone.
            line = std::string(kColumn, ' ');
        }
        text += line + Utf8(description[i]) + "\n";
    }
}

std::string HelpText(const Declarations& d, const std::vector<std::unique_ptr<ToolCommand>>& tools) {
    std::string text =
        "Usage: numora-calc [-w FILE] [-D TEXT] [--currency] [--no-error-message] [--] [EXPR ...]\n"
        "       numora-calc (--engine | --plain) [--currency] [--implicit] [--seed N]\n"
        "                   [--derive VAR [--mathematica]] [--] [EXPR ...]\n"
        "       numora-calc [-w FILE] [-D TEXT] [-c CONSTANT]... TOOL-OPTION ... [--] [OPERAND ...]\n"
        "\n"
        "Workspace mode (the default) evaluates as the calculator's window does: the\n"
        "definitions (default: f(x)~Sin(x), Fact(n), y=1/3), the constants and the\n"
        "function variable x apply, and each EXPR is the whole expressions pane. It prints\n"
        "the results pane: one line per result, or the one message that replaced them.\n"
        "Message boxes of the window (loading, constants, refusals) go to standard error.\n";
    // The order of this list is the order on the screen. An option added to Declarations shows up
    // in the help only once it is entered here, in the engine list or in the closing lines.
    for (const QCommandLineOption* o : {&d.workspaceFile, &d.definitions, &d.constant, &d.currency, &d.noErrorMessage}) {
        AppendOption(text, *o);
    }
    text +=
        "Without EXPR and FILE each line of standard input is the expressions pane (with\n"
        "a \"> \" prompt on a terminal), and these commands work:\n"
        "  :def TEXT                          replace the definitions\n"
        "  :const NAME = EXPR // DESCRIPTION  add or replace a constant\n"
        "  :save FILE, :open FILE             write or read a workspace file\n"
        "  :help                              list the shortcuts and functions\n"
        "Exit status: 0 when every evaluation showed results, 1 when a message was shown\n"
        "instead (or a file could not be loaded), 2 for a usage error.\n";
    // Delays the heading until a tool really has an option to show, so without tools the help has
    // no empty section.
    bool anyTool = false;
    for (const auto& tool : tools) {
        for (const QCommandLineOption& option : tool->Options()) {
            if (!anyTool) {
                text +=
                    "\n"
                    "Tools (workspace mode; the workspace options apply first). A tool prints what its\n"
                    "window shows; its operands follow the options (put -- before one that starts\n"
                    "with \"-\"). Exit status: 0 a result, 1 a message instead, 2 a usage error.\n";
                anyTool = true;
            }
            // An option shared with engine mode, such as --seed, is printed here with the tool's
            // description and again below with the engine's.
            AppendOption(text, option);
        }
    }
    text +=
        "\n"
        "Engine mode evaluates each EXPR (one or more comma-separated expressions) on its\n"
        "own and prints each result on its own line. Without EXPR, reads one text per line\n"
        "from standard input.\n"
        "\n";
    for (const QCommandLineOption* o : {&d.engine, &d.plain, &d.currency, &d.implicit, &d.seed, &d.derive, &d.mathematica}) {
        AppendOption(text, *o);
    }
    // "--" is handled by the parser itself and has no declaration, so its line is written out with
    // blanks that match kColumn.
    text += "  --                  end of options; needed before an EXPR that starts with \"-\"\n";
    AppendOption(text, d.noJit);
    AppendOption(text, d.help);
    AppendOption(text, d.version);
    text +=
        "\n"
        "Options come before the first EXPR. In engine mode a text that fails prints one line\n"
        "  error <ErrorCode> <MathExceptionKind>: <ErrorText>\n"
        "and the next text is evaluated.\n"
        "Exit status: 0 when every text succeeded, 1 when any failed, 2 for a usage error.\n";
    return text;
}

}  // namespace

CalcOptions ParseOptions(std::span<const char* const> args, const std::vector<std::unique_ptr<ToolCommand>>& tools) {
    const Declarations d;
    auto parser = std::make_shared<QCommandLineParser>();
    // A single dash before a word introduces one long name: "-currency" means --currency, and
    // "-2^2" is one unknown option rather than a group of letters. A value therefore cannot be
    // glued to a short option: "-wFILE" would be read as an option named wFILE.
    parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Everything after the first EXPR is an operand, so in "1 -2" the second text is an expression
    // and not an unknown option.
    parser->setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    QStringList declared;
    // An option missing from this list is unknown to the parser, even if Declarations holds it and
    // the help prints it.
    for (const QCommandLineOption* o : {&d.workspaceFile, &d.definitions, &d.constant, &d.currency, &d.noErrorMessage,
                                        &d.engine, &d.plain, &d.implicit, &d.seed, &d.derive, &d.mathematica, &d.noJit,
                                        &d.help, &d.version}) {
        parser->addOption(*o);
        declared << o->names();
    }
    // Options() returns a new list on each call, so the lists are kept here: workspaceOnly will
    // hold pointers into them. Entry i belongs to tools[i].
    std::vector<QList<QCommandLineOption>> toolOptions;
    for (const auto& tool : tools) {
        toolOptions.push_back(tool->Options());
        // A tool may share an engine option (--seed): it is parsed once.
        for (const QCommandLineOption& option : toolOptions.back()) {
            // The parser refuses a second option with a name it already has, so a shared one is
            // left to the engine's declaration. The value can still be read by name.
            if (!declared.contains(option.names().front())) parser->addOption(option);
        }
    }

    // QCommandLineParser wants the program name first.
    QStringList arguments{QStringLiteral("numora-calc")};
    for (const char* arg : args) arguments << QString::fromLocal8Bit(arg);
    // A lone "-" is not an option; it goes to the engine like any other text.
    if (!parser->parse(arguments)) {
        // Unknown options are reported before a missing value, and only the first of them is
        // named.
        const QStringList unknown = parser->unknownOptionNames();
        if (!unknown.isEmpty()) {
            return UsageError("unknown option '" + AsWritten(arguments, unknown.front()) +
                              "' (put -- before an expression that starts with '-'; see --help)");
        }
        const QString error = parser->errorText();
        const qsizetype quote = error.indexOf('\'');
        if (error.startsWith(QStringLiteral("Missing value after")) && quote >= 0) {
            // Takes what stands between the first and the last quote. In "Missing value after
            // '-w'." these are at 20 and 23, so two characters from 21 on give "-w".
            return UsageError(MissingValueMessage(error.mid(quote + 1, error.lastIndexOf('\'') - quote - 1)));
        }
        // Other complaints, such as a value attached to a switch, go out in the parser's own
        // words.
        return UsageError(Utf8(error));
    }

    CalcOptions options;
    // Help, and then version, come before the checks of values and modes, so "--help --seed abc"
    // still prints the help. Neither result carries the parser.
    if (parser->isSet(d.help)) {
        options.action = CalcOptions::Action::Help;
        options.help = HelpText(d, tools);
        return options;
    }
    if (parser->isSet(d.version)) {
        options.action = CalcOptions::Action::Version;
        return options;
    }

    if (parser->isSet(d.engine) || parser->isSet(d.plain)) options.mode = CalcOptions::Mode::Engine;
    options.plainEngine = parser->isSet(d.plain);
    options.currencyMode = parser->isSet(d.currency);
    options.implicitMultiplication = parser->isSet(d.implicit);
    options.mathematica = parser->isSet(d.mathematica);
    options.errorMessages = !parser->isSet(d.noErrorMessage);
    options.nativeCode = !parser->isSet(d.noJit);
    if (parser->isSet(d.seed)) {
        // The last of several seeds counts and only that one is checked: "--seed x --seed 5"
        // starts at 5.
        const std::string value = Utf8(parser->values(d.seed).back());
        options.seed = ParseSeed(value);
        if (!options.seed) return SeedError(value);
    }
    if (parser->isSet(d.derive)) options.deriveVariable = Utf8(parser->values(d.derive).back());
    if (parser->isSet(d.workspaceFile)) options.workspaceFile = Utf8(parser->values(d.workspaceFile).back());
    // The optional tells an absent -D from an empty one: with -D "" the definitions are set, to an
    // empty text.
    if (parser->isSet(d.definitions)) options.definitions = Utf8(parser->values(d.definitions).back());
    // Unlike the options above, each occurrence is kept, in the order given.
    for (const QString& constant : parser->values(d.constant)) options.constants.push_back(Utf8(constant));

    // The first option of each mode's own, in command-line order, to name in a usage error.
    const QStringList given = parser->optionNames();
    // The outer loop runs over the command line and not over the group, so "--seed 3 --implicit"
    // names --seed although EngineOnly lists --implicit first.
    const auto firstOf = [&given](const std::vector<const QCommandLineOption*>& group) -> std::optional<std::string> {
        for (const QString& name : given) {
            for (const QCommandLineOption* o : group) {
                if (o->names().contains(name)) return DashedName(o->names().back());
            }
        }
        return std::nullopt;
    };
    // An option that engine mode and a tool both declare (--seed) is the
    // tool's in workspace mode when the tool is asked for, and the engine's
    // in engine mode.
    const auto sameNames = [](const QCommandLineOption& a, const QCommandLineOption& b) { return a.names() == b.names(); };
    std::vector<const QCommandLineOption*> engineOnly;
    for (const QCommandLineOption* o : d.EngineOnly()) {
        bool claimed = false;
        for (std::size_t i = 0; i < tools.size(); ++i) {
            // Only a requested tool can claim an option. With --seed and no such tool, the option
            // stays in engineOnly and workspace mode refuses it.
            if (!tools[i]->Requested(*parser)) continue;
            for (const QCommandLineOption& option : toolOptions[i]) claimed = claimed || sameNames(option, *o);
        }
        if (!claimed) engineOnly.push_back(o);
    }
    std::vector<const QCommandLineOption*> workspaceOnly = d.WorkspaceOnly();
    for (const auto& group : toolOptions) {
        for (const QCommandLineOption& option : group) {
            bool shared = false;
            for (const QCommandLineOption* o : d.EngineOnly()) shared = shared || sameNames(option, *o);
            // Options of all tools are entered, requested or not, so engine mode refuses each of
            // them. Shared ones stay out, or --engine --seed 3 would be refused. From here on
            // toolOptions must not change, as the pointers lead into it.
            if (!shared) workspaceOnly.push_back(&option);
        }
    }

    // Stands before the mode check, so a lone --mathematica is told about --derive first and not
    // about --engine.
    if (options.mathematica && !options.deriveVariable) return UsageError("--mathematica needs --derive VAR");
    if (options.mode == CalcOptions::Mode::Workspace) {
        if (const auto engineOption = firstOf(engineOnly)) return UsageError(*engineOption + " works only in engine mode: add --engine");
    } else if (const auto onlyWorkspace = firstOf(workspaceOnly)) {
        return UsageError(*onlyWorkspace + " works only in workspace mode, not with --engine or --plain");
    }

    for (std::size_t i = 0; i < tools.size(); ++i) {
        if (!tools[i]->Requested(*parser)) continue;
        // Requested decides what counts as a tool: options that merely prepare the workspace, such
        // as --cnv, can accompany another tool.
        if (options.tool) return UsageError("one tool at a time: see --help");
        options.tool = i;
    }
    for (const QString& text : parser->positionalArguments()) options.expressions.push_back(Utf8(text));
    // Comes last because the local pointer is null after the move. The tools later read their
    // values by name from this parser, which holds its own copies of the declarations.
    options.parser = std::move(parser);
    return options;
}

}  // namespace numora::calc
