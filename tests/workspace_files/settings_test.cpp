/*
 * Checks how the calculator's settings go to an INI file and come back, using real files in a
 * scratch folder as well as lines held in memory. A read takes start settings as its base: what
 * the file lacks, or what the section rules refuse, keeps the start's value, so several tests
 * choose a start that tells a kept value from a read one. The password is stored sealed with a key
 * kept in the same folder, so a write and a later read must use that folder's key to agree. The
 * last tests cover damaged, unreadable and unsaveable files, where either the start state or the
 * previous file must survive.
 */
#include "workspace/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/data_folder.h"
#include "common/text_file.h"
#include "tests/common/scratch_folder.h"

namespace numora::workspace {
namespace {

using common::IniFile;
using common::SecretKey;
using numora::testing::FolderNames;
using numora::testing::ReadBytes;
using numora::testing::RunningAsRoot;
using numora::testing::ScratchFolder;
using numora::testing::WriteBytes;

class SettingsTest : public ::testing::Test {
protected:
    // Loads the key from the scratch folder, creating it on the first call. Later calls in the
    // same test must give an equal key, because WrittenSettingsReadBack seals with one call's key
    // and unseals with another's.
    SecretKey Key() {
        auto key = SecretKey::LoadOrCreate(folder.path());
        EXPECT_TRUE(key.ok()) << key.error();
        return key.value();
    }
    // Parses the lines in memory, with no settings file involved, and applies them over start.
    // With the default argument, an expected value of {} in a test therefore means that nothing
    // was changed.
    SettingsRead Read(const std::vector<std::string>& lines, CalculatorSettings start = {}) {
        const SecretKey key = Key();
        return ReadSettings(IniFile::Parse(lines), std::move(start), &key);
    }

