// numora-calc's conversion graph options through the tool interface, over a
// real workspace session in a scratch data folder.

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>

#include <fstream>
#include <sstream>

#include "apps/numora-calc/graph_command.h"
#include "constants/constants_list.h"
#include "tests/common/scratch_folder.h"
#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

namespace numora::calc {
namespace {

// Checks the graph view of a conversion category, where units are vertices and each row is an edge
// that can be followed both ways: E for the row's first unit to its second, F for the way back.
// CommandRig parses the arguments, calls Prepare to load the table and then Run to print the
// paths, tree, flow or caption. Each run has its own session, while the scratch folder lasts as
// long as the rig.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

struct CommandRig {
    numora::testing::ScratchFolder folder;

    Outcome Run(const QStringList& args) {
        workspace::WorkspaceSession session(workspace::CalculatorFilesIn(folder.path()), [](std::string_view) {});
        constants::ConstantsList constants(session);
        auto command = MakeGraphCommand();
        QCommandLineParser parser;
        parser.addOptions(command->Options());
        // Every run here passes --cnv, so it is registered beside the command's own options. The
        // value name FILE makes the parser take the next argument as its value.
        parser.addOption(QCommandLineOption(QStringLiteral("cnv"), QString(), QStringLiteral("FILE")));
        EXPECT_TRUE(parser.parse(QStringList{"numora-calc"} + args)) << parser.errorText().toStdString();
        const QStringList positional = parser.positionalArguments();
        std::ostringstream out;
        std::ostringstream err;
        ToolContext context{session, constants, parser, positional, out, err};
        Outcome outcome;
        outcome.status = command->Prepare(context);
        if (outcome.status == 0 && command->Requested(parser)) outcome.status = command->Run(context);
        outcome.out = out.str();
        outcome.err = err.str();
        return outcome;
    }

    std::string Table(const std::string& text) {
        const auto path = (folder.path() / "graph.cnv").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. A second call on the same rig replaces the file.
        std::ofstream(path) << text;
        return path;
    }
};

TEST(GraphCommand, PathsTreeAndFlowOfTheDefaultTemperature) {
    CommandRig rig;
    struct Case {
        QStringList args;
        const char* out;
    };
    // Kelvin to Rankine goes back over row 2 to Celcius, then over row 1 to Fahrenheit and row 3
    // to Rankine. From a unit to itself the paths go out and back over one row, such as E1 F1. The
    // tree needs three edges to join the four units.
    const Case cases[] = {
        {{"--paths", "Kelvin", "rankine"}, "paths 1\npath 1 F2 E1 E3\n"},
        {{"--paths", "1", "1"}, "paths 2\npath 1 E1 F1\npath 2 E2 F2\n"},
        {{"--tree"}, "tree E1 E2 E3\n"},
        {{"--flow", "Celcius", "Rankine"}, "flow 1\nE1 1\nE3 1\n"},
    };
    for (const auto& c : cases) {
        const auto run = rig.Run(QStringList{"--cnv", "default", "--graph", "temperature"} + c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
    }
}

TEST(GraphCommand, GridPathsAndFlowFromAFile) {
    CommandRig rig;
    // A 2x3 grid, g<row><column>: vertices g11 1, g12 2, g13 3, g21 4, g22 5, g23 6.
    const auto file = rig.Table(
        "[Grid]\n1=g11 : g12 : x : x\n2=g12 : g13 : x : x\n3=g21 : g22 : x : x\n4=g22 : g23 : x : x\n"
        "5=g11 : g21 : x : x\n6=g12 : g22 : x : x\n7=g13 : g23 : x : x\n");
    const auto paths = rig.Run({"--cnv", QString::fromStdString(file), "--graph", "1", "--paths", "g11", "g23"});
    EXPECT_EQ(paths.status, 0) << paths.err;
    // All three paths have three edges. The longer way g11 g21 g22 g12 g13 g23 also avoids
    // repeating a vertex, but is not listed.
    EXPECT_EQ(paths.out, "paths 3\npath 1 E1 E2 E7\npath 2 E1 E6 E4\npath 3 E5 E3 E4\n");
    // Along the top (E1 E2 E7) and the bottom (E5 E3 E4).
    const auto flow = rig.Run({"--cnv", QString::fromStdString(file), "--graph", "Grid", "--flow", "g11", "g23"});
    EXPECT_EQ(flow.status, 0) << flow.err;
    // g11 has only two edges, so the flow cannot exceed 2. E6 carries nothing and gets no line.
    EXPECT_EQ(flow.out, "flow 2\nE1 1\nE2 1\nE3 1\nE4 1\nE5 1\nE7 1\n");
    const auto caption = rig.Run({"--cnv", QString::fromStdString(file), "--graph", "grid"});
    // With no further option the first line is the caption, which gives the category's number and
    // its name as spelled in the file.
    EXPECT_EQ(caption.out.substr(0, caption.out.find('\n')), "Category = 1. Grid");
}

TEST(GraphCommand, UsageAndLookupErrors) {
    CommandRig rig;
    struct Case {
        QStringList args;
        int status;
        const char* err;
    };
    // Malformed requests exit 2 and names that the table lacks exit 1. In the last case Kelvin is
    // found, so the message names only Parsec.
    const Case cases[] = {
        {{"--graph", "Temperature", "--paths", "Kelvin"}, 2, "--paths and --flow need FROM TO\n"},
        {{"--graph", "Temperature", "--tree", "--flow", "a", "b"}, 2, "--graph takes one of --paths, --tree, --flow, --layout, --image\n"},
        {{"--graph", "Temperature", "--layout", "400"}, 2, "--layout needs WxH\n"},
        {{"--graph", "Nothing"}, 1, "Unknown category: Nothing\n"},
        {{"--graph", "Temperature", "--flow", "Kelvin", "Parsec"}, 1, "Unknown unit: Parsec\n"},
    };
    for (const auto& c : cases) {
        const auto run = rig.Run(QStringList{"--cnv", "default"} + c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace numora::calc
