// numora-calc's --sheet: the files become the sheets that Lagrange and
// CubicSpline read in the expressions evaluated afterwards; --sheet-sort K
// sorts sheet K as the window's Ordination does and prints its grid.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/session/session_fixture.h"
#include "tool_command.h"

namespace numora::calc {

// Tests how sheet files given on the command line reach Lagrange and CubicSpline, and how one
// sheet is sorted and printed. Prepare parses the arguments and loads the sheets into the session;
// expressions evaluated afterwards read them, and Run is needed only for sorting. The fixture
// keeps the parser and both streams between the two calls, so Prepare has to come first. The
// factory is declared outside the unnamed namespace because it must link to the definition
// elsewhere.
std::unique_ptr<ToolCommand> MakeInterpolationCommand();

namespace {

class InterpolationCommandTest : public session_test::SessionTest {
protected:
    // Parses `args` with the command's options and prepares it.
    int Prepare(ToolCommand& command, const QStringList& args) {
        parser.addOptions(command.Options());
        EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("numora-calc")} + args)) << parser.errorText().toStdString();
        const QStringList positional = parser.positionalArguments();
        ToolContext context{session, constants, parser, positional, out, err};
        return command.Prepare(context);
    }

    // Writing the same name again replaces the content, which the message cases rely on when they
    // reuse s.dat.
    QString File(const std::string& name, std::string_view content) {
        numora::testing::WriteBytes(folder / name, content);
        return QString::fromStdString((folder / name).string());
    }

    int Run(ToolCommand& command) {
        const QStringList positional = parser.positionalArguments();
        // The context is rebuilt around the same parser and streams, so Run sees the options that
        // Prepare parsed and appends to the same output.
        ToolContext context{session, constants, parser, positional, out, err};
        return command.Run(context);
    }

    QCommandLineParser parser;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(InterpolationCommandTest, SheetsServeTheExpressions) {
    const auto command = MakeInterpolationCommand();
    // The columns are row number, x and f(x). These points lie on x^2, so Lagrange at 1.5 gives
    // 2.25.
    const QString square = File("square.dat", "1  0  0\r\n2  1  1\r\n3  2  4\r\n");
    const QString wave = File("wave.dat", "1  0  0\r\n2  1  1\r\n3  2  0\r\n4  3  1\r\n");
    ASSERT_EQ(Prepare(*command, {"--sheet", square, "--sheet", wave}), 0) << err.str();
    EXPECT_FALSE(command->Requested(parser));
    // Only two sheets are loaded, so sheet 3 is out of range, and that one error replaces the
    // results of the whole list.
    EXPECT_EQ(Evaluate("Lagrange(1.5, 1), CubicSpline(0.5, 2), Lagrange(1, 3)"),
              (session_test::Lines{"Invalid value for LAGRANGE :  sheet number must be between 1 and 2 : NONMATH"}));
    // The spline value agrees with zero second derivatives at both ends: those at x = 1 and 2 are
    // then -4 and 4, which gives -0.25/3 + 2.5/3 = 0.75 at 0.5.
    EXPECT_EQ(Evaluate("Lagrange(1.5, 1), CubicSpline(0.5, 2)"), (session_test::Lines{"2.25", "0.75"}));
    // The session belongs to the fixture and outlives the local command, so the sheets are
    // detached while the command still exists.
    session.SetInterpolationSheets(nullptr);
}

TEST_F(InterpolationCommandTest, AnUnreadableFileIsAMessage) {
    const auto command = MakeInterpolationCommand();
    EXPECT_EQ(Prepare(*command, {"--sheet", QString::fromStdString((folder / "none.dat").string())}), 1);
    EXPECT_NE(err.str().find("numora-calc: Cannot open"), std::string::npos) << err.str();
}

TEST_F(InterpolationCommandTest, WithoutSheetsNothingChanges) {
    const auto command = MakeInterpolationCommand();
    EXPECT_EQ(Prepare(*command, {}), 0);
    // Sheet 1 can be named even without --sheet; it just has too few points.
    EXPECT_EQ(Evaluate("Lagrange(1, 1)"),
              (session_test::Lines{"Invalid value for LAGRANGE :  sheet1: number of interpolating points must be >=2 : NONMATH"}));
}

// The rows move as the window's exchanges move them: the two rows at x = 3
// change places (the exchanges do not keep equal abscissae in order).
TEST_F(InterpolationCommandTest, SheetSortPrintsTheGridInTheExchangeOrder) {
    const auto command = MakeInterpolationCommand();
    const QString sheet = File("ties.dat", "1  5  50\n2  3  31\n3  3  32\n4  1  10\n");
    ASSERT_EQ(Prepare(*command, {"--sheet", sheet, "--sheet-sort", "1"}), 0) << err.str();
    ASSERT_TRUE(command->Requested(parser));
    EXPECT_EQ(Run(*command), 0) << err.str();
    // A sort that kept ties in order would print 31 before 32. The first column is numbered
    // afresh, so it does not follow the moved rows.
    EXPECT_EQ(out.str(), "#\tx\tf(x)\n1\t1\t10\n2\t3\t32\n3\t3\t31\n4\t5\t50\n");
    session.SetInterpolationSheets(nullptr);
}

TEST_F(InterpolationCommandTest, SheetSortMessages) {
    struct Case {
        const char* content;
        const char* sheetNumber;
        int status;
        const char* out;
        const char* err;
    };
    const char* const kUsage = "numora-calc: --sheet-sort needs the number of a sheet given with --sheet (1 to 1)\n";
    // Faults in a sheet's content show up only in Run, on the output stream with status 1. An
    // unusable sheet number goes to the error stream with status 2.
    const Case cases[] = {
        {"1  2  b\n2  1  1\n", "1", 1, "Sheet1: Interpolation f(x[1]): Undefined variable :  b\n", ""},
        {"1  2  1\n", "1", 1, "Sheet1: Number of interpolating points must be >=2\n", ""},
        {"1  2  1\n2  1  1\n", "2", 2, "", kUsage},
        {"1  2  1\n2  1  1\n", "x", 2, "", kUsage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const auto command = MakeInterpolationCommand();
        // Each case needs its own parser, since the options may be added to a parser only once.
        QCommandLineParser caseParser;
        caseParser.addOptions(command->Options());
        ASSERT_TRUE(caseParser.parse({"numora-calc", "--sheet", File("s.dat", c.content), "--sheet-sort", c.sheetNumber}));
        const QStringList positional;
        std::ostringstream caseOut;
        std::ostringstream caseErr;
        ToolContext context{session, constants, caseParser, positional, caseOut, caseErr};
        ASSERT_EQ(command->Prepare(context), 0) << caseErr.str();
        EXPECT_EQ(command->Run(context), c.status);
        EXPECT_EQ(caseOut.str(), c.out);
        EXPECT_EQ(caseErr.str(), c.err);
        session.SetInterpolationSheets(nullptr);
    }
}

}  // namespace
}  // namespace numora::calc
