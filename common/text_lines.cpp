/*
 * Counts and copies the lines of a source, and builds the quoted and numbered texts used in
 * messages about them.
 */
#include "common/text_lines.h"

#include <algorithm>

namespace numora::common {

namespace {
constexpr std::size_t kQuotedCharacters = 80;
}  // namespace

std::size_t LineSource::Count() const {
    if (lines_ != nullptr) return lines_->size();
    if (text_.empty()) return 0;
    // Must agree with ForEach: "a\nb" has one break and two lines, "a\nb\n" has two breaks and two
    // lines.
    const auto breaks = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
    return text_.back() == '\n' ? breaks : breaks + 1;
}

std::vector<std::string> LineSource::ToVector() const {
    std::vector<std::string> lines;
    lines.reserve(Count());
    ForEach([&](std::string_view line, std::size_t) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

std::string QuotedLine(std::string_view line) {
    // Characters, not bytes: a cut never splits a UTF-8 sequence.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte
        // letter counts once.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        // Reached at the first byte of the 81st character; a line of exactly 80 comes back whole.
        if (characters == kQuotedCharacters) return std::string(line.substr(0, i)) + "...";
        ++characters;
    }
    return std::string(line);
}

std::string FileLineMessage(std::string_view file, std::size_t line, std::string_view message) {
    return std::string(file) + ", line " + std::to_string(line) + ": " + std::string(message);
}

}  // namespace numora::common
