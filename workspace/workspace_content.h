#pragma once
// The parts of a workspace that its file and its snapshots hold, as plain
// values. The session fills a WorkspaceContent from its panes and constants
// list before writing, and receives WorkspaceSections (raw section texts)
// when a file or snapshot is read.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace numora::workspace {

// One row of the constants list after its header: the name as the user wrote
// it, the expression it is defined by, and a free description.
struct ConstantRow {
    std::string name;
    std::string expression;
    std::string description;

    bool operator==(const ConstantRow&) const = default;
};

// What a workspace file stores. `constants` are all rows of the constants
// list after the header, in row order, so the six control-variable rows come
// first (see ControlVariableRows). The pane texts keep their own line breaks
// (CR LF, LF or CR); they are written with their outer blanks removed.
struct WorkspaceContent {
    std::vector<ConstantRow> constants;
    std::string functionVariable;
    std::string definitions;
    std::string expressions;
};

// Where a file's line begins in a section's text: from `offset` on, the
// text came from file line `line` (counted from 1).
struct SectionLine {
    std::size_t offset = 0;
    std::size_t line = 0;
};

// The four section texts of a workspace file or snapshot, by position.
struct WorkspaceSections {
    std::string constants;
    std::string functionVariable;
    std::string definitions;
    std::string expressions;
    // For a file: the lines the constants text came from, so that its
    // messages can name them (none for a snapshot).
    std::vector<SectionLine> constantsLines;
};

// The control variables' names in index order (1 to 6).
inline constexpr std::array<std::string_view, 6> kControlVariableNames = {
    "from", "to", "step", "colwidth", "dettolerance", "integrtolerance"};

inline constexpr std::string_view kInternalConstantDescription = "Internal constant";

// The rows 1 to 6 of a fresh constants list: 'FROM', '_from', "Internal constant", ...
std::vector<ConstantRow> ControlVariableRows();

// The definitions pane's content in a new workspace (three lines, CR LF).
inline constexpr std::string_view kDefaultDefinitions =
    "f(x)~Sin(x),\r\nFact(n)~if(eq(n,0),1,n*Fact(n-1)),\r\ny=1/3";

// A new workspace: the six control-variable rows, function variable "x",
// the default definitions and no expressions. The default workspace file is
// written from it on first start.
WorkspaceContent DefaultWorkspaceContent();

}  // namespace numora::workspace
