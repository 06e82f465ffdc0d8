// The .sle file: what is written, what reads back, and what is refused.

#include "linsys/system_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linsys/linsys_messages.h"
#include "tests/common/scratch_folder.h"

namespace numora::linsys {
namespace {

using numora::testing::ReadBytes;
using numora::testing::WriteBytes;
using Result = SystemFileRead::Result;

// Saves and loads a pair of texts, variables and equations, through a file in a scratch folder
// made anew for each test. ScrieFisier returns a status, CitesteFisier a result code with a
// message and the texts. Tests save and compare the bytes, save and read back, or plant raw bytes
// with WriteBytes to see how they are understood.
class SystemFile : public ::testing::Test {
protected:
    numora::testing::ScratchFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    std::filesystem::path file = folder / "system.sle";
};

TEST_F(SystemFile, WritesTwoTitledBraceSections) {
    ASSERT_TRUE(ScrieFisier(file, {" x, y,\r\nz ", "x+y-1,\r\ny-z,\r\nz"}).ok());
    // The variables lose their outer blanks and their line break, while the blank after the first
    // comma stays: " x, y,\r\nz " becomes "x, y,z". The equations keep their line breaks.
    EXPECT_EQ(ReadBytes(file),
              "List of variables\r\n{\r\nx, y,z\r\n}\r\n\r\nSystem of linear equatins\r\n{\r\n"
              "x+y-1,\r\ny-z,\r\nz\r\n}\r\n");
    // No helper file may stay behind next to the saved one.
    EXPECT_EQ(numora::testing::FolderNames(folder.path()), std::vector<std::string>{"system.sle"});
}

TEST_F(SystemFile, ReadsBackVariablesWithoutBlanksAndEquationsByLine) {
    ASSERT_TRUE(ScrieFisier(file, {kDefaultVariables.data(), std::string(kDefaultEquations)}).ok());
    const SystemFileRead read = CitesteFisier(file);
    ASSERT_EQ(read.result, Result::Loaded);
    EXPECT_EQ(read.texts.variables, "x,y,z");
    // Every equation line comes back with its own line end.
    EXPECT_EQ(read.texts.equations, std::string(kDefaultEquations) + "\r\n");
}

TEST_F(SystemFile, StructureComesFromTheBracesAlone) {
    struct Case {
        const char* name;
        const char* bytes;
        const char* variables;
        const char* equations;
    };
    const std::vector<Case> cases = {
        // A blank line gets no line end (its blanks stay).
        {"no titles, LF ends", "{\n a ,\n b\n}\n{\na+b,\n\n   \na-b\n}\n", "a,b", "a+b,\r\n   a-b\r\n"},
        // Text after a "{" joins the next line: that line was not read inside the section.
        {"text after the braces on their lines", "vars {x\n}eqs{ 2 x\n-1 }\n", "x", " 2 x-1 "},
        {"nested braces count as two sections", "{{x}}", "", "x"},
        {"empty sections", "{}{}", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        const SystemFileRead read = CitesteFisier(file);
        ASSERT_EQ(read.result, Result::Loaded);
        EXPECT_EQ(read.texts.variables, c.variables);
        EXPECT_EQ(read.texts.equations, c.equations);
    }
}

TEST_F(SystemFile, BadFormats) {
    // None of these holds exactly two opening and two closing braces, unlike "{{x}}" above, which
    // does and loads.
    for (const char* bytes : {"{x}", "{x}{y}{z}", "{x}{y", "}{x}{y}{", "{x}}{y}{", ""}) {
        SCOPED_TRACE(bytes);
        WriteBytes(file, bytes);
        const SystemFileRead read = CitesteFisier(file);
        EXPECT_EQ(read.result, Result::BadFormat);
        EXPECT_EQ(read.message, file.string() + ": Bad file format");
    }
}

TEST_F(SystemFile, MissingFileIsUnreadable) {
    const SystemFileRead read = CitesteFisier(folder / "none.sle");
    EXPECT_EQ(read.result, Result::Unreadable);
    EXPECT_NE(read.message, "");
}

TEST_F(SystemFile, BraceIsRefusedAndThePreviousFileKept) {
    ASSERT_TRUE(ScrieFisier(file, {"x", "x-1"}).ok());
    const std::string before = ReadBytes(file);
    // One brace of each kind, one in each text. Since reading finds the sections by braces alone,
    // a saved "}" in the equations would end their section early.
    for (const SystemTexts& texts : {SystemTexts{"x", "x-1}"}, SystemTexts{"{x", "x-1"}}) {
        const common::Status saved = ScrieFisier(file, texts);
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saved.message(), kBraceNotSaved);
    }
    // The same bytes as before show that the refusal came without changing the earlier file.
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(SystemFile, FailedWriteIsReported) {
    // The folder "missing" was never made, so the file cannot be created there.
    const common::Status saved = ScrieFisier(folder / "missing" / "system.sle", {"x", "x-1"});
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.message(), "");
}

}  // namespace
}  // namespace numora::linsys
