// numora-calc's conversion options through the tool interface, over a real
// workspace session in a scratch data folder.

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>

#include <sstream>

#include "apps/numora-calc/conversion_command.h"
#include "constants/constants_list.h"
#include "tests/common/scratch_folder.h"
#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

namespace numora::calc {
namespace {

// Drives the conversion command through its whole cycle: parse, Prepare, Run if a conversion was
// requested, then optionally an expression evaluated in the same session. That last step shows
// whether Prepare made the conversion table available to Conv. Each run gets a new session, but
// the runs of one CommandRig share its scratch folder, so files written there stay visible to
// later runs.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
    std::vector<std::string> results;  // the expressions evaluated after Prepare
};

struct CommandRig {
    numora::testing::ScratchFolder folder;

    // numora-calc ARGS, then `expression` evaluated in the session when set.
    Outcome Run(const QStringList& args, const std::string& expression = {}) {
        // Messages from the session are dropped, so the tests see only what reaches the two
        // streams and the results.
        workspace::WorkspaceSession session(workspace::CalculatorFilesIn(folder.path()), [](std::string_view) {});
        constants::ConstantsList constants(session);
        auto command = MakeConversionCommand();
        QCommandLineParser parser;
        parser.addOptions(command->Options());
        EXPECT_TRUE(parser.parse(QStringList{"numora-calc"} + args)) << parser.errorText().toStdString();
        const QStringList positional = parser.positionalArguments();
        std::ostringstream out;
        std::ostringstream err;
        ToolContext context{session, constants, parser, positional, out, err};
        Outcome outcome;
        // Prepare runs even when no conversion is requested, because --cnv alone must still load
        // its table. A nonzero status from it skips both Run and the expression.
        outcome.status = command->Prepare(context);
        if (outcome.status == 0 && command->Requested(parser)) outcome.status = command->Run(context);
        if (outcome.status == 0 && !expression.empty()) {
            session.SetExpressions(expression);
            session.EvaluateExpressions();
            outcome.results = session.ResultLines();
        }
        outcome.out = out.str();
        outcome.err = err.str();
        return outcome;
    }
};

TEST(ConversionCommand, ConvertPrintsChainStepsAndResult) {
    CommandRig rig;
    // Category and unit names match whatever their case. The value follows from 100 - 273.15 =
    // -173.15.
    const auto byName = rig.Run({"--cnv", "default", "--convert", "temperature", "KELVIN", "celcius", "100"});
    EXPECT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(byName.out, "chain F2\nstep F2 Kelvin ---> Celcius -173.15\nresult -173.15\n");
    // Ids as the combo boxes count them; the value is an expression.
    const auto byId = rig.Run({"--cnv", "default", "--convert", "9", "1", "2", "50*2"});
    // 50*2 evaluates to 100, and 100 * 9/5 + 32 = 212.
    EXPECT_EQ(byId.out, "chain E1\nstep E1 Celcius ---> Fahrenheit 212\nresult 212\n");
}

TEST(ConversionCommand, CnvMakesConvWorkInExpressions) {
    CommandRig rig;
    EXPECT_EQ(rig.Run({"--cnv", "default"}, "Conv(9,1,2,100)").results, std::vector<std::string>{"212"});
    // A user's table: its own categories and ids.
    numora::testing::WriteBytes(rig.folder / "mine.cnv", "[Money]\r\n1=euro : cent : x*100 : x/100 : 0 : 0 : 0 : 0\r\n");
    const auto mine = (rig.folder / "mine.cnv").string();
    // In this table cent has id 1 and euro id 2, although the row names euro first. The call
    // therefore converts 3 euro to cents: 3 * 100 = 300.
    EXPECT_EQ(rig.Run({"--cnv", QString::fromStdString(mine)}, "Conv(1,2,1,3)").results,
              std::vector<std::string>{"300"});
    // Going from cent to euro uses the row's second formula, x/100, which the chain shows as F1
    // rather than E1: 250/100 = 2.5.
    EXPECT_EQ(rig.Run({"--cnv", QString::fromStdString(mine), "--convert", "money", "cent", "euro", "250"}).out,
              "chain F1\nstep F1 cent ---> euro 2.5\nresult 2.5\n");
}

TEST(ConversionCommand, FailedCheckPrintsItsFirstMessage) {
    CommandRig rig;
    numora::testing::WriteBytes(rig.folder / "bad.cnv",
                                "[T]\r\n1=a : b : x*x : x : 0 : 0 : 0 : 0\r\n2=a : a : x : x : 0 : 0 : 0 : 0\r\n");
    // Row 2 names the unit a on both sides, and that is the message printed. The status comes from
    // Prepare, so the expression 1 is never evaluated.
    const auto bad = rig.Run({"--cnv", QString::fromStdString((rig.folder / "bad.cnv").string())}, "1");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "Error in category : T : Row# 2 : units cannot be identical\n");
    const auto missing = rig.Run({"--cnv", QString::fromStdString((rig.folder / "none.cnv").string())});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(missing.err.empty());
}

TEST(ConversionCommand, WriteDefaultAndConvertWithoutCnvUseTheDataFolder) {
    CommandRig rig;
    const auto file = rig.folder / "out.cnv";
    EXPECT_EQ(rig.Run({"--write-default-cnv", QString::fromStdString(file.string())}).status, 0);
    // The written table must equal the fixture byte for byte, line endings included.
    EXPECT_EQ(numora::testing::ReadBytes(file), numora::testing::ReadBytes(NUMORA_DEFAULT_CNV_FIXTURE));
    // Without --cnv the calculator's numora.cnv is used, written first when missing.
    const auto run = rig.Run({"--convert", "Length", "kilometers", "meters", "1"});
    // No single row joins the two units, so the value passes through three: 1 becomes 10, then
    // 100, then 1000.
    EXPECT_EQ(run.out,
              "chain E2 E3 E4\nstep E2 kilometers ---> hectometers 10\nstep E3 hectometers ---> dekameters 100\n"
              "step E4 dekameters ---> meters 1000\nresult 1000\n");
    EXPECT_TRUE(std::filesystem::exists(rig.folder / "numora.cnv"));
}

TEST(ConversionCommand, UnknownNamesAndEmptyCategories) {
    CommandRig rig;
    // An unknown unit is a failed lookup and exits 1, whereas the next run lacks one of the four
    // values and exits 2 as a usage error.
    EXPECT_EQ(rig.Run({"--cnv", "default", "--convert", "Length", "parsec", "meters", "1"}).status, 1);
    EXPECT_EQ(rig.Run({"--cnv", "default", "--convert", "Length", "meters", "1"}).status, 2);
    numora::testing::WriteBytes(rig.folder / "e.cnv", "[Empty]\r\n[T]\r\n1=a : b : x : x : 0 : 0 : 0 : 0\r\n");
    // The category exists but has no rows, so even ids of 1 find nothing to convert with. The
    // message differs from that of an unknown name.
    const auto empty = rig.Run({"--cnv", QString::fromStdString((rig.folder / "e.cnv").string()), "--convert",
                                "empty", "1", "1", "5"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "No unit converion definition\n");
}

}  // namespace
}  // namespace numora::calc
