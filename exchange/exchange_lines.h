#pragma once
// The texts of the results box beyond the result itself: the rate lines and
// the user-function definition that repeats a conversion in the workspace.

#include <string>

#include "exchange/exchange_database.h"

namespace numora::exchange {

// The rate of currency `code` (nominal `rate.nominal`, never 0) against the
// reference `referenceCode` on the date text `dateText`.
std::string RateLine(const std::string& dateText, const std::string& referenceCode, const std::string& code,
                     const Rate& rate);

// "USD2GBP_12_31_2004_EUR(curr)~if(IsCurrency(curr),<formula>)".
std::string DefinitionLine(const std::string& fromCode, const std::string& toCode, const std::string& dateText,
                           const std::string& referenceCode, const std::string& formula);

}  // namespace numora::exchange

namespace numora::exchange {

// A currency as numora-calc's --exchange-list prints it: NumCode, CharCode
// and CurrName separated by tabs.
std::string CurrencyListLine(const CurrencyRow& row);

}  // namespace numora::exchange
