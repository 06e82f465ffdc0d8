// --differentiate, --equivalent and --integrate as a user types them: the
// built numora-calc with its workspace options, its output and exit status.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>

#include "tests/common/scratch_folder.h"

namespace {

// The workspace mode keeps its log in the data folder: never the user's.
const numora::testing::ScratchFolder kDataFolder;

// Runs the built program as a child process for each case and compares its exit status and
// captured output. RunCalc starts a new process per call, so cases share no session and each must
// pass its own constants and definitions on the command line. A status of -1 with empty texts
// means the program did not end normally.
struct Printed {
    int status = -1;
    std::string out;
    std::string err;
};

Printed RunCalc(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(NUMORA_CALC_PATH), arguments);
    // Closing the channel gives the child end of file on standard input, so it cannot sit waiting
    // for typed text.
    process.closeWriteChannel();
    Printed printed;
    // A failed start, a crash or a run longer than 60 seconds all return here with the defaults.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return printed;
    printed.status = process.exitCode();
    printed.out = process.readAllStandardOutput().toStdString();
    printed.err = process.readAllStandardError().toStdString();
    return printed;
}

TEST(AnalysisToolsCalc, IntegrateAfterTheWorkspaceOptions) {
    // a/2 gives the lower limit 1 and sq(x) is x^2, so the result is 26/3.
    const Printed p = RunCalc({"-c", "a = 2 // half the lower limit", "-D", "sq(t)~t^2", "--integrate", "sq(x)", "a/2", "3"});
    EXPECT_EQ(p.out, "From: 1\nTo: 3\n8.66666666666667\n");
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.status, 0);
    const Printed gamma = RunCalc({"--integrate", "Gamma(x)", "1", "2"});
    EXPECT_EQ(gamma.out, "From: 1\nTo: 2\nFunction: Defined function was not implimented :  gamma\n");
    EXPECT_EQ(gamma.status, 1);
}

TEST(AnalysisToolsCalc, EquivalentWithItsSeed) {
    const Printed p = RunCalc({"--equivalent", "--seed", "7", "--counts", "x", "abs(x)"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out.substr(0, 3), "No\n");
    // Two separate processes with the same seed must print the same counts, not just the same
    // answer.
    EXPECT_EQ(p.out, RunCalc({"--equivalent", "--seed", "7", "--counts", "x", "abs(x)"}).out);
    const Printed bad = RunCalc({"--equivalent", "x", "x,y"});
    EXPECT_EQ(bad.err, "Second expression -> Please insert only one expression\n");
    EXPECT_EQ(bad.status, 1);
    // --seed stays the engine's elsewhere.
    EXPECT_EQ(RunCalc({"--seed", "7", "1"}).status, 2);
    // The same --seed 7 that exits 2 above is accepted once --engine is present.
    EXPECT_EQ(RunCalc({"--engine", "--seed", "7", "random(10)"}).status, 0);
}

TEST(AnalysisToolsCalc, Differentiate) {
    const Printed p = RunCalc({"--differentiate", "x", "x^2"});
    EXPECT_EQ(p.out, "2*x\n");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(RunCalc({"--differentiate", "x", "abs(x)"}).out, "nan\n");
    EXPECT_EQ(RunCalc({"--differentiate", "1x", "x^2"}).status, 1);
}

}  // namespace
