#pragma once
// The amount expressions cleared from an exchange window, kept while the
// program runs so that they can be recalled. Entry i is shown numbered i + 1.

#include <string>
#include <string_view>
#include <vector>

namespace numora::exchange {

class ExchangeHistory {
public:
    const std::vector<std::string>& Entries() const { return entries_; }
    // Adds `text` unless an entry equals it (letter case ignored) or it is
    // blank; true when added.
    bool Add(std::string_view text);
    void Clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};

}  // namespace numora::exchange
