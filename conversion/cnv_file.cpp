#include "conversion/cnv_file.h"

#include <algorithm>
#include <charconv>
#include <functional>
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

// The categories read so far by name, letter case ignored: repeated headers
// continue one category. Indices into the list being read, in an open
// table kept at most half full.
class CategoryIndex {
public:
    // The index of the category named like categories.back(), or -1 after
    // taking the last one in as new.
    int FindOrAddLast(const std::vector<ConvCategory>& categories) {
        if (2 * categories.size() > slots_.size()) Grow(categories);
        const std::string& name = categories.back().name;
        for (std::size_t slot = Hash(name) & (slots_.size() - 1);; slot = (slot + 1) & (slots_.size() - 1)) {
            int& entry = slots_[slot];
            if (entry < 0) {
                entry = static_cast<int>(categories.size()) - 1;
                return -1;
            }
            if (common::EqualsIgnoreCase(categories[static_cast<std::size_t>(entry)].name, name)) return entry;
        }
    }

private:
    static std::size_t Hash(std::string_view name) {
        std::size_t hash = 14695981039346656037ull;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(common::ToLowerAscii(c))) * 1099511628211ull;
        return hash;
    }
    // Twice the size, every category but the last one placed again.
    void Grow(const std::vector<ConvCategory>& categories) {
        slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), -1);
        for (std::size_t i = 0; i + 1 < categories.size(); ++i) {
            std::size_t slot = Hash(categories[i].name) & (slots_.size() - 1);
            while (slots_[slot] >= 0) slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = static_cast<int>(i);
        }
    }

    std::vector<int> slots_;
};

// The category whose rows are being read. Its units are kept sorted as they
// come; its rows meanwhile name units by the order they first appeared in,
// and take their sorted indices when the section ends.
class OpenCategory {
public:
    void Open(TRecList& list) {
        list_ = &list;
        added_ = false;
        appearance_.resize(static_cast<std::size_t>(list.UnitCount()));
        // Rows read before (a header repeated) hold sorted indices already.
        for (std::size_t i = 0; i < appearance_.size(); ++i) appearance_[i] = static_cast<int>(i);
    }
    void AddRow(const CnvLine& line) {
        ConvDefinition definition;
        definition.unitA = Unit(line.unitA, line.xA, line.yA);
        definition.unitB = Unit(line.unitB, line.xB, line.yB);
        definition.expressions = {line.aToB, line.bToA};
        list_->definitions.push_back(std::move(definition));
    }
    void Close() {
        if (list_ == nullptr) return;
        if (added_) {
            std::vector<int> sorted(appearance_.size());
            for (std::size_t i = 0; i < appearance_.size(); ++i) {
                sorted[static_cast<std::size_t>(appearance_[i])] = static_cast<int>(i);
            }
            for (auto& d : list_->definitions) {
                d.unitA = sorted[static_cast<std::size_t>(d.unitA)];
                d.unitB = sorted[static_cast<std::size_t>(d.unitB)];
            }
            list_->Units().shrink_to_fit();
        }
        list_ = nullptr;
    }

private:
    // The first appearance of a unit fixes its position.
    int Unit(const std::string& name, int x, int y) {
        const int count = list_->UnitCount();
        const int index = list_->InsertUnitOnly(name, x, y);
        if (list_->UnitCount() == count) return appearance_[static_cast<std::size_t>(index)];
        added_ = true;
        appearance_.insert(appearance_.begin() + index, count);
        return count;
    }

    TRecList* list_ = nullptr;
    std::vector<int> appearance_;  // by sorted position
    bool added_ = false;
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
    // Straight from the text, without an entry per line. (Not sized from a
    // count of header lines: a header may repeat millions of times.)
    std::vector<ConvCategory> categories;
    CategoryIndex index;
    OpenCategory open;
    std::size_t definitions = 0;
    bool tooMany = false;
    common::IniFile::Visit(
        lines,
        [&](std::string_view name) {
            if (tooMany) return;
            // Before the list grows: the open category is held by address.
            open.Close();
            categories.emplace_back().name = std::string(name);
            if (const int found = index.FindOrAddLast(categories); found >= 0) {
                categories.pop_back();
                open.Open(categories[static_cast<std::size_t>(found)].list);
            } else if (categories.size() > static_cast<std::size_t>(kCategoryLimit)) {
                // The rest of the file is passed over; nothing of it is kept.
                tooMany = true;
            } else {
                open.Open(categories.back().list);
            }
        },
        [&](std::string_view key, std::string_view value, std::size_t) {
            if (tooMany) return;
            // A line without "=" is read whole.
            const CnvLine line = ParseCnvLine(value.empty() ? key : value);
            if (line.unitA.empty() || line.unitB.empty()) return;
            open.AddRow(line);
            ++definitions;
        });
    open.Close();
    if (tooMany) return common::Status::Error(std::string(file) + ": " + std::string(kTooManyCategories));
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

void VisitCnvFileLines(const ConversionTable& table, bool emptyLineAfterLast,
                       const std::function<void(std::string_view)>& visit) {
    std::string line;
    for (int c = 0; c < table.CategoryCount(); ++c) {
        const auto& category = table.Category(c);
        line = "[" + category.name + "]";
        visit(line);
        const auto& list = category.list;
        int row = 0;
        for (const auto& d : list.definitions) {
            const auto& a = list.Units().at(static_cast<std::size_t>(d.unitA));
            const auto& b = list.Units().at(static_cast<std::size_t>(d.unitB));
            line = std::to_string(++row) + "=";
            for (const std::string* field : {&a.name, &b.name, &d.expressions[0], &d.expressions[1]}) {
                line += *field;
                line += kFieldSeparator;
            }
            line += std::to_string(a.point.X) + std::string(kFieldSeparator) + std::to_string(a.point.Y) +
                    std::string(kFieldSeparator) + std::to_string(b.point.X) + std::string(kFieldSeparator) +
                    std::to_string(b.point.Y);
            visit(line);
        }
        if (emptyLineAfterLast || c + 1 < table.CategoryCount()) visit({});
    }
}

std::vector<std::string> CnvFileLines(const ConversionTable& table, bool emptyLineAfterLast) {
    std::vector<std::string> lines;
    VisitCnvFileLines(table, emptyLineAfterLast, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string CnvFileText(const ConversionTable& table) {
    // Measured first: a text grown by doubling would hold up to twice its size.
    std::size_t size = 0;
    VisitCnvFileLines(table, true, [&](std::string_view line) { size += line.size() + 1; });
    std::string text;
    text.reserve(size);
    VisitCnvFileLines(table, true, [&](std::string_view line) {
        text += line;
        text += '\n';
    });
    return text;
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
