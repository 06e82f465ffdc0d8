#pragma once
// Creating an empty exchange database in the Firebird storage form: the
// `Currencies` and `Valute` tables, `Currencies` filled with the given list.
// The file is built under a temporary name beside the target, checked, and
// only then renamed into place; an existing file is never overwritten.

#include <filesystem>
#include <vector>

#include "exchange/exchange_database.h"

namespace numora::exchange {

// The statements that make the schema, in order.
const std::vector<const char*>& SchemaStatements();

// Throws DatabaseError (nothing is left behind then). `target` must be a
// local file path.
void CreateExchangeDatabase(const std::filesystem::path& target, const std::vector<CurrencyRow>& currencies);

}  // namespace numora::exchange
