#include "periodic/pte_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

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
    const IniFile ini = IniFile::Parse(lines);
    PteContent content;

    bool ours = ini.Find(kPropertiesSection) != nullptr || ini.Find(kUnitsSection) != nullptr;
    table.ForEachElement([&](const TPerElem& cell, int) { ours = ours || ini.Find(cell.Symbol) != nullptr; });
    if (!ours) {
        bool text = false;
        lines.ForEach([&](std::string_view line, std::size_t) {
            const std::string_view trimmed = common::TrimBlanks(line);
            text = !trimmed.empty() && trimmed.front() != ';';
            return !text;
        });
        if (text) return Result::Error(NotAPteFileMessage(file));
    }

    // Reads one section's entries into (id, text) pairs; false on a bad key.
    std::string error;
    const auto readSection = [&](std::string_view name, auto&& add) {
        const IniFile::Section* section = ini.Find(name);
        if (section == nullptr) return true;
        for (const IniFile::Entry& entry : section->entries) {
            std::int32_t id = 0;
            if (!ParseId(entry.key, id)) {
                error = NotAnIntegerMessage(file, entry.line, section->name, entry.key);
                return false;
            }
            add(id, entry.value);
        }
        return true;
    };

    if (!readSection(kPropertiesSection, [&](std::int32_t id, const std::string& text) {
            content.names.push_back({id, text});
        })) {
        return Result::Error(error);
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

    if (!readSection(kUnitsSection, [&](std::int32_t id, const std::string& text) {
            content.units.push_back({id, text});
        })) {
        return Result::Error(error);
    }

    bool ok = true;
    table.ForEachElement([&](const TPerElem& cell, int index) {
        if (!ok) return;
        TElPropArr& values = content.values[static_cast<std::size_t>(index)];
        ok = readSection(cell.Symbol, [&](std::int32_t id, const std::string& text) { values.push_back({id, text}); });
        for (int id = 1; id <= 4 && ok; ++id) {
            if (!HasId(values, id)) values.push_back({id, std::string(cell.BuiltinValue(id))});
        }
    });
    if (!ok) return Result::Error(error);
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
