// numora-calc's --table command run on a workspace session as workspace mode
// runs it: the printed data file, the files it writes and its refusals.

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>
#include <sstream>
#include <string>

#include "apps/numora-calc/table_command.h"
#include "constants/constants_list.h"
#include "tests/common/scratch_folder.h"
#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

namespace {

// Holds one run's result. The status starts at -1, a value no test here expects, so a run that
// never filled it in cannot pass as a success or as a refusal.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Owns the session that the runs of one test share. Definitions and control variables set by the
// test stay in force from one Run to the next until they are set again.
class TableCommandTest : public ::testing::Test {
protected:
    // Runs the command with `arguments` (after the program name) as the
    // workspace mode would once -D and -c have been applied.
    CommandRun Run(const QStringList& arguments) {
        // A fresh command and parser for each call, so options parsed in one run do not carry over
        // into the next; only the session and constants do.
        auto command = numora::calc::MakeTableCommand();
        QCommandLineParser parser;
        parser.addOptions(command->Options());
        EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("numora-calc")} + arguments)) << parser.errorText().toStdString();
        std::ostringstream out;
        std::ostringstream err;
        const QStringList positional = parser.positionalArguments();
        numora::calc::ToolContext context{session, constants, parser, positional, out, err};
        CommandRun run;
        // Prepare comes before Run and must return 0. Both are EXPECT checks, so the run goes on
        // after a failure and its output is still there to look at.
        EXPECT_EQ(command->Prepare(context), 0);
        EXPECT_TRUE(command->Requested(parser));
        run.status = command->Run(context);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // Control variables 1, 2 and 3 are the first x, the last x and the step, with both ends
    // included: -1, 1 and 0.5 give five rows.
    void Range(double from, double to, double step) {
        session.SetControlVariable(1, from);
        session.SetControlVariable(2, to);
        session.SetControlVariable(3, step);
    }

    // Members are built in the order they stand in: the session needs the folder's path, and the
    // constants list needs the session. Moving one up would use it before it is built.
    numora::testing::ScratchFolder folder;
    std::vector<std::string> messages;
    numora::workspace::WorkspaceSession session{numora::workspace::CalculatorFilesIn(folder.path()),
                                                [this](std::string_view m) { messages.emplace_back(m); }};
    numora::constants::ConstantsList constants{session};
};

// The table of f and h for x from -1 to 1 in steps of 0.5. Rows are numbered from 0 and end in CR
// LF, and h(0) = 1/0 shows as Null.
constexpr char kExampleTable[] =
    "#,x,f(x),h(x)\r\n"
    "0,-1,-0.841470984807897,-1\r\n"
    "1,-0.5,-0.479425538604203,-2\r\n"
    "2,0,0,Null\r\n"
    "3,0.5,0.479425538604203,2\r\n"
    "4,1,0.841470984807897,1\r\n";

TEST_F(TableCommandTest, PrintsTheDataFileBytes) {
    // g is defined on y, not x, and so gets no column in the expected table.
    session.SetDefinitions("f(x)~sin(x),g(y)~y^2,h(x)~1/x");
    Range(-1, 1, 0.5);
    const CommandRun run = Run({QStringLiteral("--table")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kExampleTable);
}

TEST_F(TableCommandTest, WritesTheFilesItIsGiven) {
    session.SetDefinitions("f(x)~sin(x),g(y)~y^2,h(x)~1/x");
    Range(-1, 1, 0.5);
    const auto dat = folder / "t.dat";
    const auto xlsx = folder / "t.xlsx";
    const CommandRun run = Run({QStringLiteral("--table"), QStringLiteral("--num"), QStringLiteral("--out"),
                                QString::fromStdString(dat.string()), QStringLiteral("--xlsx"),
                                QString::fromStdString(xlsx.string())});
    EXPECT_EQ(run.status, 0) << run.err;
    // With --out the table goes to the file and nothing is printed.
    EXPECT_EQ(run.out, "");
    std::string expected = kExampleTable;
    // --num writes an undefined value as #NUM! instead of Null. The table holds a single Null, so
    // replacing the first match is enough.
    expected.replace(expected.find("Null"), 4, "#NUM!");
    EXPECT_EQ(numora::testing::ReadBytes(dat), expected);
    EXPECT_EQ(numora::testing::ReadBytes(xlsx).substr(0, 2), "PK");  // a zip archive
}

TEST_F(TableCommandTest, RefusalsExitWithOneAndTheMessage) {
    // The closing bracket is missing, so the definitions themselves are refused and nothing
    // reaches standard output.
    session.SetDefinitions("f(x)~sin(x");
    CommandRun run = Run({QStringLiteral("--table")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Please correct user definitions\n"), std::string::npos) << run.err;

    session.SetDefinitions("f(x)~x");
    // From 0 to 2000000 in steps of 1 is 2000001 rows, above the limit of 1000000.
    Range(0, 2e6, 1);
    run = Run({QStringLiteral("--table")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("would need more than 1000000 rows"), std::string::npos) << run.err;

    // A small valid range clears the previous refusal, which leaves the missing folder "no" as the
    // reason to fail.
    Range(0, 1, 1);
    run = Run({QStringLiteral("--table"), QStringLiteral("--out"),
               QString::fromStdString((folder / "no" / "t.dat").string())});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("t.dat"), std::string::npos) << run.err;
}

}  // namespace
