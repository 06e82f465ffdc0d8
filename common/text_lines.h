#pragma once
// The lines of a text, visited one by one without a copy of each: a file of
// millions of short lines costs its own bytes, not a string per line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace numora::common {

// A view of lines: either a text split at LF or CR LF (a lone CR stays part
// of its line; no empty last line after a final line end), or a list of
// lines taken as they are. It refers to, and must not outlive, its source.
class LineSource {
public:
    LineSource(const std::vector<std::string>& lines) : lines_(&lines) {}  // NOLINT: lists convert
    static LineSource OfText(std::string_view text) { return LineSource(text); }

    // Calls visit(line, number) for each line, numbered from 1, until it
    // returns false.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        if (lines_ != nullptr) {
            std::size_t number = 0;
            for (const std::string& line : *lines_) {
                if (!visit(std::string_view(line), ++number)) return;
            }
            return;
        }
        std::size_t start = 0;
        std::size_t number = 0;
        while (start < text_.size()) {
            std::size_t end = text_.find('\n', start);
            const bool last = end == std::string_view::npos;
            if (last) end = text_.size();
            std::size_t stop = end;
            if (!last && stop > start && text_[stop - 1] == '\r') --stop;
            if (!visit(text_.substr(start, stop - start), ++number)) return;
            start = end + 1;
        }
    }

    std::size_t Count() const;
    std::vector<std::string> ToVector() const;

private:
    explicit LineSource(std::string_view text) : text_(text) {}
    const std::vector<std::string>* lines_ = nullptr;
    std::string_view text_;
};

// A line quoted in a message: its first 80 characters, "..." when it is longer.
std::string QuotedLine(std::string_view line);

// "FILE, line N: MESSAGE", for a reader's refusal of one line.
std::string FileLineMessage(std::string_view file, std::size_t line, std::string_view message);

}  // namespace numora::common
