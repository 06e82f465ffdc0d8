#pragma once
// Ini form: "[Section]" header lines and "key=value" lines. Section names and
// keys are compared without regard to letter case. Written whole, never merged
// into an existing file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/ascii_text.h"
#include "common/text_lines.h"

namespace numora::common {

class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
        std::size_t line = 0;  // where it was read, from 1; 0 when added
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    // Each line is trimmed; empty lines and lines starting with ";" are
    // skipped, as are lines before the first header. A key is the text before
    // the first "=" and the value everything after it, both trimmed; a line
    // without "=" is an entry with that whole line as key and an empty value
    // (it still counts as an entry). A header repeated later continues the
    // same section.
    static IniFile Parse(LineSource lines);
    // The same reading without keeping anything: header(name) for each
    // header line, entry(key, value, line) for each entry line of a section.
    // The views last as long as the lines' source. For files too large to
    // hold as entries of strings.
    template <class OnHeader, class OnEntry>
    static void Visit(LineSource lines, OnHeader&& header, OnEntry&& entry);
    static IniFile Parse(const std::vector<std::string>& lines) { return Parse(LineSource(lines)); }

    // Sections in order, entries as "key=value" with nothing around the "=";
    // with `blankLineAfterSection`, an empty line after each section.
    std::vector<std::string> ToLines(bool blankLineAfterSection = false) const;

    const std::vector<Section>& Sections() const { return sections_; }
    const Section* Find(std::string_view name) const;
    // The first value of `key` in `section`.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // The section named `name`, appended when missing.
    Section& AddSection(std::string_view name);
    void Add(std::string_view section, std::string_view key, std::string_view value);

private:
    std::size_t SectionIndex(std::string_view name);  // appends when missing
    std::vector<Section> sections_;
    // Folded name -> index, so that a file of many sections reads in linear time.
    std::unordered_map<std::string, std::size_t> indexByName_;
};

template <class OnHeader, class OnEntry>
void IniFile::Visit(LineSource lines, OnHeader&& header, OnEntry&& entry) {
    bool inSection = false;
    lines.ForEach([&](std::string_view raw, std::size_t number) {
        const std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';') return true;
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close != std::string_view::npos) {
                header(TrimBlanks(line.substr(1, close - 1)));
                inSection = true;
                return true;
            }
        }
        if (!inSection) return true;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            entry(line, std::string_view(), number);
        } else {
            entry(TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1)), number);
        }
        return true;
    });
}

// The value of `key` in `section`, letter case ignored.
const IniFile::Entry* FindEntry(const IniFile::Section& section, std::string_view key);

}  // namespace numora::common
