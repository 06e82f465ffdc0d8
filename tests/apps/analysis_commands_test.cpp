// --differentiate, --equivalent and --integrate through their ToolCommand
// hooks: options parsed as numora-calc parses them, a workspace session with
// its constants, what is printed and the exit status.

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_commands.h"
#include "tests/session/session_fixture.h"

namespace numora::calc {
namespace {

// Exercises the three analysis tools in process: Run offers the arguments to a freshly built tool
// list, lets the first tool that reports itself requested do the work, and returns its status with
// the text of both streams. The fixture's session and constants are shared by the runs within a
// test, so a constant added or a definition refused beforehand affects the runs after it. A status
// of -1 means that no tool claimed the arguments.
struct Printed {
    int status = -1;
    std::string out;
    std::string err;
};

class AnalysisCommands : public session_test::SessionTest {
protected:
    // Runs the tool that `arguments` (after the program name) request.
    Printed Run(const QStringList& arguments) {
        std::vector<std::unique_ptr<ToolCommand>> tools;
        AddAnalysisCommands(tools);
        QCommandLineParser parser;
        // The parser has to know every tool's options before it parses, since QCommandLineParser
        // fails on an option it was not given.
        for (const auto& tool : tools) parser.addOptions(tool->Options());
        EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("numora-calc")} + arguments))
            << parser.errorText().toStdString();
        const QStringList positional = parser.positionalArguments();
        std::ostringstream out;
        std::ostringstream err;
        ToolContext context{session, constants, parser, positional, out, err};
        Printed printed;
        for (const auto& tool : tools) {
            if (tool->Requested(parser)) {
                printed.status = tool->Run(context);
                break;
            }
        }
        printed.out = out.str();
        printed.err = err.str();
        return printed;
    }
};

TEST_F(AnalysisCommands, Differentiate) {
    Printed p = Run({"--differentiate", "x", "x^2"});
    EXPECT_EQ(p.out, "2*x\n");
    EXPECT_EQ(p.status, 0);
    // A derivative that comes out as nan still counts as success, while the refused name below
    // exits 1 with its message on the output stream.
    p = Run({"--differentiate", "x", "abs(x)"});
    EXPECT_EQ(p.out, "nan\n");
    EXPECT_EQ(p.status, 0);
    p = Run({"--differentiate", "1x", "x^2"});
    EXPECT_EQ(p.out, "Invalid name of derivative variable :  1x\n");
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(Run({"--differentiate", "x"}).status, 2);
}

TEST_F(AnalysisCommands, Equivalent) {
    Printed p = Run({"--equivalent", "--seed", "5", "--counts", "(x+1)^2", "x^2+2*x+1"});
    EXPECT_EQ(p.status, 0);
    ASSERT_EQ(p.out.substr(0, 4), "Yes\n");
    // The counts line accounts for every sample.
    long equal = -1, unequal = -1, uncounted = -1;
    ASSERT_EQ(std::sscanf(p.out.c_str() + 4, "equal=%ld unequal=%ld uncounted=%ld", &equal, &unequal, &uncounted), 3);
    // 51 * 101 = 5151 samples, each falling into exactly one of the three counts.
    EXPECT_EQ(equal + unequal + uncounted, 51 * 101);

    // The two agree for x >= 0 and differ below it, at -1 for instance.
    EXPECT_EQ(Run({"--equivalent", "--seed", "5", "x", "abs(x)"}).out, "No\n");
    p = Run({"--equivalent", "x", "(x"});
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "Second expression -> Mismatched parenthesis\n");
    EXPECT_EQ(Run({"--equivalent", "--seed", "-1", "x", "x"}).status, 2);
}

TEST_F(AnalysisCommands, IntegrateWithTheWorkspace) {
    ASSERT_TRUE(Add("a", "2").stored);
    // With a = 2 the lower limit a/2 is 1, and the integral is (27 - 1)/3 = 8.666...
    Printed p = Run({"--integrate", "x^2", "a/2", "3"});
    EXPECT_EQ(p.out, "From: 1\nTo: 3\n8.66666666666667\n");
    EXPECT_EQ(p.status, 0);
    p = Run({"--integrate", "1/x", "0", "1"});
    EXPECT_EQ(p.out,
              "From: 0\nTo: 1\nDGAINT->Integral failed to converge to prescribed accuracy: 1E-14; the integral seems to "
              "diverge\n");
    EXPECT_EQ(p.status, 1);
    // Short of the accuracy: the third line says how far the rule got.
    p = Run({"--integrate", "ln(abs(x-0.3))", "0", "1"});
    // rfind with position 0 can match only at the start, so this is a prefix test. The exact value
    // is 0.3 ln 0.3 + 0.7 ln 0.7 - 1 = -1.6108643.
    EXPECT_EQ(p.out.rfind("From: 0\nTo: 1\nDGAINT->Integral failed to converge to prescribed accuracy: 1E-14; best "
                          "estimate -1.610864192",
                          0),
              0u)
        << p.out;
    EXPECT_EQ(p.status, 1);
    // After refused definitions the integral is not attempted: nothing is printed, and the reason
    // arrives as a session message.
    ASSERT_FALSE(Define("y=1\r\nz=2"));
    p = Run({"--integrate", "x", "0", "1"});
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(TakeMessages(), session_test::Lines{"Please corect user definitions"});
}

}  // namespace
}  // namespace numora::calc
