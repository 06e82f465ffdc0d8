/*
 * Keeps cleared expressions in the order they were added; a repeat that differs only in letter
 * case leaves the first spelling and its position unchanged.
 */
#include "exchange/exchange_history.h"

#include <algorithm>

#include "common/ascii_text.h"

namespace numora::exchange {

bool ExchangeHistory::Add(std::string_view text) {
    if (common::IsBlank(text)) return false;
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [text](const std::string& entry) { return common::EqualsIgnoreCase(entry, text); });
    if (known) return false;
    entries_.emplace_back(text);
    return true;
}

}  // namespace numora::exchange
