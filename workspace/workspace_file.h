#pragma once
// The workspace file and the workspace snapshot text.
//
// File: four sections, each a title line, "{", the body and "}", with an
// empty line between sections: "Constants", "Function variable", "User
// definitions", "Mathematical expressions". A snapshot is the same text built
// in memory plus a "RESULTS" section; it feeds the undo history and the log.
//
// Reading takes structure from the braces alone: titles are ignored, the
// sections count by position, and a fifth or later section is dropped.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "common/text_lines.h"
#include "workspace/workspace_content.h"

namespace numora::workspace {

inline constexpr std::string_view kBadFileFormat = "Bad file format";
inline constexpr std::string_view kBadSnapshotFormat = "CitesteString -> Bad format";

// One constants-section line: 'name = expression;' or, with a description
// that is not blank, 'name = expression //description;'. The expression is
// written with its outer blanks removed.
std::string ConstantLine(const ConstantRow& row);

// The file's lines, without line ends. An empty pane gives one empty line.
std::vector<std::string> WorkspaceFileLines(const WorkspaceContent& content);

// Whether `content` would read back as it is: braces anywhere, or in a
// constant a line break, a ";", an "=" in the name or description, a "//" in
// the name or expression, or an "=" in an expression that has a description,
// would break the file or lose the constant. The error names what and where.
common::Status CheckWorkspaceContent(const WorkspaceContent& content);

// Writes the workspace file (`ScrieFisier`'s file part): refuses content that
// would not read back (see CheckWorkspaceContent), then writes atomically,
// so a failed save leaves the previous file as it was. The caller then sets
// its caption and adds a snapshot to the history.
common::Status ScrieFisier(const std::filesystem::path& file, const WorkspaceContent& content);

// The snapshot text (`ScrieString`): the file's lines, an empty line,
// "RESULTS", "{", the trimmed results text and "}", each followed by CR LF.
// Here an empty pane (definitions, expressions, results) adds no line.
std::string ScrieString(const WorkspaceContent& content, std::string_view results);

// Counts braces over text fed piece by piece: a "{" opens section number
// `opened`, a "}" closes; characters inside sections 1 to 4 are kept, others
// dropped. Broken as soon as more sections were closed than opened.
class SectionScanner {
public:
    void Feed(std::string_view text);
    bool Inside() const { return inside_; }
    bool Broken() const { return broken_; }
    // Balanced, at least four sections, never broken.
    bool WellFormed() const { return !broken_ && opened_ == closed_ && opened_ >= 4; }
    // Sections opened and closed so far, for files with another section count.
    std::size_t Opened() const { return opened_; }
    std::size_t Closed() const { return closed_; }
    std::size_t ConstantsSize() const { return buffers_[0].size(); }
    WorkspaceSections TakeSections();

private:
    std::array<std::string, 4> buffers_;
    std::size_t opened_ = 0;
    std::size_t closed_ = 0;
    bool inside_ = false;
    bool broken_ = false;
};

// The file's scan over its lines: a line read inside a section that is not
// blank gets CR LF appended before its characters are scanned, so blank lines
// inside a section disappear and text after a "{" joins the next line.
// Section texts are kept as scanned (with their line ends).
struct WorkspaceFileScan {
    bool wellFormed = false;
    WorkspaceSections sections;
};
WorkspaceFileScan ScanWorkspaceFileLines(common::LineSource lines);

// The snapshot's scan over the whole text at once (its own line ends kept);
// each section text then has its outer blanks and line ends removed.
struct SnapshotScan {
    bool wellFormed = false;
    WorkspaceSections sections;
};
SnapshotScan ScanSnapshotText(std::string_view text);

// Reads a workspace file from disk: unreadable files report their reason,
// badly formed ones kBadFileFormat.
struct WorkspaceFileRead {
    enum class Result { Loaded, Unreadable, BadFormat };
    Result result = Result::Unreadable;
    WorkspaceSections sections;  // only when Loaded
    std::string message;         // otherwise
};
WorkspaceFileRead ReadWorkspaceFile(const std::filesystem::path& file);

}  // namespace numora::workspace
