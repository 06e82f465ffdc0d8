#pragma once
// The whole `Valute` table of a Firebird exchange database, for the loader's
// view of it: distinct rows ordered by reference, currency, date, nominal and
// value, values exact.

#include <vector>

#include "exchange/access_database.h"
#include "exchange/firebird_database.h"

namespace numora::loader {

std::vector<exchange::ValuteRow> ReadValuteRows(exchange::FirebirdDatabase& database);

// Ten-thousandths as decimal text with four decimals: "1.3621".
std::string MoneyText(std::int64_t value);

}  // namespace numora::loader
