#pragma once
// The Firebird storage form through Qt's QIBASE driver. A bare file path is
// opened by the embedded engine (no server; the embedded engine accepts
// SYSDBA with any password); "host:/path/file.fdb" reaches a Firebird server
// with the user's credentials. Table and column names are quoted identifiers.

#include <QSqlDatabase>
#include <QString>
#include <string>
#include <string_view>

#include "exchange/exchange_database.h"

namespace numora::exchange {

struct FirebirdLogin {
    std::string userName = "sysdba";
    std::string password;
};

// "host:/path" or "host/port:/path" rather than a local file path.
bool IsServerPath(std::string_view database);

// The embedded engine keeps its lock files in FIREBIRD_LOCK; a user other
// than root cannot write the default folder, so a private one is set (only
// when the variable is unset) before the first connection.
void PrepareEmbeddedFirebird();

class FirebirdDatabase : public ExchangeDatabase {
public:
    // Connects at once; throws DatabaseError with the driver's text.
    FirebirdDatabase(const std::string& database, const FirebirdLogin& login);
    ~FirebirdDatabase() override;
    FirebirdDatabase(const FirebirdDatabase&) = delete;
    FirebirdDatabase& operator=(const FirebirdDatabase&) = delete;

    std::vector<CurrencyRow> CurrencyList() override;
    std::vector<CurrencyRow> ReferenceList() override;
    std::optional<QDate> LatestDate() override;
    std::optional<QDate> LatestDateBetween(QDate from, QDate to) override;
    Rate FindRate(int refNumCode, int numCode, QDate date) override;

    // The open connection, for writers built on the same schema.
    QSqlDatabase Connection() const;

private:
    QString name_;
};

}  // namespace numora::exchange
