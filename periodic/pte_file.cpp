#include "periodic/pte_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <unordered_map>

#include "common/ascii_text.h"
#include "common/ini_file.h"
#include "common/text_file.h"
#include "periodic/periodic_messages.h"
#include "workspace/data_files.h"

namespace numora::periodic {

namespace {

using common::IniFile;

// A whole number as the older program's conversion read it: optional sign, decimal digits.
bool ParseId(std::string_view text, std::int32_t& id) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool HasId(const TElPropArr& values, int id) {
    return std::any_of(values.begin(), values.end(), [id](const TElProperty& p) { return p.Id == id; });
}

}  // namespace

std::filesystem::path DefaultPteFile(const std::filesystem::path& dataFolder) {
    return dataFolder / (std::string(workspace::kProgramName) + std::string(kPteExtension));
}

std::vector<std::string> DefaultPteLines() {
    std::vector<std::string> lines;
    lines.push_back("[" + std::string(kPropertiesSection) + "]");
    for (int id = 1; id <= 4; ++id) {
        lines.push_back(std::to_string(id) + "=" + std::string(kBuiltinPropertyNames[static_cast<std::size_t>(id - 1)]));
    }
    lines.emplace_back();
    lines.push_back("[" + std::string(kUnitsSection) + "]");
    for (int id = 1; id <= 4; ++id) {
        lines.push_back(std::to_string(id) + "=" + std::string(kBuiltinUnits[static_cast<std::size_t>(id - 1)]));
    }
    lines.emplace_back();
    const PeriodicTable builtin;
    builtin.ForEachElement([&](const TPerElem& cell, int) {
        lines.push_back("[" + cell.Symbol + "]");
        for (int id = 1; id <= 4; ++id) lines.push_back(std::to_string(id) + "=" + std::string(cell.BuiltinValue(id)));
        lines.emplace_back();
    });
    return lines;
}

common::Outcome<PteContent> ParsePteLines(common::LineSource lines, const PeriodicTable& table,
                                          const std::string& file) {
    using Result = common::Outcome<PteContent>;
    // The sections read, by slot: the properties, the units, then each
    // element by its cell. Other sections are passed over.
    constexpr int kProperties = 0;
    constexpr int kUnits = 1;
    constexpr int kFirstCell = 2;
    std::unordered_map<std::string, int> slotOf;
    slotOf.emplace(common::ToLowerAscii(kPropertiesSection), kProperties);
    slotOf.emplace(common::ToLowerAscii(kUnitsSection), kUnits);
    table.ForEachElement([&](const TPerElem& cell, int index) {
        slotOf.emplace(common::ToLowerAscii(cell.Symbol), kFirstCell + index);
    });
    struct Slot {
        bool seen = false;
        std::string name;  // as its first header gives it
        std::size_t entries = 0;
        std::size_t badLine = 0;  // the first key that is no whole number
        std::string badKey;
    };
    std::vector<Slot> slots(kFirstCell + kGridRows * kGridColumns);
    int current = -1;
    const auto header = [&](std::string_view name) {
        const auto found = slotOf.find(common::ToLowerAscii(name));
        current = found == slotOf.end() ? -1 : found->second;
        if (current >= 0 && !slots[static_cast<std::size_t>(current)].seen) {
            slots[static_cast<std::size_t>(current)].seen = true;
            slots[static_cast<std::size_t>(current)].name = std::string(name);
        }
    };

    // Read twice rather than held as ini entries, which cost several times
    // the file for a table of many properties: once to count each section's
    // entries, once to store them in lists of that size.
    IniFile::Visit(lines, header, [&](std::string_view, std::string_view, std::size_t) {
        if (current >= 0) ++slots[static_cast<std::size_t>(current)].entries;
    });
    const bool ours = std::any_of(slots.begin(), slots.end(), [](const Slot& slot) { return slot.seen; });
    if (!ours) {
        bool text = false;
        lines.ForEach([&](std::string_view line, std::size_t) {
            const std::string_view trimmed = common::TrimBlanks(line);
            text = !trimmed.empty() && trimmed.front() != ';';
            return !text;
        });
        if (text) return Result::Error(NotAPteFileMessage(file));
    }

    PteContent content;
    content.names.reserve(slots[kProperties].entries + 4);
    content.units.reserve(slots[kUnits].entries);
    table.ForEachElement([&](const TPerElem&, int index) {
        content.values[static_cast<std::size_t>(index)].reserve(
            slots[static_cast<std::size_t>(kFirstCell + index)].entries + 4);
    });
    current = -1;
    IniFile::Visit(lines, header, [&](std::string_view key, std::string_view value, std::size_t number) {
        if (current < 0) return;
        Slot& slot = slots[static_cast<std::size_t>(current)];
        if (slot.badLine != 0) return;
        std::int32_t id = 0;
        if (!ParseId(key, id)) {
            slot.badLine = number;
            slot.badKey = std::string(key);
        } else if (current == kProperties) {
            content.names.push_back({id, std::string(value)});
        } else if (current == kUnits) {
            content.units.push_back({id, std::string(value)});
        } else {
            content.values[static_cast<std::size_t>(current - kFirstCell)].push_back({id, std::string(value)});
        }
    });
    // A bad key is reported from the properties, then the units, then the
    // elements in table order, each section's first.
    for (const Slot& slot : slots) {
        if (slot.badLine != 0) return Result::Error(NotAnIntegerMessage(file, slot.badLine, slot.name, slot.badKey));
    }

    // Properties 1 to 4 are always ours by name; the file's values for them still count.
    for (int id = 1; id <= 4; ++id) {
        const std::string name(kBuiltinPropertyNames[static_cast<std::size_t>(id - 1)]);
        bool found = false;
        for (PropertyText& property : content.names) {
            if (property.id == id) {
                property.text = name;
                found = true;
            }
        }
        if (!found) content.names.push_back({id, name});
    }
    table.ForEachElement([&](const TPerElem& cell, int index) {
        TElPropArr& values = content.values[static_cast<std::size_t>(index)];
        for (int id = 1; id <= 4; ++id) {
            if (!HasId(values, id)) values.push_back({id, std::string(cell.BuiltinValue(id))});
        }
    });
    return content;
}

PteReading ReadFromPTEFile(PeriodicTable& table, std::string& pteFilePath, const std::filesystem::path& defaultFile) {
    PteReading reading;
    std::error_code ec;
    std::filesystem::path file = pteFilePath;
    // A folder (the settings' default) or a vanished file falls back to the
    // default file; whatever else is there goes to the reader, which refuses
    // what is not a regular file.
    const bool folder = std::filesystem::is_directory(file, ec);
    if (pteFilePath.empty() || !file.has_filename() || folder || !std::filesystem::exists(file, ec)) {
        reading.folderReplaced = folder;
        file = defaultFile;
        if (!std::filesystem::is_regular_file(file, ec)) {
            pteFilePath.clear();
            return reading;
        }
    }
    pteFilePath = file.string();
    reading.fileName = pteFilePath;

    auto text = common::ReadTextFileContent(file);
    if (!text.ok()) {
        reading.error = text.error();
        return reading;
    }
    auto content = ParsePteLines(text.value().Lines(), table, pteFilePath);
    if (!content.ok()) {
        reading.error = content.error();
        return reading;
    }
    table.Apply(std::move(content).value());
    reading.loaded = true;
    return reading;
}

common::Status WriteToDefPTEFile(std::string& pteFilePath, const std::filesystem::path& defaultFile) {
    common::Status status = common::WriteTextFileAtomically(defaultFile, DefaultPteLines());
    if (status.ok()) pteFilePath = defaultFile.string();
    return status;
}

}  // namespace numora::periodic
