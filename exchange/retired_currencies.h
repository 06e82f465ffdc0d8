#pragma once
// The currencies the European Central Bank's rates have used that ISO 4217
// no longer lists as current (retired_currencies.csv, built into the
// program), so that the bank's whole history can be stored.

#include <vector>

#include "exchange/exchange_database.h"

namespace numora::exchange {

class FirebirdDatabase;

std::vector<CurrencyRow> RetiredCurrencies();

// `current` followed by each retired currency whose code and number are not
// taken yet.
std::vector<CurrencyRow> WithRetiredCurrencies(std::vector<CurrencyRow> current);

struct RetiredAdded {
    int added = 0;
    int alreadyThere = 0;
};

// Adds the retired currencies missing from an existing Firebird exchange
// database (file or host:/path), in one transaction. Throws DatabaseError.
RetiredAdded AddRetiredCurrencies(FirebirdDatabase& database);

}  // namespace numora::exchange
