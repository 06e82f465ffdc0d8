#pragma once
// Reading the Firebird driver's refusals: a duplicate key (SQLCODE -803) is
// the one refusal a load or a copy may skip; every other one is reported.

#include <QSqlError>
#include <string>

namespace numora::loader {

bool IsDuplicateKey(const QSqlError& error);

// The database's own text, else Qt's.
std::string FirebirdErrorText(const QSqlError& error);

}  // namespace numora::loader
