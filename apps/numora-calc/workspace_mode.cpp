#include "workspace_mode.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include <QStringList>

#include "common/ascii_text.h"
#include "constants/constants_list.h"
#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

namespace numora::calc {

namespace {

using workspace::EvaluationOutcome;
using workspace::WorkspaceSession;

// One line per message; a message quoting the user's text may hold line breaks.
void WriteLine(std::ostream& out, std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    out << line << '\n';
}

void WriteResults(const WorkspaceSession& session, std::ostream& out) {
    for (const std::string& line : session.ResultLines()) WriteLine(out, line);
}

bool FileExists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec) && !ec;
}

class Driver {
public:
    Driver(WorkspaceSession& session, constants::ConstantsList& constants, std::ostream& out, std::ostream& err)
        : session_(session), constants_(constants), out_(out), err_(err) {}

    // The expressions pane `text`, evaluated; true when results were shown.
    bool Evaluate(std::string text) {
        session_.SetExpressions(std::move(text));
        return EvaluateCurrent();
    }

    // A refused evaluation has said why on `err_` and evaluated nothing, so
    // it prints no results pane.
    bool EvaluateCurrent() {
        const EvaluationOutcome outcome = session_.EvaluateExpressions();
        if (outcome != EvaluationOutcome::Refused) WriteResults(session_, out_);
        return outcome == EvaluationOutcome::Results;
    }

    // Loads `file` as File > Open does; false (with a message) when it was not loaded.
    bool Open(const std::string& file) {
        if (!FileExists(file)) {
            WriteLine(err_, "numora-calc: " + file + ": no such workspace file");
            return false;
        }
        return session_.Open(file);
    }

    // Replaces the definitions and evaluates them; the definitions' message
    // (they failed) goes to `where`.
    bool Define(std::string text, std::ostream& where) {
        session_.SetDefinitions(std::move(text));
        session_.EvaluateDefinitions();
        return ReportDefinitions(where);
    }

    bool ReportDefinitions(std::ostream& where) {
        if (!session_.DefinitionsError()) return true;
        WriteResults(session_, where);
        return false;
    }

    // "NAME = EXPR // DESCRIPTION", as the constant editor adds or replaces it.
    bool Constant(std::string_view text) { return AddConstant(text); }

    // One line of the interactive mode: a command or the expressions pane.
    bool Line(std::string_view line) {
        if (line.empty() || line.front() != ':') return Evaluate(std::string(line));
        const std::size_t blank = line.find(' ');
        const std::string_view command = line.substr(0, blank);
        const std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        if (command == ":def") return Define(std::string(rest), out_);
        if (command == ":const") return AddConstant(rest);
        if (command == ":save") return Save(common::TrimBlanks(rest));
        if (command == ":open") return OpenAndShow(common::TrimBlanks(rest));
        if (command == ":help") {
            for (const std::string& help : session_.HelpLines()) out_ << help << '\n';
            return true;
        }
        WriteLine(err_, "numora-calc: unknown command '" + std::string(command) +
                            "' (commands: :def, :const, :save, :open, :help)");
        return false;
    }

private:
    // "NAME = EXPR // DESCRIPTION": replaces the constant NAME when the list
    // has it, otherwise adds it. As in the constant editor, a control
    // variable keeps its name, and a row keeps its description unless one is given.
    bool AddConstant(std::string_view text) {
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            WriteLine(err_, "numora-calc: :const needs NAME = EXPR [// DESCRIPTION]");
            return false;
        }
        std::string name(common::TrimBlanks(text.substr(0, equals)));
        std::string_view expression = text.substr(equals + 1);
        const int existing = constants_.FindRow(name);
        std::string description = existing != 0 ? constants_.Row(existing).description : std::string();
        if (const std::size_t slashes = expression.find("//"); slashes != std::string_view::npos) {
            description = common::TrimBlanks(expression.substr(slashes + 2));
            expression = expression.substr(0, slashes);
        }
        expression = common::TrimBlanks(expression);
        if (existing >= 1 && existing <= workspace::kControlVariableCount) name = constants_.Row(existing).name;
        const constants::ConstantChange change =
            constants_.AddConst(existing != 0 ? existing : constants_.RowCount(), name, expression, description);
        for (const std::string& message : change.messages) WriteLine(err_, message);
        // The editor's engine reports into the results pane; closing the editor empties it.
        session_.ClearResults();
        if (change.stored) constants_.Refresh();
        return change.stored;
    }

    bool Save(std::string_view file) {
        if (file.empty()) {
            WriteLine(err_, "numora-calc: :save needs a file name");
            return false;
        }
        if (session_.SaveAs(std::string(file))) return true;
        ReportDefinitions(out_);
        return false;
    }

    bool OpenAndShow(std::string_view file) {
        if (file.empty()) {
            WriteLine(err_, "numora-calc: :open needs a file name");
            return false;
        }
        if (!Open(std::string(file))) return false;
        WriteResults(session_, out_);
        return !session_.DefinitionsError();
    }

    WorkspaceSession& session_;
    constants::ConstantsList& constants_;
    std::ostream& out_;
    std::ostream& err_;
};

