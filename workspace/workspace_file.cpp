/*
 * Converts workspace content to brace-delimited text and back. The file and the snapshot are both
 * built by SectionLines, so their four sections share one layout and differ in how an empty pane
 * is written. A save runs CheckWorkspaceContent before anything is written, because the reader
 * goes by braces alone and has no escape for them. Reading feeds a SectionScanner, whose sections
 * may be taken only once WellFormed holds. The file scan goes line by line and records where each
 * piece of the constants text came from, while the snapshot scan takes the whole text and trims
 * each section.
 */
#include "workspace/workspace_file.h"

#include "common/ascii_text.h"
#include "common/text_file.h"

namespace numora::workspace {
namespace {

using common::IsBlank;
using common::TrimBlanks;

// The order is part of the format: SectionLines writes the titles by index, and the reader tells
// sections apart by position.
constexpr std::array<std::string_view, 4> kSectionTitles = {"Constants", "Function variable", "User definitions",
                                                            "Mathematical expressions"};

// A pane's text as lines; `emptyGivesLine` decides whether an empty pane
// still takes one (empty) line.
void AppendPane(std::vector<std::string>& lines, std::string_view text, bool emptyGivesLine) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty()) {
        if (emptyGivesLine) lines.emplace_back();
        return;
    }
    for (auto& line : common::SplitTextLines(trimmed)) lines.push_back(std::move(line));
}

std::vector<std::string> SectionLines(const WorkspaceContent& content, bool emptyPaneGivesLine) {
    std::vector<std::string> lines;
    lines.emplace_back(kSectionTitles[0]);
    lines.emplace_back("{");
    for (const auto& row : content.constants) lines.push_back(ConstantLine(row));
    lines.emplace_back("}");
    lines.emplace_back();
    lines.emplace_back(kSectionTitles[1]);
    lines.emplace_back("{");
    // Added even when it is empty, so this section has a body line in snapshots too, unlike the
    // panes.
    lines.push_back(content.functionVariable);
    lines.emplace_back("}");
    lines.emplace_back();
    lines.emplace_back(kSectionTitles[2]);
    lines.emplace_back("{");
    AppendPane(lines, content.definitions, emptyPaneGivesLine);
    lines.emplace_back("}");
    lines.emplace_back();
    lines.emplace_back(kSectionTitles[3]);
    lines.emplace_back("{");
    AppendPane(lines, content.expressions, emptyPaneGivesLine);
    lines.emplace_back("}");
    return lines;
}

bool HasBrace(std::string_view text) { return text.find_first_of("{}") != std::string_view::npos; }
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }
bool Has(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

// Returns the words that complete "holds ..." in CheckWorkspaceContent's message, or an empty
// string when the constant can be written. A blank description is not checked, since ConstantLine
// leaves it out.
std::string ConstantProblem(const ConstantRow& row) {
    const bool described = !IsBlank(row.description);
    if (HasBrace(row.name) || HasBrace(row.expression) || (described && HasBrace(row.description))) {
        return "\"{\" or \"}\"";
    }
    if (HasLineBreak(row.name) || HasLineBreak(row.expression) || (described && HasLineBreak(row.description))) {
        return "a line break";
    }
    // SplitConstantsSection ends an entry at the first ";", so an expression "1;2" would be cut
    // after the 1.
    if (Has(row.name, ";") || Has(row.expression, ";") || (described && Has(row.description, ";"))) return "\";\"";
    // An entry is split at its first "=": the name "a=b" with the expression 1 would read back as
    // name "a", expression "b = 1".
    if (Has(row.name, "=")) return "\"=\" in its name";
    // The first "//" after the "=" starts the description, so the expression "4//2" would come
    // back as 4 with the description "2".
    if (Has(row.name, "//") || Has(row.expression, "//")) return "\"//\" in its name or expression";
    // Once an entry has a description, the reader takes a second "=" as the sign of a missing ";"
    // and drops the entry. Without a description, "x = a=b;" reads back whole.
    if (described && Has(row.description, "=")) return "\"=\" in its description";
    if (described && Has(row.expression, "=")) return "\"=\" in its expression together with a description";
    return {};
}

}  // namespace

std::string ConstantLine(const ConstantRow& row) {
    std::string line = row.name + " = " + std::string(TrimBlanks(row.expression));
    // The description keeps its blanks and stands before the ";", so name "k", expression " 2 "
    // and description " rate" give "k = 2 // rate;".
    if (!IsBlank(row.description)) line += " //" + row.description;
    line += ";";
    return line;
}

std::vector<std::string> WorkspaceFileLines(const WorkspaceContent& content) { return SectionLines(content, true); }

