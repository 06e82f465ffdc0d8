#include "tools/cell_number.h"

#include <charconv>
#include <cmath>

#include "common/ascii_text.h"

namespace numora::tools {

std::optional<double> CellNumber(std::string_view text) {
    text = common::TrimBlanks(text);
    // from_chars would also take "inf" and "nan", which are no points.
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    const bool digitStart = (first >= '0' && first <= '9') || first == '.';
    const bool signedStart = (first == '-' || first == '+') && text.size() > 1 &&
                             ((text[1] >= '0' && text[1] <= '9') || text[1] == '.');
    if (!digitStart && !signedStart) return std::nullopt;
    std::string_view digits = text;
    // from_chars takes a minus sign but no plus.
    if (first == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace numora::tools
