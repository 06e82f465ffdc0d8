#pragma once
// A whole number as a dialog field holds it (blanks around it, an optional
// sign), and the message for a field that does not hold one. The delete and
// count dialogs of every family read their fields this way.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "common/ascii_text.h"

namespace numora::common {

inline std::optional<int> FieldInteger(std::string_view field) {
    std::string_view text = TrimBlanks(field);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

inline std::string NotAnIntegerMessage(std::string_view field) {
    return "'" + std::string(field) + "' is not a valid integer value";
}

}  // namespace numora::common
