/*
 * Tells a duplicate key from other refusals by the driver's native code, and turns an error into
 * trimmed text.
 */
#include "loader/firebird_errors.h"

namespace numora::loader {

bool IsDuplicateKey(const QSqlError& error) { return error.nativeErrorCode() == QLatin1String("-803"); }

std::string FirebirdErrorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    return text.toStdString();
}

}  // namespace numora::loader
