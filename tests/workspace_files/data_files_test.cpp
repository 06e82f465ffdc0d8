/*
 * Checks where the calculator keeps its files and when its default workspace gets written. The
 * paths must lie directly in the folder set through NUMORA_HOME, and a workspace that already
 * exists must be left as it is.
 */
#include "workspace/data_files.h"

#include <gtest/gtest.h>

#include "tests/common/scratch_folder.h"
#include "workspace/workspace_file.h"

namespace numora::workspace {
namespace {

using numora::testing::ReadBytes;
using numora::testing::ScratchFolder;
using numora::testing::WriteBytes;

TEST(DataFiles, NamedAfterTheProgramInTheDataFolder) {
    ScratchFolder folder;  // sets NUMORA_HOME
    auto files = LocateCalculatorFiles();
    ASSERT_TRUE(files.ok()) << files.error();
    EXPECT_EQ(files.value().folder, folder.path());
    EXPECT_EQ(files.value().settings, folder / "numora.ini");
    EXPECT_EQ(files.value().log, folder / "numora.log");
    EXPECT_EQ(files.value().defaultWorkspace, folder / "numora.txt");
}

TEST(DataFiles, DefaultWorkspaceWrittenOnlyOnFirstStart) {
    ScratchFolder folder;
    const auto file = CalculatorFilesIn(folder.path()).defaultWorkspace;
    auto first = EnsureDefaultWorkspaceFile(file, DefaultWorkspaceContent());
    ASSERT_TRUE(first.ok()) << first.error();
    // The value tells whether the file was written by this call: true on the first start, false on
    // the second.
    EXPECT_TRUE(first.value());
    EXPECT_TRUE(ReadBytes(file).starts_with("Constants\r\n{\r\nFROM = _from //Internal constant;\r\n"));

    // This text is no valid workspace, which shows that the file's existence decides and not
    // whether it can be read.
    WriteBytes(file, "the user's own, even if damaged {");
    auto again = EnsureDefaultWorkspaceFile(file, DefaultWorkspaceContent());
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.value());
    EXPECT_EQ(ReadBytes(file), "the user's own, even if damaged {");
}

}  // namespace
}  // namespace numora::workspace