common::Status CheckWorkspaceContent(const WorkspaceContent& content) {
    const std::string prefix = "The workspace was not saved: ";
    for (const auto& row : content.constants) {
        if (auto problem = ConstantProblem(row); !problem.empty()) {
            return common::Status::Error(prefix + "the constant \"" + row.name + "\" holds " + problem +
                                         ", which the workspace file cannot hold");
        }
    }
    const std::array<std::pair<std::string_view, std::string_view>, 3> texts = {{
        {"function variable", content.functionVariable},
        {"definitions", content.definitions},
        {"expressions", content.expressions},
    }};
    for (const auto& [what, text] : texts) {
        if (HasBrace(text)) {
            return common::Status::Error(prefix + "the " + std::string(what) +
                                         " hold \"{\" or \"}\", which mark the sections of a workspace file");
        }
    }
    return {};
}

common::Status ScrieFisier(const std::filesystem::path& file, const WorkspaceContent& content) {
    if (auto check = CheckWorkspaceContent(content); !check.ok()) return check;
    return common::WriteTextFileAtomically(file, WorkspaceFileLines(content));
}

std::string ScrieString(const WorkspaceContent& content, std::string_view results) {
    std::vector<std::string> lines = SectionLines(content, false);
    lines.emplace_back();
    lines.emplace_back("RESULTS");
    lines.emplace_back("{");
    AppendPane(lines, results, false);
    lines.emplace_back("}");
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Braces do not nest: in "{a{b}c}" the a goes to section 1, the b to section 2, and the c is
// dropped because the first "}" already ended collecting. The state carries over between calls.
void SectionScanner::Feed(std::string_view text) {
    for (const char c : text) {
        if (broken_) return;
        if (c == '}') {
            ++closed_;
            inside_ = false;
        } else if (c == '{') {
            inside_ = true;
            ++opened_;
        } else if (inside_ && opened_ >= 1 && opened_ <= buffers_.size()) {
            buffers_[opened_ - 1].push_back(c);
        }
        // Checked after each character, because a later "{" could even out the counts again: "}{"
        // ends with one of each but is still broken.
        if (opened_ < closed_) broken_ = true;
    }
}

// Moves the buffers out, so call it once, after the last use of ConstantsSize.
WorkspaceSections SectionScanner::TakeSections() {
    return {std::move(buffers_[0]), std::move(buffers_[1]), std::move(buffers_[2]), std::move(buffers_[3])};
}

WorkspaceFileScan ScanWorkspaceFileLines(common::LineSource lines) {
    SectionScanner scanner;
    std::vector<SectionLine> constantsLines;
    lines.ForEach([&](std::string_view line, std::size_t number) {
        if (scanner.Broken()) return false;
        const std::size_t before = scanner.ConstantsSize();
        // Inside() is asked before the line is scanned. The line with the "{" therefore gets no
        // line end, and the line end added after a closing "}" falls outside the section and is
        // dropped.
        if (scanner.Inside() && !IsBlank(line)) {
            scanner.Feed(line);
            scanner.Feed("\r\n");
        } else {
            scanner.Feed(line);
        }
        // Only lines that added to the constants text are recorded, so offsets strictly grow, as
        // EntryLines needs. After "k = 1;" plus CR LF the next line starts at offset 8.
        if (scanner.ConstantsSize() != before) constantsLines.push_back({before, number});
        return true;
    });
    const bool ok = scanner.WellFormed();
    if (!ok) return {false, {}};
    WorkspaceFileScan scan{true, scanner.TakeSections()};
    scan.sections.constantsLines = std::move(constantsLines);
    return scan;
}

SnapshotScan ScanSnapshotText(std::string_view text) {
    SectionScanner scanner;
    scanner.Feed(text);
    if (!scanner.WellFormed()) return {};
    WorkspaceSections s = scanner.TakeSections();
    // The trimmed copy is complete before it is assigned, so the view into `t` is not read after
    // `t` changes.
    const auto trim = [](std::string& t) { t = std::string(TrimBlanks(t)); };
    trim(s.constants);
    trim(s.functionVariable);
    trim(s.definitions);
    trim(s.expressions);
    return {true, std::move(s)};
}

WorkspaceFileRead ReadWorkspaceFile(const std::filesystem::path& file) {
    WorkspaceFileRead read;
    auto text = common::ReadTextFileContent(file);
    if (!text.ok()) {
        read.result = WorkspaceFileRead::Result::Unreadable;
        read.message = text.error();
        return read;
    }
    auto scan = ScanWorkspaceFileLines(text.value().Lines());
    if (!scan.wellFormed) {
        read.result = WorkspaceFileRead::Result::BadFormat;
        read.message = file.string() + ": " + std::string(kBadFileFormat);
        return read;
    }
    read.result = WorkspaceFileRead::Result::Loaded;
    read.sections = std::move(scan.sections);
    return read;
}

}  // namespace numora::workspace
