#include "workspace/workspace_loading.h"

#include <array>

#include "common/ascii_text.h"
#include "common/text_lines.h"

namespace numora::workspace {
namespace {

using common::TrimBlanks;

constexpr std::string_view kMissingEquals = "Bad constants section : missing '=' : ";
constexpr std::string_view kMissingSemicolon = "Bad constants section : missing ';' : ";
constexpr std::string_view kDoubledControlVariable = "Doublecating variable name : ";

// The file lines of places in a constants section whose line ends were
// removed before it was cut into entries: a cursor walks the text as read,
// line ends included, alongside the places asked for, which only grow.
class EntryLines {
public:
    EntryLines(std::string_view section, const std::vector<SectionLine>& lines) : section_(section), lines_(lines) {
        // The cut text begins at the section's first character that is not blank.
        while (at_ < section_.size() && common::IsBlankChar(section_[at_])) ++at_;
    }

    // The file line of character `place` of the text without line ends.
    std::size_t LineOf(std::size_t place) {
        while (at_ < section_.size() && (IsLineEnd(section_[at_]) || kept_ < place)) {
            if (!IsLineEnd(section_[at_])) ++kept_;
            ++at_;
        }
        while (line_ + 1 < lines_.size() && lines_[line_ + 1].offset <= at_) ++line_;
        return lines_.empty() ? 0 : lines_[line_].line;
    }

private:
    static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
    std::string_view section_;
    const std::vector<SectionLine>& lines_;
    std::size_t at_ = 0;
    std::size_t kept_ = 0;
    std::size_t line_ = 0;
};

// The messages of one constants section, naming its file and line when it
// was read from a file.
class SectionMessages {
public:
    SectionMessages(std::string_view text, std::string_view section, std::string_view file,
                    const std::vector<SectionLine>& lines)
        : text_(text), file_(file), lines_(section, lines) {}

    // `prefix` + `quoted` for the entry that begins at `entry` in the text.
    ConstantsStep operator()(std::string_view prefix, std::string_view quoted, std::string_view entry) {
        ConstantsStep step;
        step.kind = ConstantsStep::Kind::Message;
        // An entry may be as long as the file: it is quoted by its beginning.
        step.message = std::string(prefix) + common::QuotedLine(quoted);
        if (!file_.empty()) {
            const std::string_view from = common::TrimBlanks(entry);
            const std::size_t place = static_cast<std::size_t>((from.empty() ? entry : from).data() - text_.data());
            step.message = common::FileLineMessage(file_, lines_.LineOf(place), step.message);
        }
        return step;
    }

private:
    std::string_view text_;
    std::string_view file_;
    EntryLines lines_;
};

// 1 to 6 for a control variable's name, letter case ignored; 0 otherwise.
int ControlVariableIndex(std::string_view name) {
    for (std::size_t i = 0; i < kControlVariableNames.size(); ++i) {
        if (common::EqualsIgnoreCase(name, kControlVariableNames[i])) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

std::vector<ConstantsStep> SplitConstantsSection(std::string_view section, std::string_view file,
                                                 const std::vector<SectionLine>& lines) {
    std::string text(TrimBlanks(section));
    text = std::string(TrimBlanks(common::RemoveChar(text, '\r')));
    text = std::string(TrimBlanks(common::RemoveChar(text, '\n')));
    SectionMessages Message(text, section, file, lines);

    std::vector<ConstantsStep> steps;
    std::array<bool, 6> defined{};
    std::string_view rest(text);
    for (auto semicolon = rest.find(';'); semicolon != std::string_view::npos; semicolon = rest.find(';')) {
        const std::string_view entry = rest.substr(0, semicolon);
        rest.remove_prefix(semicolon + 1);

        const auto eq = entry.find('=');
        if (eq == std::string_view::npos) {
            steps.push_back(Message(kMissingEquals, entry, entry));
            continue;
        }
        const std::string_view afterEquals = entry.substr(eq + 1);
        ConstantRow row;
        row.name = std::string(TrimBlanks(entry.substr(0, eq)));
        const auto slashes = afterEquals.find("//");
        if (slashes == std::string_view::npos) {
            row.expression = std::string(afterEquals);
        } else {
            if (afterEquals.find('=') != std::string_view::npos) {
                steps.push_back(Message(kMissingSemicolon, afterEquals, entry));
                continue;
            }
            row.expression = std::string(TrimBlanks(afterEquals.substr(0, slashes)));
            row.description = std::string(afterEquals.substr(slashes + 2));
        }

        const int control = ControlVariableIndex(row.name);
        if (control != 0) {
            if (defined[control - 1]) {
                steps.push_back(Message(kDoubledControlVariable, row.name, entry));
                continue;
            }
            defined[control - 1] = true;
        }
        ConstantsStep store;
        store.kind = ConstantsStep::Kind::Store;
        store.row = control;
        store.constant = std::move(row);
        steps.push_back(std::move(store));
    }
    if (!rest.empty()) steps.push_back(Message(kMissingSemicolon, rest, rest));
    return steps;
}

void ReadDatas(const WorkspaceSections& sections, WorkspaceLoader& loader, std::string_view file) {
    loader.ResetConstants();
    for (const auto& step : SplitConstantsSection(sections.constants, file, sections.constantsLines)) {
        if (step.kind == ConstantsStep::Kind::Message) {
            loader.ShowMessage(step.message);
        } else {
            loader.StoreConstant(step.row, step.constant);
        }
    }
    loader.RefreshConstants();
    // Trimmed here as well as by the check: a file's section keeps its line end.
    loader.CheckFunctionVariable(TrimBlanks(sections.functionVariable));
    loader.LoadDefinitions(sections.definitions);
    loader.LoadExpressions(sections.expressions);
}

WorkspaceFileRead::Result CitesteFisier(const std::filesystem::path& file, WorkspaceLoader& loader) {
    auto read = ReadWorkspaceFile(file);
    if (read.result != WorkspaceFileRead::Result::Loaded) {
        loader.ShowMessage(read.message);
        return read.result;
    }
    ReadDatas(read.sections, loader, file.string());
    return read.result;
}

bool CitesteString(std::string_view snapshot, WorkspaceLoader& loader) {
    auto scan = ScanSnapshotText(snapshot);
    if (!scan.wellFormed) {
        loader.ShowMessage(kBadSnapshotFormat);
        return false;
    }
    ReadDatas(scan.sections, loader);
    return true;
}

}  // namespace numora::workspace
