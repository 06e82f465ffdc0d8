#pragma once
// The rate fixtures and Firebird exchange files for the loader tests.

#include <QByteArray>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "exchange/firebird_database.h"
#include "exchange/firebird_schema.h"
#include "exchange/iso_currencies.h"

namespace numora::loader_test {

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(NUMORA_FIXTURES_DIR) / name;
}

inline QByteArray ReadFixture(const std::string& name) {
    QFile file(QString::fromStdString(Fixture(name).string()));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read fixture " + name);
    return file.readAll();
}

// A new Firebird exchange file with every ISO currency.
inline std::filesystem::path NewExchangeFile(const std::filesystem::path& file) {
    exchange::CreateExchangeDatabase(file, exchange::ReadIsoCurrencies());
    return file;
}

// One number from a query with bound values.
inline int CountOf(exchange::FirebirdDatabase& db, const QString& statement, const QVariantList& values = {}) {
    QSqlQuery query(db.Connection());
    query.prepare(statement);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec() || !query.next()) throw std::runtime_error("count failed: " + statement.toStdString());
    return query.value(0).toInt();
}

inline int ValuteRows(exchange::FirebirdDatabase& db) {
    return CountOf(db, QStringLiteral("SELECT COUNT(*) FROM \"Valute\""));
}

}  // namespace numora::loader_test
