#pragma once
// The ISO 4217 currency list as Debian's iso-codes package ships it, the
// content of a new database's `Currencies` table.

#include <filesystem>
#include <vector>

#include "exchange/exchange_database.h"

namespace numora::exchange {

inline constexpr std::size_t kCurrNameLength = 60;  // the column's width

const std::filesystem::path& IsoCurrenciesFile();

// Every currency of the list, names cut to kCurrNameLength characters.
// Throws DatabaseError when the file cannot be read or holds no currency.
std::vector<CurrencyRow> ReadIsoCurrencies(const std::filesystem::path& file = IsoCurrenciesFile());

}  // namespace numora::exchange
