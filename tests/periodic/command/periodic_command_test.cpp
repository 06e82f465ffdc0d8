// numora-calc --element, --pte and --pte-default: the lines printed, the
// messages and the exit status.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCommandLineParser>
#include <QStringList>
#include <sstream>

#include "periodic/pte_file.h"
#include "periodic_command.h"
#include "tests/session/session_fixture.h"

namespace numora::calc {
namespace {

using numora::testing::WriteBytes;

// Runs the command inside the test process and captures what it prints. Each call of Run builds a
// new command and parser, while the session rig and its scratch folder are shared by the calls
// within one test, so a file written between two calls is seen by the second.
class PeriodicCommandTest : public session_test::ScratchDataFolder, public ::testing::Test {
protected:
    struct Output {
        // Starts at a value none of the tests expect, until Run stores the real status.
        int status = -1;
        std::string out;
        std::string err;
    };

    Output Run(QStringList arguments) {
        auto command = MakePeriodicCommand();
        QCommandLineParser parser;
        parser.addOptions(command->Options());
        // QCommandLineParser takes the first entry as the program name, so without this the first
        // option would be skipped.
        arguments.prepend("numora-calc");
        // parse reports a bad option through its result, where process would end the whole test
        // program. EXPECT is used because ASSERT can't return from a function that has a result.
        EXPECT_TRUE(parser.parse(arguments)) << parser.errorText().toStdString();
        EXPECT_TRUE(command->Requested(parser));
        const QStringList positional = parser.positionalArguments();
        std::ostringstream out, err;
        ToolContext context{rig.session, rig.constants, parser, positional, out, err};
        Output result;
        result.status = command->Run(context);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    // Declared in the derived class, so the scratch folder of the base already exists when the rig
    // is built on its path.
    session_test::SessionRig rig{folder.path()};
};

TEST_F(PeriodicCommandTest, ElementAsTheWindowShowsIt) {
    const Output o = Run({"--element", "Ce"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out,
              "58\nCe\nCerium\nSolid\n+3\n+4\nLanthanoid\nAtomic Weight\t140.115\tamu\nMelting Point\t797.85\tC\n"
              "Boiling Point\t3425.85\tC\nDensity\t6780\tkg/cu.m\nCe_Atomic_Weight = 140.115 //(amu)\n");
    EXPECT_EQ(o.err, "");
    // Nothing written behind the user's back.
    EXPECT_FALSE(std::filesystem::exists(periodic::DefaultPteFile(folder.path())));
    // An atomic number selects the same element as its symbol.
    EXPECT_EQ(Run({"--element", "58"}).out, o.out);
}

TEST_F(PeriodicCommandTest, ElementFromAFile) {
    // The file names only property 5 and gives a unit only for property 1. The names and values of
    // 1 to 4 come from the built-in data, and a property without a unit still ends in a tab.
    // Neither "[TC]" nor "tc" matches the case of the printed "Tc".
    WriteBytes(folder / "en.pte", "[Properties]\r\n5=Electronegativity\r\n[Units]\r\n1=u\r\n[TC]\r\n5=1.9\r\n");
    const Output o = Run({"--element", "tc", "--pte", QString::fromStdString((folder / "en.pte").string())});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out,
              "43\nTc\nTechnetium\nGroup: 7\nPeriod: 5\nSolid\nRadioactive\nSynthetic\n+4\n+7\nTransition Metal\n"
              "Atomic Weight\t98\tu\nMelting Point\t2199.85\t\nBoiling Point\t4264.85\t\nDensity\t11500\t\n"
              "Electronegativity\t1.9\t\nTc_Atomic_Weight = 98 //(u)\n");
}

TEST_F(PeriodicCommandTest, RefusalsExitWithOne) {
    Output o = Run({"--element", "Xx"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "Unknown element : Xx\n");
    // The highest atomic number in the table is 109.
    EXPECT_EQ(Run({"--element", "110"}).err, "Unknown element : 110\n");

    const std::string bad = (folder / "bad.pte").string();
    WriteBytes(bad, "[Units]\r\none=amu\r\n");
    o = Run({"--element", "H", "--pte", QString::fromStdString(bad)});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, bad + ", line 2: [Units] 'one' is not a valid integer value\n");

    // ReadFromPTEFile replaces a missing path with the default file, but the command refuses a
    // path the user named.
    o = Run({"--element", "H", "--pte", QString::fromStdString((folder / "none.pte").string())});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "numora-calc: " + (folder / "none.pte").string() + ": no such periodic table file\n");
}

// A folder keeps the window's fallback to the default file, and says so; a
// FIFO or a device is refused as every reader refuses it.
TEST_F(PeriodicCommandTest, AFolderFallsBackAloudAndAFifoOrDeviceIsRefused) {
    const std::string given = (folder / "tables").string();
    std::filesystem::create_directory(given);
    Output o = Run({"--element", "He", "--pte", QString::fromStdString(given)});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "numora-calc: " + given + " is a folder, not a periodic table file: using the built-in periodic table\n");
    // With no default file in the data folder, the fallback prints the same as a run without
    // --pte.
    EXPECT_EQ(o.out, Run({"--element", "He"}).out);

    std::string path;
    // Once the default file exists, the same folder argument falls back to it and the message
    // names its path, which this call stores in path.
    ASSERT_TRUE(periodic::WriteToDefPTEFile(path, periodic::DefaultPteFile(folder.path())).ok());
    o = Run({"--element", "He", "--pte", QString::fromStdString(given)});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "numora-calc: " + given + " is a folder, not a periodic table file: using " + path + "\n");

    const std::string fifo = (folder / "pipe.pte").string();
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so the test
    // would hang if the command didn't refuse it first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& special : {fifo, std::string("/dev/null")}) {
        o = Run({"--element", "He", "--pte", QString::fromStdString(special)});
        EXPECT_EQ(o.status, 1) << special;
        EXPECT_EQ(o.out, "") << special;
        EXPECT_EQ(o.err, "Cannot read \"" + special + "\": not a regular file\n") << special;
    }
}

TEST_F(PeriodicCommandTest, DefaultFileOnStandardOutput) {
    const Output o = Run({"--pte-default"});
    EXPECT_EQ(o.status, 0);
    std::string path;
    ASSERT_TRUE(periodic::WriteToDefPTEFile(path, folder / "numora.pte").ok());
    // The printed text must equal the written file byte for byte, including its CR LF line ends.
    EXPECT_EQ(o.out, numora::testing::ReadBytes(folder / "numora.pte"));
}

}  // namespace
}  // namespace numora::calc
