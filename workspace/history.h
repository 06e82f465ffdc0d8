#pragma once
// The undo history: workspace snapshots, oldest first, and an index from 0
// to their count. Right after an add the index equals the count, so the
// first Undo reloads the newest snapshot. The operations return the snapshot
// to load (through CitesteString); loading one never adds one.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace numora::workspace {

class History {
public:
    // `AddHistory`'s history part: stores `snapshot` unless an equal one
    // (letter case ignored) is already stored. True when stored; the caller
    // then appends the log entry.
    bool Add(std::string snapshot);

    // `Undo1Click`: only while Undo is enabled.
    std::optional<std::string> Undo();
    // `Redo1Click`: only while Redo is enabled.
    std::optional<std::string> Redo();
    // `Actual` (reload current): the snapshot at the index when it is a valid position.
    std::optional<std::string> Current() const;
    // `ClearHistory1Click`.
    void Clear();

    std::size_t Index() const { return index_; }
    std::size_t Count() const { return snapshots_.size(); }
    bool UndoEnabled() const { return undoEnabled_; }
    bool RedoEnabled() const { return redoEnabled_; }
    // The newest snapshot, or null when the history is empty.
    const std::string* Newest() const { return snapshots_.empty() ? nullptr : &snapshots_.back(); }

    // "History Index: " + index + "/" + count, for the status bar after every operation.
    std::string StatusText() const;

private:
    std::vector<std::string> snapshots_;
    std::size_t index_ = 0;
    bool undoEnabled_ = false;
    bool redoEnabled_ = false;
};

}  // namespace numora::workspace
