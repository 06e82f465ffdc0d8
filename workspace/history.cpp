/*
 * Keeps a list of snapshots and moves an index through it, with two flags that gate Undo and Redo.
 * With A and B added the index is 2: Undo gives B at 1, a second Undo gives A at 0, and Redo gives
 * B again.
 */
#include "workspace/history.h"

#include "common/ascii_text.h"

namespace numora::workspace {

bool History::Add(std::string snapshot) {
    // Older snapshots count too, and a refused one leaves the index and both flags alone.
    for (const auto& stored : snapshots_) {
        if (common::EqualsIgnoreCase(stored, snapshot)) return false;
    }
    snapshots_.push_back(std::move(snapshot));
    index_ = snapshots_.size();
    undoEnabled_ = true;
    redoEnabled_ = false;
    return true;
}

std::optional<std::string> History::Undo() {
    if (!undoEnabled_) return std::nullopt;
    if (index_ > 0) {
        --index_;
        redoEnabled_ = true;
        if (index_ == 0) undoEnabled_ = false;
        return snapshots_[index_];
    }
    undoEnabled_ = false;
    redoEnabled_ = !snapshots_.empty();
    return std::nullopt;
}

std::optional<std::string> History::Redo() {
    if (!redoEnabled_) return std::nullopt;
    if (index_ + 1 < snapshots_.size()) {
        ++index_;
        undoEnabled_ = true;
        if (index_ + 1 == snapshots_.size()) redoEnabled_ = false;
        return snapshots_[index_];
    }
    // The index already stands on the newest snapshot: with one stored, Undo moves to 0 and Redo
    // returns nothing but puts the index back to 1.
    redoEnabled_ = false;
    undoEnabled_ = true;
    index_ = snapshots_.size();
    return std::nullopt;
}

std::optional<std::string> History::Current() const {
    if (index_ < snapshots_.size()) return snapshots_[index_];
    return std::nullopt;
}

void History::Clear() {
    snapshots_.clear();
    index_ = 0;
    undoEnabled_ = false;
    redoEnabled_ = false;
}

std::string History::StatusText() const {
    return "History Index: " + std::to_string(index_) + "/" + std::to_string(snapshots_.size());
}

}  // namespace numora::workspace
