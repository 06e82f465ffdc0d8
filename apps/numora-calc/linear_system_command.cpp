// Solves a system as the solver window's System Solve, Determinant and
// Inverse matrix would, one after another, printing their Results lines.

#include "linear_system_command.h"

#include <ostream>
#include <string>
#include <string_view>

#include "linsys/linear_system.h"
#include "linsys/system_file.h"

namespace numora::calc {

namespace {

// Option names are written without dashes, as QCommandLineOption takes them. Declaring, testing
// and reading an option all go through the same constant, so a renamed option stays consistent.
const QString kSolve = QStringLiteral("solve");
const QString kVars = QStringLiteral("vars");
const QString kEquations = QStringLiteral("equations");

// One line per message; a message quoting the user's text may hold line breaks.
void WriteLine(std::ostream& out, std::string_view text) {
    std::string line(text);
    // Each CR or LF becomes one blank, so the length is kept: "a\r\nb" prints as a, two blanks, b.
    // The only line end written is the one added after the loop.
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    out << line << '\n';
}

// Holds no state of its own: Run first settles where the two texts come from, a file or the
// command line, and then solves both cases through the same path.
class LinearSystemCommand final : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override {
        return {
            QCommandLineOption(kSolve,
                               QStringLiteral("Solve the linear system in FILE.sle: its solution, determinant and "
                                              "inverse matrix, as the solver window lists them."),
                               QStringLiteral("FILE.sle")),
            QCommandLineOption(kVars, QStringLiteral("The variables of a linear system to solve, comma-separated "
                                                     "(with --equations)."),
                               QStringLiteral("TEXT")),
            QCommandLineOption(kEquations,
                               QStringLiteral("The equations of that system, comma-separated, each equal to 0 "
                                              "(with --vars)."),
                               QStringLiteral("TEXT")),
        };
    }

    bool Requested(const QCommandLineParser& parser) const override {
        // One option of the pair is enough to claim the run, so that --vars alone reaches Run and
        // gets its usage message instead of being passed over.
        return parser.isSet(kSolve) || parser.isSet(kVars) || parser.isSet(kEquations);
    }

    int Run(ToolContext& context) override {
        const QCommandLineParser& parser = context.parser;
        // Checked before any file is read: a stray expression ends the run with status 2 and
        // nothing solved.
        if (!context.positional.isEmpty()) {
            WriteLine(context.err, "numora-calc: a linear system takes no expressions");
            return 2;
        }
        linsys::SystemTexts texts;
        if (parser.isSet(kSolve)) {
            if (parser.isSet(kVars) || parser.isSet(kEquations)) {
                WriteLine(context.err, "numora-calc: --solve takes a file, not --vars or --equations");
                return 2;
            }
            const linsys::SystemFileRead read = linsys::CitesteFisier(parser.value(kSolve).toStdString());
            // A file that was not loaded is status 1, a message instead of a result; status 2 is
            // kept for wrong combinations of options.
            if (read.result != linsys::SystemFileRead::Result::Loaded) {
                WriteLine(context.err, read.message);
                return 1;
            }
            texts = read.texts;
        } else {
            // Requested has let us in without --solve, so at least one of the pair is set here and
            // this test catches a missing partner.
            if (!parser.isSet(kVars) || !parser.isSet(kEquations)) {
                WriteLine(context.err, "numora-calc: --vars and --equations go together");
                return 2;
            }
            texts = {parser.value(kVars).toStdString(), parser.value(kEquations).toStdString()};
        }

        linsys::LinearSystem system(context.session);
        const linsys::FullSolveReport report = linsys::FullSolve(system, texts.variables, texts.equations);
        // The report's lines are printed whether or not the system was solved. The message goes to
        // the error stream separately, and the exit status follows the solved flag alone.
        for (const std::string& line : report.lines) WriteLine(context.out, line);
        if (!report.message.empty()) WriteLine(context.err, report.message);
        context.out.flush();
        return report.solved ? 0 : 1;
    }
};

}  // namespace

std::unique_ptr<ToolCommand> MakeLinearSystemCommand() { return std::make_unique<LinearSystemCommand>(); }

}  // namespace numora::calc
