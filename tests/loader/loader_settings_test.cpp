// The loader's settings file: each section's rules, the sealed password.

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "loader/loader_settings.h"
#include "tests/common/scratch_folder.h"

namespace {

using namespace numora::loader;

// Checks how the lines of a settings file become LoaderSettings and how settings become lines
// again. ParseLoaderSettings works on lines in memory with an optional key, ReadLoaderSettings
// starts from a folder, and LoaderSettingsLines needs a key to seal the password. Each section is
// judged by itself, so one can be ignored while the others are used.
TEST(LoaderSettings, DefaultsWhenTheFileIsMissing) {
    numora::testing::ScratchFolder folder;
    const LoaderSettings settings = ReadLoaderSettings(folder.path());
    EXPECT_EQ(settings.login.userName, "sysdba");
    EXPECT_EQ(settings.login.password, "plumtreex");
    EXPECT_EQ(settings.accessPath, "");
    EXPECT_FALSE(settings.position.has_value());
    // Reading writes nothing, not even a key.
    EXPECT_TRUE(numora::testing::FolderNames(folder.path()).empty());
}

TEST(LoaderSettings, SectionsFollowTheirRules) {
    const LoaderSettings settings = ParseLoaderSettings(
        {"[FormPos]", "Top=10", "Left=x", "Height=300", "Width=400", "Memo1Height=90", "Memo2Height=80",
         "[Paths]", "ExchangeFileName=/data/rates.mdb", "FirebirdFileName=localhost:/data/a=b.fdb",
         "[Firebird]", "UserName=loader", "Password=clear secret", "Extra=1"},
        nullptr);
    ASSERT_TRUE(settings.position.has_value());
    EXPECT_EQ(*settings.position, (FormPosition{10, 0, 300, 400, 90, 80}));  // "x" keeps its default
    EXPECT_EQ(settings.accessPath, "/data/rates.mdb");
    EXPECT_EQ(settings.firebirdPath, "localhost:/data/a=b.fdb");  // the text after the first "="
    EXPECT_EQ(settings.login.userName, "sysdba");  // three entries: the section is ignored

    // One entry short of the six used above: the position stays empty instead of being partly
    // filled.
    const LoaderSettings five = ParseLoaderSettings({"[FormPos]", "Top=1", "Left=2", "Height=3", "Width=4", "Memo1Height=5"}, nullptr);
    EXPECT_FALSE(five.position.has_value());
}

TEST(LoaderSettings, ThePasswordIsWrittenSealedAndAClearOneIsStillRead) {
    numora::testing::ScratchFolder folder;
    // The key is kept in the same folder that is read back below, where ReadLoaderSettings needs
    // it to open the sealed password.
    const auto key = numora::common::SecretKey::LoadOrCreate(folder.path());
    ASSERT_TRUE(key.ok()) << key.error();
    LoaderSettings settings;
    settings.login = {"loader", "s3cret pass"};
    settings.firebirdPath = "/data/rates.fdb";
    const auto lines = LoaderSettingsLines(settings, key.value());
    for (const std::string& line : lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    // ReadLoaderSettings gets only the folder, so the file must have the name it looks for.
    ASSERT_TRUE(numora::common::WriteTextFileAtomically(folder / "zelfin.ini", lines).ok());
    const LoaderSettings back = ReadLoaderSettings(folder.path());
    EXPECT_EQ(back.login.userName, "loader");
    EXPECT_EQ(back.login.password, "s3cret pass");
    EXPECT_FALSE(back.passwordWasClear);
    EXPECT_EQ(back.firebirdPath, "/data/rates.fdb");

    // With a key at hand, a password that was not sealed is still taken as written, and
    // passwordWasClear tells the caller so.
    const LoaderSettings older = ParseLoaderSettings({"[Firebird]", "UserName=u", "Password=plain"}, &key.value());
    EXPECT_EQ(older.login.password, "plain");
    EXPECT_TRUE(older.passwordWasClear);
}

}  // namespace
