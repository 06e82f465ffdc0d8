/*
 * Keeps sections in a vector in the order they first appear, with a map from folded name to vector
 * index beside it. Both parsing and adding reach a section through SectionIndex, which keeps the
 * two in step; lookups go through the map to the section and then scan its entries.
 */
#include "common/ini_file.h"

#include "common/ascii_text.h"

namespace numora::common {

IniFile IniFile::Parse(LineSource lines) {
    IniFile ini;
    // An index, not a pointer: adding a section may move the others.
    std::size_t current = 0;
    Visit(
        lines, [&](std::string_view name) { current = ini.SectionIndex(name); },
        [&](std::string_view key, std::string_view value, std::size_t number) {
            // Visit reports entries only after a header, so `current` already names an existing
            // section here.
            ini.sections_[current].entries.push_back({std::string(key), std::string(value), number});
        });
    return ini;
}

std::vector<std::string> IniFile::ToLines(bool blankLineAfterSection) const {
    std::vector<std::string> lines;
    for (const auto& section : sections_) {
        lines.push_back("[" + section.name + "]");
        // An entry read from a line without "=" is written as "key=", which reads back as the same
        // key and empty value.
        for (const auto& entry : section.entries) lines.push_back(entry.key + "=" + entry.value);
        if (blankLineAfterSection) lines.emplace_back();
    }
    return lines;
}

// The pointer is good until a section is added, which may move the vector's elements.
const IniFile::Section* IniFile::Find(std::string_view name) const {
    const auto found = indexByName_.find(ToLowerAscii(name));
    return found == indexByName_.end() ? nullptr : &sections_[found->second];
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (s == nullptr) return std::nullopt;
    const Entry* e = FindEntry(*s, key);
    if (e == nullptr) return std::nullopt;
    return e->value;
}

std::size_t IniFile::SectionIndex(std::string_view name) {
    // The size before appending is the new section's index. Headers "[A]", "[B]", "[a]" give 0, 1,
    // 0, and the first spelling stays as the name.
    const auto [at, added] = indexByName_.try_emplace(ToLowerAscii(name), sections_.size());
    if (added) sections_.push_back({std::string(name), {}});
    return at->second;
}

IniFile::Section& IniFile::AddSection(std::string_view name) { return sections_[SectionIndex(name)]; }

void IniFile::Add(std::string_view section, std::string_view key, std::string_view value) {
    AddSection(section).entries.push_back({std::string(key), std::string(value)});
}

const IniFile::Entry* FindEntry(const IniFile::Section& section, std::string_view key) {
    // Duplicate keys are all kept; the earliest one wins here.
    for (const auto& entry : section.entries) {
        if (EqualsIgnoreCase(entry.key, key)) return &entry;
    }
    return nullptr;
}

}  // namespace numora::common
