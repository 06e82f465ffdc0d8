/*
 * Exercises the undo history of workspace snapshots and the log file that grows with it. Adding
 * puts the index past the newest snapshot, while undo and redo move it and hand back the snapshot
 * to reload. AddHistory ties the two parts together: a snapshot new to the history is also
 * appended to the log, and a repeated one changes neither. A log that cannot be written must not
 * cost the user the history entry.
 */
#include "workspace/history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "tests/common/scratch_folder.h"
#include "workspace/log_file.h"
#include "workspace/workspace_file.h"

namespace numora::workspace {
namespace {

using numora::testing::ReadBytes;
using numora::testing::ScratchFolder;

// What the history shows to the outside: the status text and whether Undo and Redo are available.
struct State {
    std::string status;
    bool undo;
    bool redo;
};

void ExpectState(const History& h, const State& s, const char* when) {
    EXPECT_EQ(h.StatusText(), s.status) << when;
    EXPECT_EQ(h.UndoEnabled(), s.undo) << when;
    EXPECT_EQ(h.RedoEnabled(), s.redo) << when;
}

TEST(History, ThreeSavesThenUndoAndRedo) {
    History h;
    ExpectState(h, {"History Index: 0/0", false, false}, "new");
    EXPECT_EQ(h.Undo(), std::nullopt);
    EXPECT_EQ(h.Redo(), std::nullopt);

    EXPECT_TRUE(h.Add("one"));
    EXPECT_TRUE(h.Add("two"));
    EXPECT_TRUE(h.Add("three"));
    ExpectState(h, {"History Index: 3/3", true, false}, "after three adds");
    EXPECT_EQ(h.Current(), std::nullopt) << "the index is past the last snapshot";

    // Positions count from 0, so "one", "two" and "three" sit at 0, 1 and 2. The index stands at 3
    // after the adds; undo lowers it to 2 and returns the snapshot there, which is the newest one.
    EXPECT_EQ(h.Undo(), std::optional<std::string>("three"));
    ExpectState(h, {"History Index: 2/3", true, true}, "first undo reloads the newest");
    EXPECT_EQ(h.Undo(), std::optional<std::string>("two"));
    ExpectState(h, {"History Index: 1/3", true, true}, "second undo");
    EXPECT_EQ(h.Redo(), std::optional<std::string>("three"));
    // The status is 2/3 as after the first undo, but Redo was enabled then and is disabled now.
    // The flag therefore depends on the last move too and cannot be worked out from index and
    // count alone.
    ExpectState(h, {"History Index: 2/3", true, false}, "redo reaches the last position");
    EXPECT_EQ(h.Redo(), std::nullopt) << "Redo is disabled";
    EXPECT_EQ(h.Current(), std::optional<std::string>("three"));

    EXPECT_EQ(h.Undo(), std::optional<std::string>("two"));
    EXPECT_EQ(h.Undo(), std::optional<std::string>("one"));
    ExpectState(h, {"History Index: 0/3", false, true}, "undo down to the oldest");
    EXPECT_EQ(h.Undo(), std::nullopt) << "Undo is disabled";
    EXPECT_EQ(h.Current(), std::optional<std::string>("one"));

    EXPECT_EQ(h.Redo(), std::optional<std::string>("two"));
    EXPECT_EQ(h.Redo(), std::optional<std::string>("three"));
    ExpectState(h, {"History Index: 2/3", true, false}, "back to the newest");

    // The index jumps from 2 to 4: the new snapshot goes to the end, the count rises from 3 to 4,
    // and the index again lies one past the last position.
    EXPECT_TRUE(h.Add("four"));
    ExpectState(h, {"History Index: 4/4", true, false}, "an add after undo appends and disables Redo");

    h.Clear();
    ExpectState(h, {"History Index: 0/0", false, false}, "cleared");
    EXPECT_EQ(h.Current(), std::nullopt);
}

TEST(History, EqualSnapshotIsNotAddedAgain) {
    History h;
    EXPECT_TRUE(h.Add("Constants\r\nA = 1;"));
    EXPECT_TRUE(h.Add("Constants\r\nB = 1;"));
    EXPECT_EQ(h.Undo(), std::optional<std::string>("Constants\r\nB = 1;"));
    // The match is with the first snapshot, although the index stands at the second, so the
    // comparison is not limited to the current or newest one.
    EXPECT_FALSE(h.Add("CONSTANTS\r\na = 1;")) << "letter case ignored, any stored snapshot";
    ExpectState(h, {"History Index: 1/2", true, true}, "nothing changed by a refused add");
}

TEST(History, UndoAtTheStartAndRedoPastTheEnd) {
    History h;
    EXPECT_TRUE(h.Add("one"));
    EXPECT_EQ(h.Undo(), std::optional<std::string>("one"));
    ExpectState(h, {"History Index: 0/1", false, true}, "undo to 0");
    // Redo at the last position: disabled, Undo enabled, index to the count.
    EXPECT_EQ(h.Redo(), std::nullopt);
    ExpectState(h, {"History Index: 1/1", true, false}, "redo past the end");
}

TEST(LogFile, EntryText) {
    // std::tm counts years from 1900 and months from 0, so month 2 is March. The expected stamp
    // 03.07.2024 puts the month before the day.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 15;
    when.tm_min = 4;
    when.tm_sec = 9;
    EXPECT_EQ(LogEntryText("Constants\r\n{\r\n}\r\n", when),
              std::string(65, '=') + "\r\n03.07.2024 15:04:09\r\n\r\nConstants\r\n{\r\n}\r\n\r\n");
}

TEST(LogFile, SavingTwiceWithoutChangeAddsOneEntry) {
    ScratchFolder folder;
    const auto log = folder / "numora.log";
    History h;
    const std::string snapshot = ScrieString(DefaultWorkspaceContent(), "");

    auto first = AddHistory(h, snapshot, log);
    EXPECT_TRUE(first.added);
    EXPECT_TRUE(first.log.ok()) << first.log.message();
    auto second = AddHistory(h, snapshot, log);
    EXPECT_FALSE(second.added);
    EXPECT_EQ(h.StatusText(), "History Index: 1/1");

    const std::string text = ReadBytes(log);
    EXPECT_EQ(text.find(std::string(65, '=')), 0u);
    // The search starts one character in, where just 64 of the first rule's 65 signs remain, so
    // that rule cannot match itself. A hit would mean a second entry.
    EXPECT_EQ(text.find(std::string(65, '='), 1), std::string::npos) << "one entry";
    EXPECT_TRUE(text.ends_with(snapshot + "\r\n"));

    auto other = AddHistory(h, ScrieString(DefaultWorkspaceContent(), "1"), log);
    EXPECT_TRUE(other.added);
    // The earlier text must still be there unchanged at the front, so the log is extended and not
    // rewritten.
    EXPECT_TRUE(ReadBytes(log).starts_with(text)) << "entries are appended";
}

TEST(LogFile, UnwritableLogKeepsTheHistoryEntry) {
    ScratchFolder folder;
    // A directory of that name cannot be opened for writing as a file, so the failure occurs even
    // when the tests run as root.
    std::filesystem::create_directory(folder / "numora.log");
    History h;
    auto result = AddHistory(h, "snapshot", folder / "numora.log");
    EXPECT_TRUE(result.added);
    EXPECT_FALSE(result.log.ok());
    EXPECT_NE(result.log.message().find("numora.log"), std::string::npos) << result.log.message();
    // The snapshot stays in the history although the log failed; the two results are reported
    // separately.
    EXPECT_EQ(h.StatusText(), "History Index: 1/1");

    History empty;
    EXPECT_TRUE(WriteToLogFile(folder / "other.log", empty).ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "other.log")) << "an empty history writes nothing";

    if (numora::testing::RunningAsRoot()) return;  // root writes into read-only files
    numora::testing::WriteBytes(folder / "locked.log", "older entries");
    ::chmod((folder / "locked.log").c_str(), 0);
    // The file exists but its mode 0 denies all access, so this covers a refused open, in contrast
    // to the directory above. The snapshot differs from the first one, as an equal one would not
    // be added.
    result = AddHistory(h, "another snapshot", folder / "locked.log");
    EXPECT_TRUE(result.added);
    EXPECT_NE(result.log.message().find("Permission denied"), std::string::npos) << result.log.message();
    EXPECT_EQ(h.StatusText(), "History Index: 2/2");
}

}  // namespace
}  // namespace numora::workspace
