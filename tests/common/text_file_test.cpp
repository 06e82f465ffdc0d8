/*
 * Checks reading, quoting, replacing and appending text files. Reading turns bytes into UTF-8
 * lines without their line ends and refuses what is not a regular text file of acceptable size.
 * Writing is tested for its result and for what stays behind: permissions, links, the earlier
 * content and the names in the folder. The tests that depend on file permissions are skipped for
 * root, to whom they do not apply.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/scratch_folder.h"

namespace numora::common {
namespace {

using numora::testing::FolderNames;
using numora::testing::ReadBytes;
using numora::testing::RunningAsRoot;
using numora::testing::ScratchFolder;
using numora::testing::WriteBytes;

// One input file as raw bytes and the UTF-8 lines that reading it must give; `what` names the case
// in a failure.
struct ReadCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(TextFileRead, LineEndsAndEncodings) {
    // A line end closes a line and does not open another, so "a\n" is one line and an empty file
    // has none. The encoding is chosen for the whole file: if any sequence is not valid UTF-8,
    // every byte is read as Windows-1252. In the last case the valid pair C3 A9 therefore becomes
    // two letters, because of the single E9 after it.
    const std::vector<ReadCase> cases = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"mixed", "a\nb\r\nc", {"a", "b", "c"}},
        {"empty file", "", {}},
        {"one empty line", "\r\n", {""}},
        {"empty lines kept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        {"lone CR stays in its line", "a\rb\r\r\n", {"a\rb\r"}},
        {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBFx = 1\r\n", {"x = 1"}},
        {"valid UTF-8 unchanged", "caf\xC3\xA9 \xE2\x82\xAC", {"caf\xC3\xA9 \xE2\x82\xAC"}},
        {"Windows-1252 letters", "caf\xE9\r\n", {"caf\xC3\xA9"}},
        {"Windows-1252 0x80 to 0x9F", "\x80\x85\x99\x9F", {"\xE2\x82\xAC\xE2\x80\xA6\xE2\x84\xA2\xC5\xB8"}},
        {"unassigned 0x81 becomes U+0081", "\x81", {"\xC2\x81"}},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", {"\xC3\x80\xC2\xAF"}},
        {"UTF-16 surrogate is not UTF-8", "\xED\xA0\x80", {"\xC3\xAD\xC2\xA0\xE2\x82\xAC"}},
        {"truncated UTF-8 sequence", "ab\xE2\x82", {"ab\xC3\xA2\xE2\x80\x9A"}},
        {"one bad byte makes the whole file Windows-1252", "\xC3\xA9 \xE9", {"\xC3\x83\xC2\xA9 \xC3\xA9"}},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        // The same file is overwritten in each round, so every case also replaces the longer or
        // shorter content of the one before.
        WriteBytes(folder / "in.txt", c.bytes);
        auto read = ReadTextFile(folder / "in.txt");
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.error();
        EXPECT_EQ(read.value(), c.lines) << c.what;
        // The lines visited in place are the same lines, counted alike.
        auto content = ReadTextFileContent(folder / "in.txt");
        ASSERT_TRUE(content.ok()) << c.what;
        // Lines() must agree with ReadTextFile on the cases where counts easily differ, such as an
        // empty file or a missing final line end.
        EXPECT_EQ(content.value().Lines().Count(), c.lines.size()) << c.what;
    }
}

TEST(TextLines, AQuotedLineKeepsItsFirstEightyCharacters) {
    const std::string eighty(80, 'x');
    // Exactly 80 characters still fit, so no dots are added; the 81st brings them.
    EXPECT_EQ(QuotedLine(eighty), eighty);
    EXPECT_EQ(QuotedLine(eighty + "y"), eighty + "...");
    // Characters, not bytes: "é" is two bytes and is never cut in half.
    std::string accents;
    for (int i = 0; i < 81; ++i) accents += "\xC3\xA9";
    // 80 characters of two bytes each are 160 bytes. A limit counted in bytes would stop after 40
    // of them.
    EXPECT_EQ(QuotedLine(accents), accents.substr(0, 160) + "...");
    EXPECT_EQ(FileLineMessage("a.con", 7, "Bad"), "a.con, line 7: Bad");
}

TEST(TextFileRead, HugeLineIsReadWhole) {
    ScratchFolder folder;
    // 8 MiB and 17 bytes, so that the length is not a round multiple of a likely buffer size.
    const std::string line(8 * 1024 * 1024 + 17, 'x');
    WriteBytes(folder / "big.txt", "{" + line + "}\r\nend");
    auto read = ReadTextFile(folder / "big.txt");
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read.value().size(), 2u);
    // The two extra bytes are the braces around the line; the CR LF is not part of it.
    EXPECT_EQ(read.value()[0].size(), line.size() + 2);
    EXPECT_EQ(read.value()[1], "end");
}

TEST(TextFileRead, RefusesWhatIsNotAReadableTextFile) {
    ScratchFolder folder;
    // The length of 16 is given because the text holds zero bytes, and a plain C string would end
    // at the first of them.
    WriteBytes(folder / "binary.dat", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    WriteBytes(folder / "big.txt", std::string(2000, 'a'));
    std::filesystem::create_directory(folder / "folder.txt");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so the
    // reader must not block on it.
    ASSERT_EQ(::mkfifo((folder / "fifo.txt").c_str(), 0600), 0);

    struct Case {
        std::string file;
        // The limit is passed for each case: 2000 bytes against 1000 shows the size check without
        // a huge file.
        std::size_t maxBytes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"missing.txt", kMaxTextFileBytes, "No such file or directory"},
        {"binary.dat", kMaxTextFileBytes, "not a text file"},
        {"big.txt", 1000, "too large"},
        {"folder.txt", kMaxTextFileBytes, "it is a folder"},
        {"fifo.txt", kMaxTextFileBytes, "not a regular file"},  // and it does not hang
    };
    for (const auto& c : cases) {
        auto read = ReadTextFile(folder / c.file, c.maxBytes);
        ASSERT_FALSE(read.ok()) << c.file;
        // The message must hold both the cause and the file name, since a user may see it without
        // knowing which file was being read.
        EXPECT_NE(read.error().find(c.expected), std::string::npos) << read.error();
        EXPECT_NE(read.error().find(c.file), std::string::npos) << "names the file: " << read.error();
    }
}

TEST(TextFileRead, UnreadableFile) {
    // Root passes permission checks, so the read would succeed and the test would fail for no good
    // reason.
    if (RunningAsRoot()) GTEST_SKIP() << "root reads files without read permission";
    ScratchFolder folder;
    WriteBytes(folder / "locked.txt", "secret\r\n");
    ::chmod((folder / "locked.txt").c_str(), 0);
    auto read = ReadTextFile(folder / "locked.txt");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("Permission denied"), std::string::npos) << read.error();
}

TEST(TextFileWrite, WritesUtf8WithCrLfAndReadsBack) {
    ScratchFolder folder;
    const std::vector<std::string> lines = {"Constants", "{", "", "caf\xC3\xA9 = 1;", "}"};
    ASSERT_TRUE(WriteTextFileAtomically(folder / "out.txt", lines).ok());
    // Every line gets a CR LF, the last one too, and the empty line is kept as a bare CR LF.
    EXPECT_EQ(ReadBytes(folder / "out.txt"), "Constants\r\n{\r\n\r\ncaf\xC3\xA9 = 1;\r\n}\r\n");
    auto read = ReadTextFile(folder / "out.txt");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), lines);
    // The target is the only name in the folder, so no temporary file remains after a successful
    // save.
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(TextFileWrite, PermissionsAndLinks) {
    ScratchFolder folder;
    struct stat st {};

    ASSERT_TRUE(WriteFileAtomically(folder / "new.txt", "a").ok());
    ASSERT_EQ(::stat((folder / "new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "a new file";

    ::chmod((folder / "new.txt").c_str(), 0600);
    // Replacing a file could easily give it the default 0644 again; the 0600 set just before must
    // survive.
    ASSERT_TRUE(WriteFileAtomically(folder / "new.txt", "b").ok());
    ASSERT_EQ(::stat((folder / "new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a replaced file keeps its permissions";

    // The mode option sets the permissions of a file that does not exist yet, as a key file needs.
    ASSERT_TRUE(WriteFileAtomically(folder / "key", "c", {.mode = 0600}).ok());
    ASSERT_EQ(::stat((folder / "key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The link's target is relative and is resolved from the link's own folder, not from the
    // current one.
    std::filesystem::create_symlink("new.txt", folder / "link.txt");
    ASSERT_TRUE(WriteFileAtomically(folder / "link.txt", "through the link").ok());
    // The write must reach new.txt and leave the link in place; renaming a new file over the link
    // would turn it into a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
    EXPECT_EQ(ReadBytes(folder / "new.txt"), "through the link");
}

TEST(TextFileWrite, FailedSaveLeavesWhatWasThere) {
    ScratchFolder folder;
    // A folder in the way of the file.
    std::filesystem::create_directory(folder / "in-the-way.txt");
    // A file inside makes the folder's content checkable: it must still be there after the refused
    // save.
    WriteBytes(folder / "in-the-way.txt" / "inner", "kept");
    auto status = WriteTextFileAtomically(folder / "in-the-way.txt", {"new"});
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("in-the-way.txt"), std::string::npos) << status.message();
    EXPECT_EQ(ReadBytes(folder / "in-the-way.txt" / "inner"), "kept");

    // A folder that does not exist.
    EXPECT_FALSE(WriteTextFileAtomically(folder / "no-such-folder" / "f.txt", {"new"}).ok());

    // No temporary file is left behind.
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"in-the-way.txt"});
}

TEST(TextFileWrite, FolderNotWritableLeavesPreviousFile) {
    if (RunningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
    ScratchFolder folder;
    const auto sub = folder / "ro";
    std::filesystem::create_directory(sub);
    WriteBytes(sub / "f.txt", "previous\r\n");
    ::chmod(sub.c_str(), 0555);
    // The folder's 0555 is what stops the save, as no new name can be created in it; f.txt keeps
    // its own permissions.
    auto status = WriteTextFileAtomically(sub / "f.txt", {"new"});
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Permission denied"), std::string::npos) << status.message();
    EXPECT_EQ(ReadBytes(sub / "f.txt"), "previous\r\n");
}

// A write that fails half-way (here: the file size limit is reached, as on a
// full disk) must leave the previous file whole and no temporary file.
[[noreturn]] void WriteBeyondTheSizeLimit(const std::filesystem::path& file) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead, and that error is what is wanted here.
    struct rlimit limit {};
    // The hard limit is lowered too, and an ordinary process can't raise it again, so this may run
    // only in a process that is about to end.
    limit.rlim_cur = limit.rlim_max = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 100000 bytes against a limit of 4096: the file can be opened and partly written before the
    // failure comes.
    auto status = WriteFileAtomically(file, std::string(100000, 'x'));
    // Status 0 means that the write failed for the expected reason; a success or another error
    // gives 1. _Exit leaves at once, without running destructors or exit handlers.
    std::_Exit(!status.ok() && status.message().find("too large") != std::string::npos ? 0 : 1);
}

TEST(TextFileWriteDeathTest, WriteFailingHalfWayLeavesPreviousFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScratchFolder folder;
    const auto file = folder / "f.txt";
    WriteBytes(file, "previous\r\n");
    // The helper runs in a child process, so its size limit and ignored signal do not reach the
    // other tests. Its exit status brings the result back.
    EXPECT_EXIT(WriteBeyondTheSizeLimit(file), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(file), "previous\r\n");
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"f.txt"});
}

TEST(TextFileAppend, CreatesThenAppends) {
    ScratchFolder folder;
    // The log does not exist yet, so the first call creates it; the second must add to it and not
    // start over.
    ASSERT_TRUE(AppendToFile(folder / "log", "one\r\n").ok());
    ASSERT_TRUE(AppendToFile(folder / "log", "two\r\n").ok());
    EXPECT_EQ(ReadBytes(folder / "log"), "one\r\ntwo\r\n");

    std::filesystem::create_directory(folder / "dir");
    // A folder can't be opened for appending, and the failure comes back as a status.
    EXPECT_FALSE(AppendToFile(folder / "dir", "x").ok());
}

}  // namespace
}  // namespace numora::common
