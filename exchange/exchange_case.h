#pragma once
// Which conversion a pair of rates gives, its formula text, and the exact
// result: every case is computed on integers (ten-thousandths, nominals) and
// rounded once, halves to even, to four decimals. Binary floating point would
// give 2.0431 for 1.5 EUR at 1.3621 where the exact result is 2.0432.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "exchange/exchange_database.h"

namespace numora::exchange {

enum class CaseKind {
    ToReference,    // T = R
    FromReference,  // F = R
    Cross,          // through the reference currency
};

// A chosen conversion with the nominals and exact values it uses.
struct ExchangeCase {
    CaseKind kind = CaseKind::Cross;
    int nominalFrom = 0;
    std::int64_t valueFrom = 0;
    int nominalTo = 0;
    std::int64_t valueTo = 0;
    bool operator==(const ExchangeCase&) const = default;
};

struct NoExchange {};
struct IncorrectRate {};
using CaseChoice = std::variant<ExchangeCase, NoExchange, IncorrectRate>;

// The first matching case for reference R, From F and To T with their rates
// (nominal 0: no rate). A rate that the case uses and whose value is 0 or
// below is an incorrect rate, as are nominals of opposite signs.
CaseChoice ChooseCase(int reference, int from, int to, const Rate& fromRate, const Rate& toRate);

// The formula text with "curr" for the amount, e.g. "curr*(1/1)*0.7048/1.3621".
std::string FormulaText(const ExchangeCase& exchange);

// The amount (ten-thousandths) converted and rounded half to even to
// ten-thousandths; nullopt when the result is beyond the currency range.
std::optional<std::int64_t> Convert(const ExchangeCase& exchange, std::int64_t amount);

}  // namespace numora::exchange
