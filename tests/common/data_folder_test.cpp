/*
 * Checks how a program's data folder is chosen from environment variables, how it is created, and
 * what happens when it can't be. Environment() stands in for the process environment, so the tests
 * can try combinations without changing real variables. The choice itself is tested on paths that
 * are never created, while the creation tests work inside a ScratchFolder. That class also sets
 * NUMORA_HOME, which the one call without a lookup relies on.
 */
#include "common/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "tests/common/scratch_folder.h"

namespace numora::common {
namespace {

using numora::testing::ScratchFolder;
using numora::testing::WriteBytes;

// Makes a lookup that owns a copy of the map, so it may outlive the argument. A name not in the
// map gives nullopt, which is distinct from a variable set to an empty string.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataFolder, ChoosesTheFolderByEnvironment) {
    struct Case {
        const char* what;
        std::string program;
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // The program's own variable is used as it stands, XDG_CONFIG_HOME gets the program name
    // added, and HOME gets .config and the name. The variable follows the program: zelfin reads
    // ZELFIN_HOME and passes over NUMORA_HOME.
    const std::vector<Case> cases = {
        {"own variable first", "numora",
         {{"NUMORA_HOME", "/data/n"}, {"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}},
         "/data/n"},
        {"XDG next", "numora", {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/numora"},
        {"empty variables are unset", "numora",
         {{"NUMORA_HOME", ""}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.config/numora"},
        {"relative XDG ignored", "numora", {{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/home/u"}},
         "/home/u/.config/numora"},
        {"the loader has its own variable", "zelfin",
         {{"NUMORA_HOME", "/data/n"}, {"ZELFIN_HOME", "/data/z"}},
         "/data/z"},
        {"the loader's XDG folder", "zelfin", {{"NUMORA_HOME", "/data/n"}, {"XDG_CONFIG_HOME", "/xdg"}},
         "/xdg/zelfin"},
    };
    for (const auto& c : cases) {
        auto folder = ResolveDataFolder(c.program, Environment(c.environment));
        // Must stop here on an error, because the next line reads the value.
        ASSERT_TRUE(folder.ok()) << c.what << ": " << folder.error();
        EXPECT_EQ(folder.value(), c.expected) << c.what;
    }
}

TEST(DataFolder, CreatedOnFirstUse) {
    ScratchFolder scratch;
    // Neither a nor a/b exists yet, so the parent folders have to be created too.
    const auto wanted = scratch / "a/b/numora";
    auto folder = DataFolder("numora", Environment({{"NUMORA_HOME", wanted.string()}}));
    ASSERT_TRUE(folder.ok()) << folder.error();
    EXPECT_EQ(folder.value(), wanted);
    struct stat st {};
    ASSERT_EQ(::stat(wanted.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Only the owner may enter or list the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Again: already there, nothing to do.
    EXPECT_TRUE(DataFolder("numora", Environment({{"NUMORA_HOME", wanted.string()}})).ok());

    // The real environment, which the tests point at the scratch folder.
    auto fromProcess = DataFolder("numora");
    ASSERT_TRUE(fromProcess.ok());
    // The ScratchFolder constructor put its own path into NUMORA_HOME, so the real lookup must
    // lead there.
    EXPECT_EQ(fromProcess.value(), scratch.path());
}

TEST(DataFolder, FileInTheWayIsAnError) {
    ScratchFolder scratch;
    WriteBytes(scratch / "taken", "a file");
    auto folder = DataFolder("numora", Environment({{"NUMORA_HOME", (scratch / "taken").string()}}));
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find("taken"), std::string::npos) << folder.error();
    // Here the file stands where a parent folder is needed, so creating the folder below it must
    // fail as well.
    auto deeper = DataFolder("numora", Environment({{"NUMORA_HOME", (scratch / "taken/sub").string()}}));
    EXPECT_FALSE(deeper.ok());
}

TEST(DataFolder, FolderTextEndsWithOneSeparator) {
    // Callers can append a file name directly; a separator already there is not doubled.
    EXPECT_EQ(FolderText("/home/u/.config/numora"), "/home/u/.config/numora/");
    EXPECT_EQ(FolderText("/home/u/.config/numora/"), "/home/u/.config/numora/");
}

}  // namespace
}  // namespace numora::common
