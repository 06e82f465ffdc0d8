// The library file as the window handles it: which file ConstFilePath leads
// to, the loaded flag that Save needs, and failures that keep what was there.

#include "constants/library_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/data_folder.h"
#include "constants/con_file.h"
#include "constants/library_messages.h"
#include "tests/common/scratch_folder.h"

namespace numora::constants {
namespace {

using numora::testing::FolderNames;
using numora::testing::ReadBytes;
using numora::testing::ScratchFolder;
using numora::testing::WriteBytes;

class LibraryDocumentTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    // As the settings write it when no library was chosen: the folder itself.
    std::string constFilePath = common::FolderText(folder.path());
    std::filesystem::path defaultFile = folder / kDefaultLibraryFileName;
    LibraryDocument document{constFilePath, defaultFile};
};

TEST_F(LibraryDocumentTest, FirstStartWritesTheDefaultFileAndReadsIt) {
    // The path names a folder, so it is not taken as a library file.
    ASSERT_TRUE(document.ReadFromConstFile().ok());
    EXPECT_EQ(constFilePath, "");
    EXPECT_FALSE(document.Loaded());
    EXPECT_TRUE(document.Library().Empty());

    ASSERT_TRUE(document.LoadAtStart().ok());
    EXPECT_EQ(constFilePath, defaultFile.string());
    EXPECT_TRUE(document.Loaded());
    EXPECT_EQ(document.StatusText(), defaultFile.string());
    EXPECT_EQ(document.Library().Categories(), DefaultLibrary().Categories());
    EXPECT_EQ(ReadBytes(defaultFile).substr(0, 22), "[Physical constants]\r\n");
}

TEST_F(LibraryDocumentTest, FolderPathFallsBackToTheDefaultFileAndAFilePathIsRead) {
    WriteBytes(defaultFile, "[Default]\r\nd = 1 //\r\n");
    ASSERT_TRUE(document.LoadAtStart().ok());
    EXPECT_NE(document.Library().Find("Default", "d"), nullptr);
    EXPECT_EQ(constFilePath, defaultFile.string());

    const auto mine = folder / "mine.con";
    WriteBytes(mine, "[Mine]\nm = 2 // LF line ends\n");
    constFilePath = mine.string();
    ASSERT_TRUE(document.ReadFromConstFile().ok());
    EXPECT_EQ(document.Library().Find("Default", "d"), nullptr);
    EXPECT_EQ(document.Library().Find("Mine", "m")->rec, (TConstRec{"2", " LF line ends"}));
    EXPECT_EQ(document.OpenFileName(), mine.string());
    // The default file is left alone once a library is found.
    EXPECT_EQ(ReadBytes(defaultFile), "[Default]\r\nd = 1 //\r\n");
}

TEST_F(LibraryDocumentTest, NewThenSaveWritesAnEmptyLibraryOnlyWhenAFileWasLoaded) {
    // Without a loaded file Save writes nothing.
    document.New();
    auto written = document.WriteToConstFile();
    ASSERT_TRUE(written.ok());
    EXPECT_FALSE(written.value());
    EXPECT_TRUE(FolderNames(folder.path()).empty());

    const auto mine = folder / "mine.con";
    WriteBytes(mine, "[Mine]\r\nm=2 //\r\n");
    ASSERT_TRUE(document.Open(mine).ok());
    ASSERT_TRUE(document.Loaded());
    document.New();
    written = document.WriteToConstFile();
    ASSERT_TRUE(written.ok());
    EXPECT_TRUE(written.value());
    EXPECT_EQ(ReadBytes(mine), "");
}

TEST_F(LibraryDocumentTest, OpenANewNameThenSaveAs) {
    const auto fresh = folder / "fresh.con";
    ASSERT_TRUE(document.Open(fresh).ok());
    EXPECT_FALSE(document.Loaded());
    EXPECT_EQ(constFilePath, fresh.string());

    const int c = document.Library().AddCategory("Mine").value();
    ASSERT_TRUE(document.Library().AddConstant(c, "g", "9.81", "(m/s^2)").ok());
    ASSERT_TRUE(document.SaveAs(fresh).ok());
    EXPECT_TRUE(document.Loaded());
    EXPECT_EQ(ReadBytes(fresh), "[Mine]\r\ng=9.81 //(m/s^2)\r\n\r\n");
}

TEST_F(LibraryDocumentTest, FailedReadKeepsTheLibraryAndCannotBeSavedOverTheFile) {
    ASSERT_TRUE(document.LoadAtStart().ok());
    const auto before = document.Library().Categories();

    const auto broken = folder / "broken.con";
    const std::string brokenBytes = "[Mine]\r\na = 1 //\r\nA = 2 //\r\nb = 3 //\r\n";
    WriteBytes(broken, brokenBytes);
    auto read = document.Open(broken);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.message(), broken.string() + ", line 3: " + DuplicateMessage("A"));
    EXPECT_EQ(document.Library().Categories(), before);
    EXPECT_FALSE(document.Loaded());
    EXPECT_EQ(document.StatusText(), "");

    // Save after the failure must not replace the user's file.
    auto written = document.WriteToConstFile();
    ASSERT_TRUE(written.ok());
    EXPECT_FALSE(written.value());
    EXPECT_EQ(ReadBytes(broken), brokenBytes);
}

TEST_F(LibraryDocumentTest, FailedSaveKeepsWhatWasThereAndSays) {
    ASSERT_TRUE(document.LoadAtStart().ok());
    // A folder in the way of the chosen file name.
    const auto blocked = folder / "blocked.con";
    std::filesystem::create_directory(blocked);
    WriteBytes(blocked / "inner", "kept");
    auto saved = document.SaveAs(blocked);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.message().find("blocked.con"), std::string::npos) << saved.message();
    EXPECT_EQ(ReadBytes(blocked / "inner"), "kept");
    EXPECT_EQ(document.Library().Categories(), DefaultLibrary().Categories());

    // A default file that cannot be written leaves ConstFilePath as it was.
    std::filesystem::remove(defaultFile);
    std::filesystem::create_directory(defaultFile);
    const std::string path = constFilePath;
    EXPECT_FALSE(document.Default().ok());
    EXPECT_EQ(constFilePath, path);
}

}  // namespace
}  // namespace numora::constants
