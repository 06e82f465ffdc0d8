#pragma once
// `zelfin create [--no-currencies] FILE.fdb`: a new, empty exchange database
// in the Firebird storage form with every ISO 4217 currency (or none, for a
// copy of an Access database), ready for loading rates.

#include <iosfwd>
#include <string>

namespace zelfin {

// 0 created, 1 refused or failed (the reason on `err`).
int RunCreate(const std::string& file, bool withCurrencies, std::ostream& out, std::ostream& err);

}  // namespace zelfin
