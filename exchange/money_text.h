#pragma once
// Exact money text: a decimal such as "1.3621" or "-0.5" read into
// ten-thousandths without passing through binary floating point.

#include <cstdint>
#include <optional>
#include <string_view>

namespace numora::exchange {

// nullopt for anything but an optional sign, digits, and at most four
// decimals after a "." (trailing zeros beyond four are accepted), or a value
// beyond the 64-bit range.
std::optional<std::int64_t> ParseMoneyText(std::string_view text);

}  // namespace numora::exchange
