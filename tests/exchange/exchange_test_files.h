#pragma once
// Real exchange databases for the tests: copies of the Access fixtures, and
// Firebird files made with the schema and filled with the same sample rates.

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "exchange/access_database.h"
#include "exchange/firebird_database.h"
#include "exchange/firebird_schema.h"
#include "exchange/iso_currencies.h"

namespace numora::exchange_test {

inline std::filesystem::path CopyAccessFixture(const std::string& name, const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / name;
    std::filesystem::copy_file(std::filesystem::path(NUMORA_FIXTURES_DIR) / "access" / name, target);
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return target;
}

struct SampleRow {
    int numCode;
    QDate date;
    const char* value;
};

// The rows of exchange-sample.mdb: reference 978, nominal -1.
inline const SampleRow kSampleRows[] = {
    {840, QDate(2004, 12, 30), "1.3589"}, {826, QDate(2004, 12, 30), "0.7051"},
    {840, QDate(2004, 12, 31), "1.3621"}, {826, QDate(2004, 12, 31), "0.7048"},
    {392, QDate(2004, 12, 31), "139.65"},
};

inline void InsertRate(exchange::FirebirdDatabase& db, int ref, int num, QDate date, int nominal,
                       const char* value) {
    QSqlQuery query(db.Connection());
    query.prepare(
        "INSERT INTO \"Valute\" (\"RefNumCode\", \"NumCode\", \"ExDate\", \"ExNominal\", \"ExValue\") "
        "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(18,4)))");
    query.addBindValue(ref);
    query.addBindValue(num);
    query.addBindValue(date);
    query.addBindValue(nominal);
    query.addBindValue(QString::fromLatin1(value));
    if (!query.exec()) throw std::runtime_error(query.lastError().text().toStdString());
}

// A new Firebird file with every ISO currency, and the sample rates when asked.
inline std::filesystem::path MakeFirebirdFile(const std::filesystem::path& file, bool withSampleRates) {
    exchange::CreateExchangeDatabase(file, exchange::ReadIsoCurrencies());
    if (withSampleRates) {
        exchange::FirebirdDatabase db(file.string(), {});
        for (const SampleRow& row : kSampleRows) InsertRate(db, 978, row.numCode, row.date, -1, row.value);
    }
    return file;
}

}  // namespace numora::exchange_test
