// numora-calc's library options through the tool interface the command line
// drives: parse the options, Prepare, then Run when requested.

#include "apps/numora-calc/constants_library_command.h"

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <sstream>
#include <string>

#include "constants/con_file.h"
#include "constants/library_messages.h"
#include "tests/session/session_fixture.h"

namespace numora::session_test {
namespace {

using numora::testing::ReadBytes;
using numora::testing::WriteBytes;

// Runs the library options the way the command line does and records what came back. Run makes a
// new command and parser, calls Prepare, and goes on to the command's own Run if Prepare returned
// 0 and the options ask for output. Files are read and written and constants are added during
// Prepare, so its code decides success, and ran stays 0 when the last step is skipped. The session
// and its constants belong to the fixture, so what one Run adds is still there for the next one in
// the same test.
struct CommandRun {
    int prepared = 0;
    bool requested = false;
    int ran = 0;
    std::string out;
    std::string err;
};

// The session, the workspace's constants and the scratch folder come from SessionTest. In these
// tests "constants" followed by "::" is the namespace, and otherwise it is the fixture's member.
class LibraryCommand : public SessionTest {
protected:
    CommandRun Run(const QStringList& arguments) {
        auto command = calc::MakeConstantsLibraryCommand();
        QCommandLineParser parser;
        parser.addOptions(command->Options());
        // Qt's parse() takes the first entry as the program name and skips it, so a name has to be
        // put in front. EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("numora-calc")} + arguments)) << parser.errorText().toStdString();
        const QStringList positional = parser.positionalArguments();
        std::ostringstream out;
        std::ostringstream err;
        calc::ToolContext context{session, constants, parser, positional, out, err};
        CommandRun run;
        run.prepared = command->Prepare(context);
        run.requested = command->Requested(parser);
        // Prepare's result is checked first: after a refused file nothing may be listed, even if a
        // listing was asked for.
        if (run.prepared == 0 && run.requested) run.ran = command->Run(context);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    QString File(const char* name) const { return QString::fromStdString((folder / name).string()); }
};

TEST_F(LibraryCommand, WritesTheDefaultLibraryAndListsIt) {
    // One command writes the file and reads it back, so the write must come before the read, as
    // the folder starts without lib.con. The 68 bytes compared below are the 22 of the header line
    // plus the 46 of the first constant, line ends included.
    const auto run = Run({"--con-default", File("lib.con"), "--con", File("lib.con"), "--con-list"});
    EXPECT_EQ(run.prepared, 0) << run.err;
    EXPECT_TRUE(run.requested);
    EXPECT_EQ(run.ran, 0);
    // The default file keeps its own order, not the writer's sorted one.
    EXPECT_EQ(ReadBytes(folder / "lib.con").substr(0, 68),
              "[Physical constants]\r\nSpeed_of_light_in_vacuum = 299792458 //(m/s)\r\n");
    std::istringstream lines(run.out);
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, "Physical constants\tAvogadro_constant\t6.0221367E+023\t(1/mol)");
    // The blank after the last tab is the description's own, carried from the file to the listing.
    EXPECT_NE(run.out.find("Physical constants\tRydberg_constant\t10973731.534\t (1/m)\n"), std::string::npos);
    // One line end for each of the 24 constants, the last included, so there is no heading and no
    // extra empty line.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 24);
}

TEST_F(LibraryCommand, AddsLibraryConstantsBeforeTheExpressions) {
    WriteBytes(folder / "mine.con", "[My units]\r\ninch = 0.0254 //(m)\r\nfoot = 12*inch //(m)\r\n");
    // The names are typed in other letter case than the file's. The row checked below still reads
    // "foot", so the library's spelling is what gets stored. inch goes in first, and foot's
    // expression 12*inch refers to it.
    const auto run = Run({"--con", File("mine.con"), "--add-const", "My units/inch", "--add-const", "my UNITS/Foot"});
    EXPECT_EQ(run.prepared, 0) << run.err;
    // Nothing is left for Run: the constants are already in after Prepare, and the expression
    // below can use them.
    EXPECT_FALSE(run.requested);
    EXPECT_EQ(constants.Row(8).name, "foot");
    EXPECT_EQ(Evaluate("foot/inch"), (Lines{"12"}));

    // Without --con, the window's library: here the built-in default one.
    const auto light = Run({"--add-const", "Physical constants/Speed_of_light_in_vacuum"});
    EXPECT_EQ(light.prepared, 0) << light.err;
    EXPECT_EQ(Evaluate("Speed_of_light_in_vacuum"), (Lines{"299792458"}));

    // The workspace still holds the constant from the run before, so adding it again fails in
    // Prepare with the engine's text and a line end.
    const auto again = Run({"--add-const", "Physical constants/Speed_of_light_in_vacuum"});
    EXPECT_EQ(again.prepared, 1);
    EXPECT_EQ(again.err, "IsValidIdentName-> IDENTIFIER NAME ALREADY EXIST : speed_of_light_in_vacuum\n");
    const auto unknown = Run({"--add-const", "Physical constants/Light"});
    EXPECT_EQ(unknown.prepared, 1);
    EXPECT_EQ(unknown.err, std::string(constants::kPleaseEnterConstant) + "\n");
}

TEST_F(LibraryCommand, RefusedFilesExitWithTheMessage) {
    WriteBytes(folder / "twice.con", "[A]\r\nx = 1\r\n[a]\r\n");
    const auto duplicate = Run({"--con", File("twice.con"), "--con-list"});
    EXPECT_EQ(duplicate.prepared, 1);
    EXPECT_EQ(duplicate.err, File("twice.con").toStdString() + ", line 3: " + constants::DuplicateMessage("a") + "\n");
    EXPECT_EQ(duplicate.out, "");

    const auto missing = Run({"--con", File("missing.con"), "--con-list"});
    EXPECT_EQ(missing.prepared, 1);
    // Just the file name is looked for, not the whole message.
    EXPECT_NE(missing.err.find("missing.con"), std::string::npos) << missing.err;

    // The parent folder does not exist, so the default file can't be written there.
    const auto unwritable = Run({"--con-default", File("no-folder/lib.con")});
    EXPECT_EQ(unwritable.prepared, 1);
    EXPECT_NE(unwritable.err.find("lib.con"), std::string::npos) << unwritable.err;
}

}  // namespace
}  // namespace numora::session_test
