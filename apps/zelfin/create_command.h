#pragma once
// `zelfin create FILE.fdb`: a new, empty exchange database in the Firebird
// storage form with every ISO 4217 currency, ready for loading rates.

#include <iosfwd>
#include <string>

namespace zelfin {

// 0 created, 1 refused or failed (the reason on `err`).
int RunCreate(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace zelfin