    // GoogleTest builds a new fixture for each test, so neither a key nor an INI file carries over
    // from one test to the next.
    ScratchFolder folder;
};

TEST_F(SettingsTest, NewFileInFullWithTheDefaults) {
    const SecretKey key = Key();
    auto lines = SettingsLines(CalculatorSettings{}, "/home/u/.config/numora", key);
    ASSERT_TRUE(lines.ok());
    std::vector<std::string> expected = {
        "[FormPos]", "Top=242", "Left=273", "Height=443", "Width=300", "Memo1Height=113", "Memo2Height=161",
        "[View]", "StayOnTop=1", "UserFunctions=1", "ErrorMessage=1", "CurrencyType=0",
        "[Paths]", "FilePath=/home/u/.config/numora/", "ConvFilePath=/home/u/.config/numora/",
        "ConstFilePath=/home/u/.config/numora/", "PTEFilePath=/home/u/.config/numora/", "ExchangeFileName=",
        "[Firebird]", "UserName=sysdba",
    };
    // The extra line is the sealed password, which is checked apart from the fixed text. The
    // assertion also has to stop the test on a wrong count, since back() on an empty vector is
    // undefined.
    ASSERT_EQ(lines.value().size(), expected.size() + 1);
    const std::string password = lines.value().back();
    lines.value().pop_back();
    EXPECT_EQ(lines.value(), expected);

    ASSERT_TRUE(password.starts_with("Password=" + std::string(common::kSealedPrefix))) << password;
    EXPECT_EQ(password.find("plumtreex"), std::string::npos) << "never in clear";
    // "Password=" is 9 characters long, so substr(9) hands Unseal the value alone, with the seal's
    // prefix still on it.
    EXPECT_EQ(key.Unseal(password.substr(9)), std::optional<std::string>("plumtreex"));
}

TEST_F(SettingsTest, WrittenSettingsReadBack) {
    CalculatorSettings s;
    // The order is top, left, height, width, then the two memo heights. Each number differs from
    // its default (242, 273, 443, 300, 113, 161), so a key lost on the way would show up in the
    // final comparison. The -20 covers a negative position.
    s.formPos = {10, -20, 500, 640, 2, 200};
    s.view = {false, false, false, true};  // definitions pane hidden: Memo1Height=2, UserFunctions=0
    s.paths = {"/w/ws.txt", "/w/conv.cnv", "/w/lib.con", "/w/table.pte", "/w/rates.fdb"};
    // The password holds '=', ';', a blank and brackets, characters with a meaning in INI syntax.
    // Sealing and unsealing must bring them back unchanged.
    s.firebird = {"alice", "p=ss;word [x]"};
    const auto file = folder / "numora.ini";
    ASSERT_TRUE(WriteToIniFile(file, s, folder.path(), Key()).ok());

    const std::string text = ReadBytes(file);
    EXPECT_NE(text.find("\r\nMemo1Height=2\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nUserFunctions=0\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos) << "no empty lines";
    EXPECT_EQ(text.find("p=ss"), std::string::npos);

    // Loads the key from the folder again instead of reusing the one passed to the write, so the
    // read also shows that the stored key file is enough to open the seal.
    const SecretKey key = Key();
    const auto read = ReadFromIniFile(file, CalculatorSettings{}, &key);
    EXPECT_EQ(read.error, "");
    EXPECT_FALSE(read.passwordWasClearText);
    EXPECT_EQ(read.settings, s);
}

TEST_F(SettingsTest, SectionAndValueRules) {
    // Exactly six entries is the count at which [FormPos] is applied; the cases below add to this
    // list or replace it.
    const std::vector<std::string> six = {"[FormPos]", "Top=1", "Left=2", "Height=3", "Width=4", "Memo1Height=5",
                                          "Memo2Height=6"};
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        FormPosition formPos;
        ViewSettings view;
    };
    // Works on a copy of six, so one case's additional lines do not reach the next.
    auto plus = [&](std::vector<std::string> more) {
        auto lines = six;
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    // The entry count is checked apart from the values. In the mixed-case row all six lines count,
    // so the section applies, yet "left=x" and "3.5" are no integers and 99999999999 does not fit
    // an int: left, height and the second memo height stay at 273, 443 and 161, while " 44 " and
    // "+5" are read as 44 and 5. [View] has no such count rule, so two or three entries are enough
    // there.
    const std::vector<Case> cases = {
        {"six entries apply", six, {1, 2, 3, 4, 5, 6}, {}},
        {"a seventh key: position and size ignored", plus({"Extra=7"}), {}, {}},
        {"a line without '=' counts as an entry", plus({"junk"}), {}, {}},
        {"five entries ignored", {"[FormPos]", "Top=1", "Left=2", "Height=3", "Width=4", "Memo1Height=5"}, {}, {}},
        {"keys and sections in any letter case, non-integers skipped",
         {"[formpos]", "TOP=1", "left=x", "Height=3.5", "Width= 44 ", "MEMO1HEIGHT=+5", "Memo2Height=99999999999"},
         {1, 273, 443, 44, 5, 161},
         {}},
        {"six entries with an unknown key: the known ones apply",
         {"[FormPos]", "Top=1", "Left=2", "Height=3", "Width=4", "Memo1Height=5", "Bottom=6"},
         {1, 2, 3, 4, 5, 161},
         {}},
        {"0 unchecks, other integers leave items checked",
         {"[View]", "StayOnTop=0", "UserFunctions=7", "ErrorMessage=-1", "CurrencyType=1"},
         {},
         {false, true, true, true}},
        {"non-integers skipped", {"[View]", "StayOnTop=no", "ErrorMessage=0x0", "CurrencyType=yes"}, {}, {}},
        {"CurrencyType any integer but 0",
         {"[View]", "CurrencyType=-3", "UserFunctions=0"},
         {},
         {true, false, true, true}},
    };
    for (const auto& c : cases) {
        const auto read = Read(c.lines);
        EXPECT_EQ(read.settings.formPos, c.formPos) << c.what;
        EXPECT_EQ(read.settings.view, c.view) << c.what;
    }

    // CurrencyType=0 selects Scientific even when the start was Currency.
    CalculatorSettings currency;
    // The default is already Scientific, so only a start with currency on can show that a 0 is
    // really applied and not just skipped.
    currency.view.currency = true;
    EXPECT_FALSE(Read({"[View]", "CurrencyType=0"}, currency).settings.view.currency);
}

TEST_F(SettingsTest, PathsAndFirebirdRules) {
    CalculatorSettings start;
    // The start has a path that the lines do not mention, which makes a kept value distinguishable
    // from an empty one.
    start.paths.convFilePath = "/kept/conv.cnv";
    auto read = Read({"[Paths]", "FilePath=/w/", "exchangefilename=", "[Firebird]", "UserName=bob", "Password=older"},
                     start);
    EXPECT_EQ(read.settings.paths.filePath, "/w/");
    EXPECT_EQ(read.settings.paths.exchangeFileName, "");
    EXPECT_EQ(read.settings.paths.convFilePath, "/kept/conv.cnv") << "a missing key keeps its value";
    EXPECT_EQ(read.settings.firebird.userName, "bob");
    EXPECT_EQ(read.settings.firebird.password, "older") << "a clear password from an older file is used";
    EXPECT_TRUE(read.passwordWasClearText);

    // [Firebird] is applied only with exactly two entries. Both wrong counts name bob, so a login
    // equal to the default shows that the user name was dropped along with the rest.
    read = Read({"[Firebird]", "UserName=bob", "Password=older", "Role=admin"});
    EXPECT_EQ(read.settings.firebird, FirebirdLogin{}) << "three entries: the section is ignored";
    read = Read({"[Firebird]", "UserName=bob"});
    EXPECT_EQ(read.settings.firebird, FirebirdLogin{}) << "one entry: the section is ignored";

    // A password sealed by another user's key does not unseal: taken as clear text.
    ScratchFolder elsewhere;
    // A second scratch folder yields a key of its own, so this text has the form of a seal but
    // cannot be opened with the fixture's key. The read then returns the sealed text itself as the
    // password.
    const std::string foreign = SecretKey::LoadOrCreate(elsewhere.path()).value().Seal("theirs");
    read = Read({"[Firebird]", "UserName=bob", "Password=" + foreign});
    EXPECT_EQ(read.settings.firebird.password, foreign);
    EXPECT_TRUE(read.passwordWasClearText);
}

TEST_F(SettingsTest, ClearPasswordIsSealedAtTheNextSave) {
    const auto file = folder / "numora.ini";
    WriteBytes(file, "[Firebird]\r\nUserName=sysdba\r\nPassword=masterkey\r\n");
    const SecretKey key = Key();
    auto read = ReadFromIniFile(file, {}, &key);
    // Stops here if the clear password was not read, because the search for "masterkey" after the
    // save would then pass without showing anything.
    ASSERT_EQ(read.settings.firebird.password, "masterkey");
    ASSERT_TRUE(WriteToIniFile(file, read.settings, folder.path(), key).ok());
    EXPECT_EQ(ReadBytes(file).find("masterkey"), std::string::npos);
    // The same key opens the new seal, so the password is unchanged while the clear-text flag has
    // gone from set to unset.
    read = ReadFromIniFile(file, {}, &key);
    EXPECT_EQ(read.settings.firebird.password, "masterkey");
    EXPECT_FALSE(read.passwordWasClearText);
}

TEST_F(SettingsTest, StartupWritesAMissingFileThenReadsIt) {
    const auto file = folder / "numora.ini";
    CalculatorSettings start;
    start.view.currency = true;
    // Key() is not called in this test, so the key file found below was made by StartupSettings
    // itself. The start has no file path of its own; the folder's path appears because writing
    // fills in empty paths, and the returned settings come from that written file.
    auto read = StartupSettings(file, start, folder.path());
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.settings.paths.filePath, common::FolderText(folder.path())) << "read back from the new file";
    EXPECT_TRUE(read.settings.view.currency);
    EXPECT_EQ(read.settings.firebird.password, "plumtreex");
    EXPECT_TRUE(std::filesystem::exists(folder / common::kKeyFileName));

    // One [View] entry without the other sections is much shorter than what a save produces, so a
    // rewrite would be visible in the byte comparison.
    WriteBytes(file, "[View]\r\nCurrencyType=1\r\n");
    read = StartupSettings(file, CalculatorSettings{}, folder.path());
    EXPECT_TRUE(read.settings.view.currency) << "an existing file is read, not rewritten";
    EXPECT_EQ(ReadBytes(file), "[View]\r\nCurrencyType=1\r\n");
}

TEST_F(SettingsTest, BadFilesLeaveTheStartState) {
    CalculatorSettings start;
    // 5 is neither the default 242 nor the 1 written further down, so the result tells a kept
    // start from a reset and from a partly applied file.
    start.formPos.top = 5;
    const SecretKey key = Key();

    // The explicit length keeps std::string from stopping at the first NUL: 19 characters of text,
    // the two NULs and the literal's own terminator make 22.
    WriteBytes(folder / "binary.ini", std::string("[View]\r\nStayOnTop=0\0\0", 22));
    auto read = ReadFromIniFile(folder / "binary.ini", start, &key);
    EXPECT_NE(read.error.find("not a text file"), std::string::npos) << read.error;
    EXPECT_EQ(read.settings, start);

    read = ReadFromIniFile(folder / "missing.ini", start, &key);
    EXPECT_NE(read.error.find("missing.ini"), std::string::npos);
    EXPECT_EQ(read.settings, start);

    // Truncated in the middle of [FormPos] and of the sealed password.
    CalculatorSettings s;
    s.formPos.top = 1;
    ASSERT_TRUE(WriteToIniFile(folder / "full.ini", s, folder.path(), key).ok());
    const std::string full = ReadBytes(folder / "full.ini");
    // Cutting before "Width" leaves Top, Left and Height. Top=1 is intact in the file, yet top
    // must stay 5, because the section is refused as a whole.
    WriteBytes(folder / "cut.ini", full.substr(0, full.find("Width")));
    read = ReadFromIniFile(folder / "cut.ini", start, &key);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.settings, start) << "a [FormPos] of three entries is ignored";
    // The password is the last line, so losing the final 10 bytes damages its seal while the six
    // [FormPos] entries stay complete and Top=1 applies.
    WriteBytes(folder / "cut.ini", full.substr(0, full.size() - 10));
    read = ReadFromIniFile(folder / "cut.ini", start, &key);
    EXPECT_EQ(read.settings.formPos.top, 1);
    EXPECT_TRUE(read.passwordWasClearText) << "a cut seal does not open";

    // A huge line is just a long value.
    WriteBytes(folder / "huge.ini", "[Paths]\r\nFilePath=" + std::string(1 << 20, 'p') + "\r\n");
    read = ReadFromIniFile(folder / "huge.ini", start, &key);
    EXPECT_EQ(read.settings.paths.filePath.size(), 1u << 20);

    if (RunningAsRoot()) return;  // root reads files without read permission
    ::chmod((folder / "full.ini").c_str(), 0);
    // The file exists but cannot be opened, so startup must report the error and not treat it as
    // missing. It holds Top=1, and top staying 5 shows that nothing was read.
    read = StartupSettings(folder / "full.ini", start, folder.path());
    EXPECT_NE(read.error.find("Permission denied"), std::string::npos) << read.error;
    EXPECT_EQ(read.settings, start);
}

TEST_F(SettingsTest, FailedSaveKeepsThePreviousFile) {
    const SecretKey key = Key();
    const auto file = folder / "numora.ini";
    ASSERT_TRUE(WriteToIniFile(file, CalculatorSettings{}, folder.path(), key).ok());
    const std::string before = ReadBytes(file);

    CalculatorSettings bad;
    // A line break inside a value would split it into two INI lines, so the save is refused before
    // the file changes, and the message names the key concerned.
    bad.paths.filePath = "/w/a\nb.txt";
    auto status = WriteToIniFile(file, bad, folder.path(), key);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("FilePath"), std::string::npos) << status.message();
    EXPECT_EQ(ReadBytes(file), before);

    // A directory already holding the target name makes the save fail at the file system rather
    // than in the content check.
    std::filesystem::create_directory(folder / "taken.ini");
    EXPECT_FALSE(WriteToIniFile(folder / "taken.ini", CalculatorSettings{}, folder.path(), key).ok());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.ini"));
    // The exact list also shows that neither failed save left a temporary file behind. secret.key
    // comes from the Key() call above.
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"numora.ini", "secret.key", "taken.ini"}));
}

}  // namespace
}  // namespace numora::workspace
