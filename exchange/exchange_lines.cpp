/*
 * Formats rates, a reusable conversion function and currency rows as single lines of text. The
 * functions keep no state and add no line ends.
 */
#include "exchange/exchange_lines.h"

#include <algorithm>
#include <cstdlib>

#include "engine/value_text.h"

namespace numora::exchange {

// With nominal -1, value 1.3621, code USD and reference EUR the line reads Currency= EUR, Nominal=
// 1, Value= 1.3621 USD; with nominal 1 the two codes change places.
std::string RateLine(const std::string& dateText, const std::string& referenceCode, const std::string& code,
                     const Rate& rate) {
    const std::string nominal = std::to_string(std::abs(static_cast<long long>(rate.nominal)));
    const std::string value = CurrencyToText(rate.value);
    // A negative nominal quotes the reference currency in units of the other.
    const bool referenceQuoted = rate.nominal < 0;
    return "ExchangeDate= " + dateText + ", Currency= " + (referenceQuoted ? referenceCode : code) +
           ", Nominal= " + nominal + ", Value= " + value + " " + (referenceQuoted ? code : referenceCode);
}

std::string DefinitionLine(const std::string& fromCode, const std::string& toCode, const std::string& dateText,
                           const std::string& referenceCode, const std::string& formula) {
    std::string date = dateText;
    // The date becomes part of the function's name, so 12.31.2004 turns into 12_31_2004; other
    // separators stay as they are.
    std::replace(date.begin(), date.end(), '.', '_');
    return fromCode + "2" + toCode + "_" + date + "_" + referenceCode + "(curr)~if(IsCurrency(curr)," + formula + ")";
}

}  // namespace numora::exchange

namespace numora::exchange {

std::string CurrencyListLine(const CurrencyRow& row) {
    return std::to_string(row.numCode) + "\t" + row.charCode + "\t" + row.currName;
}

}  // namespace numora::exchange
