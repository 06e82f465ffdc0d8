#include "conversion/cnv_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/ascii_text.h"
#include "common/ini_file.h"
#include "conversion/conversion_messages.h"

namespace numora::conversion {
namespace {

constexpr std::string_view kFieldSeparator = " : ";

// The text before the next ":" (trimmed), consumed with its ":"; nothing
// when no ":" is left.
std::optional<std::string> TakeField(std::string_view& rest) {
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string field(common::TrimBlanks(rest.substr(0, colon)));
    rest.remove_prefix(colon + 1);
    return field;
}

// A decimal integer, or 0 for anything else.
int Coordinate(std::string_view text) {
    text = common::TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

struct PendingRow {
    std::string unitA;
    std::string unitB;
};

// Whether any line is more than a blank line, a comment or a category line.
bool HasOtherText(common::LineSource lines) {
    bool text = false;
    lines.ForEach([&](std::string_view line, std::size_t) {
        const std::string_view trimmed = common::TrimBlanks(line);
        text = !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '[';
        return !text;
    });
    return text;
}

}  // namespace

CnvLine ParseCnvLine(std::string_view rest) {
    CnvLine line;
    line.unitA = TakeField(rest).value_or("");
    line.unitB = TakeField(rest).value_or("");
    // The text after unit B is the A => B text even when no ":" follows it,
    // so that "a : b : x*2" reads as a, b, x*2 and an empty way back.
    if (auto field = TakeField(rest)) {
        line.aToB = std::move(*field);
        if (auto back = TakeField(rest)) {
            line.bToA = std::move(*back);
        } else {
            line.bToA = std::string(common::TrimBlanks(rest));
            rest = {};
        }
    } else {
        line.aToB = std::string(common::TrimBlanks(rest));
        rest = {};
    }
    bool anyColon = false;
    int* const firstThree[] = {&line.xA, &line.yA, &line.xB};
    for (int* target : firstThree) {
        const auto colon = rest.find(':');
        if (colon == std::string_view::npos) continue;
        *target = Coordinate(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
        anyColon = true;
    }
    if (anyColon) line.yB = Coordinate(rest);
    return line;
}

common::Status ReadCnvLines(common::LineSource lines, ConversionTable& table, std::string_view file) {
    table.Clear();
    const auto ini = common::IniFile::Parse(lines);
    // The ini reader joins repeated headers (letter case ignored), so each
    // section is a whole category: its units and rows resolve on their own.
    std::vector<ConvCategory> categories;
    categories.reserve(ini.Sections().size());
    std::size_t definitions = 0;
    for (const auto& section : ini.Sections()) {
        ConvCategory& category = categories.emplace_back();
        category.name = section.name;
        auto& list = category.list;
        // Names first; indices only once every unit of the category is known.
        std::vector<PendingRow> rows;
        for (const auto& entry : section.entries) {
            // The reader split the line at its first "="; a line without one
            // is read whole.
            const CnvLine line = ParseCnvLine(entry.value.empty() ? std::string_view(entry.key)
                                                                  : std::string_view(entry.value));
            if (line.unitA.empty() || line.unitB.empty()) continue;
            list.InsertUnitOnly(line.unitA, line.xA, line.yA);
            list.InsertUnitOnly(line.unitB, line.xB, line.yB);
            ConvDefinition definition;
            definition.expressions = {line.aToB, line.bToA};
            list.definitions.push_back(std::move(definition));
            rows.push_back({line.unitA, line.unitB});
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int a = list.FindUnit(rows[r].unitA);
            const int b = list.FindUnit(rows[r].unitB);
            if (a < 0 || b < 0) return common::Status::Error(std::string(kInternalError));
            list.definitions[r].unitA = a;
            list.definitions[r].unitB = b;
        }
        definitions += rows.size();
    }
    // Categories without a definition are a table of ours; other text
    // without one is some other kind of file, not an empty table.
    if (definitions == 0 && HasOtherText(lines)) {
        return common::Status::Error(std::string(file) + std::string(kNotACnvFile));
    }
    // Sorted once: inserting each into its sorted place moved all later
    // categories every time. No two names are equal without regard to case.
    std::sort(categories.begin(), categories.end(),
              [](const ConvCategory& a, const ConvCategory& b) { return NameLess(a.name, b.name); });
    table.Categories() = std::move(categories);
    return {};
}

std::vector<std::string> CnvFileLines(const ConversionTable& table, bool emptyLineAfterLast) {
    std::vector<std::string> lines;
    for (int c = 0; c < table.CategoryCount(); ++c) {
        const auto& category = table.Category(c);
        lines.push_back("[" + category.name + "]");
        const auto& list = category.list;
        int row = 0;
        for (const auto& d : list.definitions) {
            const auto& a = list.Units().at(static_cast<std::size_t>(d.unitA));
            const auto& b = list.Units().at(static_cast<std::size_t>(d.unitB));
            std::string line = std::to_string(++row) + "=";
            for (const std::string* field : {&a.name, &b.name, &d.expressions[0], &d.expressions[1]}) {
                line += *field;
                line += kFieldSeparator;
            }
            line += std::to_string(a.point.X) + std::string(kFieldSeparator) + std::to_string(a.point.Y) +
                    std::string(kFieldSeparator) + std::to_string(b.point.X) + std::string(kFieldSeparator) +
                    std::to_string(b.point.Y);
            lines.push_back(std::move(line));
        }
        if (emptyLineAfterLast || c + 1 < table.CategoryCount()) lines.emplace_back();
    }
    return lines;
}

common::Status CheckWritable(const ConversionTable& table) {
    for (const auto& category : table.Categories()) {
        if (!IsValidCategoryName(category.name)) return common::Status::Error(std::string(kBadCategoryName));
        for (const auto& unit : category.list.Units()) {
            if (!IsValidField(unit.name)) return common::Status::Error(std::string(kColonInField));
        }
        for (const auto& d : category.list.definitions) {
            for (const auto& text : d.expressions) {
                if (!IsValidField(text)) return common::Status::Error(std::string(kColonInField));
            }
        }
    }
    return {};
}

}  // namespace numora::conversion
