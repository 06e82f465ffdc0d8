#include "interpolation/sheet_file.h"

#include <charconv>
#include <system_error>

#include "common/ascii_text.h"
#include "common/text_file.h"
#include "interpolation/interpolation_messages.h"

namespace numora::interpolation {
namespace {

using common::TrimBlanks;

// Cuts `text` (trimmed) at its first comma or, without a comma, at its first
// blank: the field before, and the trimmed rest after.
std::pair<std::string_view, std::string_view> CutField(std::string_view text) {
    std::size_t at = text.find(',');
    if (at == std::string_view::npos) {
        at = 0;
        while (at < text.size() && !common::IsBlankChar(text[at])) ++at;
        if (at == text.size()) return {text, {}};
    }
    return {TrimBlanks(text.substr(0, at)), TrimBlanks(text.substr(at + 1))};
}

bool Has(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

bool HasBlank(std::string_view text) {
    for (const char c : text) {
        if (common::IsBlankChar(c)) return true;
    }
    return false;
}

// A row number as a sheet file gives it: a decimal number, nothing else.
bool IsNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return ec == std::errc() && end == text.data() + text.size();
}

struct Cells {
    std::string_view x;
    std::string_view f;
    // False for a line of three or more fields whose first is no row number.
    bool sheetLine = true;
};

Cells SplitSheetLine(std::string_view line) {
    const auto [first, afterFirst] = CutField(TrimBlanks(line));
    if (afterFirst.empty()) return {first, {}};
    const auto [second, rest] = CutField(afterFirst);
    if (rest.empty()) return {first, second};
    // Three fields begin with the row number, which is read past.
    return {second, rest, IsNumber(first)};
}

}  // namespace

bool IsSheetLine(std::string_view line) { return SplitSheetLine(line).sheetLine; }

SheetRow ParseSheetLine(std::string_view line) {
    const Cells cells = SplitSheetLine(line);
    return {std::string(cells.x), std::string(cells.f)};
}

common::Outcome<SheetRows> ReadSheetFile(const std::filesystem::path& file) {
    using Result = common::Outcome<SheetRows>;
    auto text = common::ReadTextFileContent(file);
    if (!text.ok()) return Result::Error(text.error());
    const common::LineSource lines = text.value().Lines();
    // Counted before any row is made: a sheet beyond what the grid holds is
    // refused without building it.
    const std::size_t count = lines.Count();
    if (count > static_cast<std::size_t>(kMaxRowCount)) {
        return Result::Error(file.string() + ": " + std::to_string(count) + std::string(kTooManyLines));
    }
    std::string error;
    // The rows' bytes, so that they are stored without regrowing.
    std::size_t bytes = 0;
    lines.ForEach([&](std::string_view line, std::size_t number) {
        const Cells cells = SplitSheetLine(line);
        bytes += SheetRows::StoredBytes(cells.x, cells.f);
        if (cells.sheetLine) return true;
        error = common::FileLineMessage(file.string(), number,
                                        std::string(kNotASheetLine) + common::QuotedLine(TrimBlanks(line)));
        return false;
    });
    if (!error.empty()) return Result::Error(error);
    SheetRows rows;
    rows.reserve(count, bytes);
    lines.ForEach([&](std::string_view line, std::size_t) {
        const Cells cells = SplitSheetLine(line);
        rows.push_back(cells.x, cells.f);
        return true;
    });
    return rows;
}

common::Outcome<std::vector<std::string>> SheetFileLines(const SheetRows& rows) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string number = std::to_string(r + 1);
        const std::string_view x = TrimBlanks(rows.X(r));
        const std::string_view f = TrimBlanks(rows.F(r));
        const auto refuse = [&](std::string_view why) {
            return common::Outcome<std::vector<std::string>>::Error(std::string(kCannotSaveRow) + number +
                                                                    std::string(why));
        };
        if (Has(x, '\r') || Has(x, '\n') || Has(f, '\r') || Has(f, '\n')) return refuse(kLineBreakInCell);
        // Read back, an empty last field leaves the x cell to the row number.
        if (f.empty()) return refuse(kEmptyFCell);
        // The reader's fields end at the first comma of the line.
        if (Has(x, ',')) return refuse(kCommaInXCell);
        // Fields separated by blanks unless a comma or blank inside a cell
        // would cut them elsewhere; then by commas, which only f may hold.
        const bool blanksSeparate = !x.empty() && !HasBlank(x) && !Has(f, ',');
        const std::string_view separator = blanksSeparate ? "  " : ",";
        std::string line = number;
        line += separator;
        line += x;
        line += separator;
        line += f;
        lines.push_back(std::move(line));
    }
    return lines;
}

common::Status WriteSheetFile(const std::filesystem::path& file, const SheetRows& rows) {
    const auto lines = SheetFileLines(rows);
    if (!lines.ok()) return common::Status::Error(lines.error());
    return common::WriteTextFileAtomically(file, lines.value());
}

}  // namespace numora::interpolation