// Tab completes built-in, host and user function names, the definitions'
// variables and the constants.
std::vector<std::string> CompletionNames(WorkspaceSession& session, const constants::ConstantsList& constants) {
    std::vector<std::string> names = BuiltinNames();
    const TKestroComplexEval& expressions = session.ExpressionsEngine();
    for (int i = 0; i < expressions.HostFunctionCount(); ++i) names.push_back(expressions.HostFunctionName(i));
    const TKestroComplexEval& definitions = session.DefinitionsEngine();
    for (int i = 0; i < definitions.UserFunctionCount(); ++i) {
        const std::string text = definitions.UserFunctionText(i);
        names.push_back(text.substr(0, text.find('(')));
    }
    for (int i = 1; i <= definitions.VarCount(); ++i) names.push_back(definitions.VarName(i));
    for (int row = 1; row < constants.RowCount(); ++row) names.push_back(constants.Row(row).name);
    return names;
}

}  // namespace

int RunWorkspaceMode(const CalcOptions& options, const std::vector<std::unique_ptr<ToolCommand>>& tools,
                     std::istream& in, std::ostream& out, std::ostream& err, PromptKind prompt) {
    auto files = workspace::LocateCalculatorFiles();
    if (!files.ok()) {
        WriteLine(err, "numora-calc: " + files.error());
        return 1;
    }
    WorkspaceSession session(files.value(), [&err](std::string_view message) { WriteLine(err, message); });
    constants::ConstantsList constants(session);
    Driver driver(session, constants, out, err);

    session.SetFormat(options.currencyMode ? workspace::FormatMode::Currency : workspace::FormatMode::Scientific);
    session.SetErrorMessages(options.errorMessages);
    session.Show();

    if (options.workspaceFile) {
        if (!driver.Open(*options.workspaceFile)) return 1;
        if (!options.definitions) driver.ReportDefinitions(err);
    }
    if (options.definitions) driver.Define(*options.definitions, err);
    for (const std::string& constant : options.constants) {
        if (!driver.Constant(constant)) return 1;
    }

    QStringList operands;
    for (const std::string& text : options.expressions) operands << QString::fromStdString(text);
    ToolContext context{session, constants, *options.parser, operands, out, err};
    for (const auto& tool : tools) {
        if (const int status = tool->Prepare(context); status != 0) {
            out.flush();
            return status;
        }
    }
    if (options.tool) {
        const int status = tools[*options.tool]->Run(context);
        out.flush();
        return status;
    }

    bool allGood = true;
    if (!options.expressions.empty()) {
        for (const std::string& text : options.expressions) allGood = driver.Evaluate(text) && allGood;
    } else if (options.workspaceFile) {
        allGood = driver.EvaluateCurrent();
    } else {
        PromptLines lines(prompt, in, out, [&session, &constants] { return CompletionNames(session, constants); });
        while (const std::optional<std::string> line = lines.Next()) {
            allGood = driver.Line(*line) && allGood;
            // A program driving us through pipes waits for each answer before sending more.
            out.flush();
        }
        lines.Finish();
    }
    out.flush();
    return allGood ? 0 : 1;
}

}  // namespace numora::calc
