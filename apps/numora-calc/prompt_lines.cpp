/*
 * Supplies the lines of the interactive modes from one of two sources. The constructor makes a
 * line editor only for the Editing kind, and Next then reads through it; otherwise Next reads the
 * stream itself.
 */
#include "prompt_lines.h"

#include <unistd.h>

#include <istream>
#include <ostream>

#include "common/data_folder.h"
#include "engine/builtin_table.h"

namespace numora::calc {

PromptKind PromptKindOfTerminal() {
    // Input is tested first: piped input gives None even when the output is a terminal.
    if (isatty(STDIN_FILENO) != 1) return PromptKind::None;
    return isatty(STDOUT_FILENO) == 1 ? PromptKind::Editing : PromptKind::Plain;
}

std::vector<std::string> BuiltinNames() { return {kBuiltinNames.begin(), kBuiltinNames.end()}; }

std::string HistoryFile() {
    const auto folder = common::DataFolder("numora");
    if (!folder.ok()) return {};
    return (folder.value() / "numora-calc.history").string();
}

PromptLines::PromptLines(PromptKind kind, std::istream& in, std::ostream& out,
                         std::function<std::vector<std::string>()> names)
    : kind_(kind), in_(in), out_(out) {
    if (kind_ == PromptKind::Editing) editor_ = std::make_unique<LineEditor>(HistoryFile(), std::move(names));
}

std::optional<std::string> PromptLines::Next() {
    if (editor_) {
        // The editor does not write through this stream, so pending output must go out before its
        // prompt.
        out_.flush();
        return editor_->ReadLine();
    }
    if (kind_ == PromptKind::Plain) out_ << "> " << std::flush;
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void PromptLines::Finish() {
    if (kind_ != PromptKind::None) out_ << '\n';
}

}  // namespace numora::calc
