#pragma once
// `zelfin create [--no-currencies] FILE.fdb`: a new, empty exchange database
// in the Firebird storage form with every ISO 4217 currency and the retired
// ones the bank's history uses (or none, for a copy of an Access database),
// ready for loading rates. `zelfin create --add-retired FILE`: the retired
// currencies added to an existing database made without them.

#include <iosfwd>
#include <string>

#include "exchange/firebird_database.h"

namespace zelfin {

// 0 created, 1 refused or failed (the reason on `err`).
int RunCreate(const std::string& file, bool withCurrencies, std::ostream& out, std::ostream& err);
int RunAddRetired(const std::string& file, const numora::exchange::FirebirdLogin& login, std::ostream& out,
                  std::ostream& err);

}  // namespace zelfin
