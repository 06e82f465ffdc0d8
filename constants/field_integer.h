#pragma once
// A whole number as a dialog field holds it: blanks around it, an optional
// "+" sign. Both delete dialogs read their fields this way.

#include <charconv>
#include <optional>
#include <string_view>

#include "common/ascii_text.h"

namespace numora::constants {

inline std::optional<long long> FieldInteger(std::string_view field) {
    std::string_view text = common::TrimBlanks(field);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace numora::constants
