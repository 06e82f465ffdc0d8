// --solve FILE.sle and --vars/--equations: the options as numora-calc parses
// them, run in a real workspace session; what is printed and the exit status.

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>
#include <sstream>
#include <string>
#include <vector>

#include "linear_system_command.h"
#include "linsys/linsys_messages.h"
#include "linsys/system_file.h"
#include "tests/session/session_fixture.h"

namespace numora::calc {
namespace {

using session_test::Lines;

// Runs the linear system command on equations typed as options or read from a file, and compares
// its status and printed lines. Each equation is an expression taken to equal zero, so x+2 y-5
// stands for x + 2y = 5. Run parses with a new parser each time but uses the fixture's session,
// which is how a control variable set by a test reaches the solver.
struct Printed {
    int status = -1;
    Lines out;
    Lines err;
};

// getline drops the line ends, and a final one adds no empty entry: "a\nb\n" gives two lines and
// an empty text gives none.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LinearSystemCommandTest : public session_test::SessionTest {
protected:
    std::unique_ptr<ToolCommand> command = MakeLinearSystemCommand();

    // Parses `arguments` with the command's options and runs it when requested.
    Printed Run(const QStringList& arguments) {
        QCommandLineParser parser;
        parser.addOptions(command->Options());
        EXPECT_TRUE(parser.parse(QStringList{"numora-calc"} + arguments)) << parser.errorText().toStdString();
        // The default result keeps status -1, which no exit status checked here uses, so "not
        // requested" stays distinct from a failure.
        if (!command->Requested(parser)) return {};
        const QStringList positional = parser.positionalArguments();
        std::ostringstream out, err;
        ToolContext context{session, constants, parser, positional, out, err};
        Printed printed;
        printed.status = command->Run(context);
        printed.out = SplitLines(out.str());
        printed.err = SplitLines(err.str());
        return printed;
    }
};

TEST_F(LinearSystemCommandTest, PrintsSolutionDeterminantAndInverse) {
    const Printed p = Run({"--vars", "x,y", "--equations", "x+2 y-5, 3 x+4 y-6"});
    // The determinant is 1*4 - 2*3 = -2.
    EXPECT_EQ(p.status, 0);
    // x + 2y = 5, 3x + 4y = 6: x = -4, y = 4.5; the inverse's columns (-2, 1.5) and (1, -0.5).
    EXPECT_EQ(p.out, (Lines{"Solution:", "x = -4", "y = 4.5", "Determinant = -2", "Inverse  matrix :",
                            "-2.00000000000000E+0   1.50000000000000E+0   ",
                            "1.00000000000000E+0   -5.00000000000000E-1   "}));
    EXPECT_EQ(p.err, Lines{});
}

TEST_F(LinearSystemCommandTest, SolvesASystemFileAsTyped) {
    const auto file = folder / "default.sle";
    // The file is written with the library's own writer, so the run below also covers reading that
    // format back.
    ASSERT_TRUE(linsys::ScrieFisier(file, {std::string(linsys::kDefaultVariables),
                                           std::string(linsys::kDefaultEquations)}).ok());
    const Printed fromFile = Run({"--solve", QString::fromStdString(file.string())});
    EXPECT_EQ(fromFile.status, 0);
    // Three unknowns make nine lines: the heading, three values, the determinant at index 4, the
    // inverse's heading and its three rows.
    ASSERT_EQ(fromFile.out.size(), 9u);
    EXPECT_EQ(fromFile.out[0], "Solution:");
    EXPECT_EQ(fromFile.out[4].rfind("Determinant = 1.767", 0), 0u) << fromFile.out[4];
    const Printed typed = Run({"--vars", QString::fromStdString(std::string(linsys::kDefaultVariables)), "--equations",
                               QString::fromStdString(std::string(linsys::kDefaultEquations))});
    // Both ways of giving the system must print exactly the same lines.
    EXPECT_EQ(fromFile.out, typed.out);
}

TEST_F(LinearSystemCommandTest, FailuresSayWhyAndExitOne) {
    struct Case {
        QStringList arguments;
        Lines out;
        Lines err;
    };
    numora::testing::WriteBytes(folder / "bad.sle", "{x}{x-1}{}");
    // x*y makes the first system nonlinear, which is found before solving. In the second, one
    // equation is twice the other, so the determinant is 1*2 - 1*2 = 0.
    const std::vector<Case> cases = {
        // Building failures are Results lines; the solver's refusals are message boxes.
        {{"--vars", "x,y", "--equations", "x*y-1, x+y"}, {"System of equations is not linear"}, {}},
        {{"--vars", "x,y", "--equations", "x+y-1, 2 x+2 y-2"}, {}, {"System is ill conditioned: Determinat is zero"}},
        {{"--solve", QString::fromStdString((folder / "bad.sle").string())}, {}, {(folder / "bad.sle").string() + ": Bad file format"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Printed p = Run(c.arguments);
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(p.out, c.out);
        EXPECT_EQ(p.err, c.err);
    }
    const Printed missing = Run({"--solve", QString::fromStdString((folder / "none.sle").string())});
    EXPECT_EQ(missing.status, 1);
    // Only the number of lines is fixed here, not the wording for a file that cannot be opened.
    EXPECT_EQ(missing.err.size(), 1u);
}

TEST_F(LinearSystemCommandTest, DetToleranceComesFromTheSession) {
    // The determinant of this system is 1*(-1) - 1*1 = -2. Its size, 2, is below the 3 set here,
    // so the solver refuses a system that has a solution, x = y = 1.
    session.SetControlVariable(5, 3);
    const Printed p = Run({"--vars", "x,y", "--equations", "x+y-2, x-y"});
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.err, Lines{"System is ill conditioned: Determinat is -2"});
}

TEST_F(LinearSystemCommandTest, UsageErrors) {
    // --vars and --equations need each other, cannot be combined with --solve, and leave no room
    // for a positional argument. Each misuse exits 2 with a single error line.
    for (const QStringList& arguments : {QStringList{"--vars", "x"}, QStringList{"--equations", "x-1"},
                                         QStringList{"--solve", "a.sle", "--vars", "x"},
                                         QStringList{"--vars", "x", "--equations", "x-1", "1+2"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Printed p = Run(arguments);
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.out, Lines{});
        EXPECT_EQ(p.err.size(), 1u);
    }
    EXPECT_EQ(Run({}).status, -1);  // not requested
}

}  // namespace
}  // namespace numora::calc
