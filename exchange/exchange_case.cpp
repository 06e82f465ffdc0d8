/*
 * Turns two quotations into one conversion and carries it out on whole numbers. ChooseCase picks
 * the case and copies both rates into an ExchangeCase, which FormulaText renders and Convert
 * computes; these two branch on the same kind and the same sign, so a change to one needs the
 * matching change in the other. A positive nominal n means that n units of the currency cost the
 * value in the reference currency; a negative one means that |n| reference units cost the value in
 * that currency.
 */
#include "exchange/exchange_case.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdlib>
#include <limits>

#include "engine/value_text.h"

namespace numora::exchange {
namespace {

using boost::multiprecision::cpp_int;

constexpr std::int64_t kScale = 10000;

// numerator / denominator (denominator > 0) rounded to the nearest integer,
// halves to the even neighbour.
cpp_int DivideHalfEven(const cpp_int& numerator, const cpp_int& denominator) {
    cpp_int quotient = numerator / denominator;  // truncates toward zero
    cpp_int remainder = numerator % denominator;  // sign of the numerator
    // For -5 / 2 the truncated pair is -2 and -1; this makes it -3 and 1, and the tie test then
    // sees an odd quotient and gives -2.
    if (remainder < 0) {
        remainder += denominator;
        quotient -= 1;  // now floor division with 0 <= remainder < denominator
    }
    const cpp_int twice = remainder * 2;
    if (twice > denominator || (twice == denominator && (quotient & 1) != 0)) quotient += 1;
    return quotient;
}

std::string Nominal(int n) { return std::to_string(std::abs(static_cast<long long>(n))); }

}  // namespace

// The order of the tests matters: equal currencies end first, even when both are the reference. A
// zero nominal is tested before signs and values, so a missing rate gives no exchange rather than
// an incorrect rate. With the reference on one side only the other side's rate is checked, as the
// formula uses no other.
CaseChoice ChooseCase(int reference, int from, int to, const Rate& fromRate, const Rate& toRate) {
    const int nF = fromRate.nominal;
    const int nT = toRate.nominal;
    ExchangeCase c{CaseKind::Cross, nF, fromRate.value, nT, toRate.value};
    if (to == from) return NoExchange{};
    if (to == reference) {
        if (nF == 0) return NoExchange{};
        if (fromRate.value <= 0) return IncorrectRate{};
        c.kind = CaseKind::ToReference;
        return c;
    }
    if (from == reference) {
        if (nT == 0) return NoExchange{};
        if (toRate.value <= 0) return IncorrectRate{};
        c.kind = CaseKind::FromReference;
        return c;
    }
    if (nF == 0 || nT == 0) return NoExchange{};
    if ((nF < 0) != (nT < 0)) return IncorrectRate{};
    if (fromRate.value <= 0 || toRate.value <= 0) return IncorrectRate{};
    return c;
}

std::string FormulaText(const ExchangeCase& c) {
    const std::string vF = CurrencyToText(c.valueFrom);
    const std::string vT = CurrencyToText(c.valueTo);
    switch (c.kind) {
        case CaseKind::ToReference:
            return c.nominalFrom < 0 ? "curr*" + Nominal(c.nominalFrom) + "/" + vF
                                     : "curr/" + Nominal(c.nominalFrom) + "*" + vF;
        case CaseKind::FromReference:
            return c.nominalTo < 0 ? "curr/" + Nominal(c.nominalTo) + "*" + vT
                                   : "curr*" + Nominal(c.nominalTo) + "/" + vT;
        case CaseKind::Cross:
            return c.nominalFrom < 0
                       ? "curr*(" + Nominal(c.nominalFrom) + "/" + Nominal(c.nominalTo) + ")*" + vT + "/" + vF
                       : "curr*(" + Nominal(c.nominalTo) + "/" + Nominal(c.nominalFrom) + ")*" + vF + "/" + vT;
    }
    return {};
}

std::optional<std::int64_t> Convert(const ExchangeCase& c, std::int64_t amount) {
    // Amounts and values are ten-thousandths: a = A/10^4, v = V/10^4; the
    // result in ten-thousandths is the fraction below times 10^4.
    const cpp_int a = amount;
    // Widened before abs, since the absolute value of the lowest int does not fit an int.
    const cpp_int nF = std::abs(static_cast<long long>(c.nominalFrom));
    const cpp_int nT = std::abs(static_cast<long long>(c.nominalTo));
    const cpp_int vF = c.valueFrom;
    const cpp_int vT = c.valueTo;
    cpp_int numerator, denominator;
    switch (c.kind) {
        case CaseKind::ToReference:
            if (c.nominalFrom < 0) {  // a * |nF| / vF
                numerator = a * nF * kScale;
                denominator = vF;
            } else {  // a / nF * vF
                numerator = a * vF;
                denominator = nF * kScale;
            }
            break;
        case CaseKind::FromReference:
            if (c.nominalTo < 0) {  // a / |nT| * vT
                numerator = a * vT;
                denominator = nT * kScale;
            } else {  // a * nT / vT
                numerator = a * nT * kScale;
                denominator = vT;
            }
            break;
        case CaseKind::Cross:
            if (c.nominalFrom < 0) {  // a * (|nF| / |nT|) * vT / vF
                numerator = a * nF * vT;
                denominator = nT * vF;
            } else {  // a * (nT / nF) * vF / vT
                // Both values carry the same scale, so it cancels. With nominals 1, values 0.7048
                // and 1.3621 and amount 100, 1000000 * 7048 / 13621 is about 517436.3, so the
                // result is 51.7436.
                numerator = a * nT * vF;
                denominator = nF * vT;
            }
            break;
    }
    // DivideHalfEven needs a positive denominator; a default ExchangeCase, with its zero nominals,
    // stops here.
    if (denominator <= 0) return std::nullopt;
    const cpp_int result = DivideHalfEven(numerator, denominator);
    if (result > std::numeric_limits<std::int64_t>::max() || result < std::numeric_limits<std::int64_t>::min()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(result);
}

}  // namespace numora::exchange
