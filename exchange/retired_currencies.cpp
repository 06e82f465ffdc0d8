/*
 * Merges a built-in list of former currencies into a current one, either in memory or in an
 * existing database. The CSV text is parsed anew on each call, the merge appends what is missing
 * behind the rows it was given, and the database update inserts just that appended tail. A
 * malformed line or a failed statement ends in DatabaseError.
 */
#include "exchange/retired_currencies.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>

#include "exchange/firebird_database.h"

namespace numora::exchange {

extern const char* const kRetiredCurrenciesCsv;

std::vector<CurrencyRow> RetiredCurrencies() {
    std::vector<CurrencyRow> rows;
    const QStringList lines = QString::fromUtf8(kRetiredCurrenciesCsv).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(1)) {  // the header first
        const QStringList fields = line.split(u',');
        bool ok = false;
        // value(1) gives an empty string for a short line, so the conversion merely fails, and the
        // size test below runs before the fields are indexed.
        const int numCode = fields.value(1).toInt(&ok);
        if (fields.size() < 3 || !ok || fields[0].size() != 3) throw DatabaseError("retired_currencies.csv: " + line.toStdString());
        rows.push_back({numCode, fields[0].toStdString(), fields[2].toStdString()});
    }
    return rows;
}

std::vector<CurrencyRow> WithRetiredCurrencies(std::vector<CurrencyRow> current) {
    for (CurrencyRow& retired : RetiredCurrencies()) {
        // Either match is enough, and rows appended earlier in this loop are compared too.
        const bool taken = std::any_of(current.begin(), current.end(), [&](const CurrencyRow& row) {
            return row.numCode == retired.numCode || row.charCode == retired.charCode;
        });
        if (!taken) current.push_back(std::move(retired));
    }
    return current;
}

RetiredAdded AddRetiredCurrencies(FirebirdDatabase& database) {
    std::vector<CurrencyRow> present = database.CurrencyList();
    const std::size_t before = present.size();
    const std::vector<CurrencyRow> wanted = WithRetiredCurrencies(present);
    QSqlDatabase db = database.Connection();
    auto fail = [&](const QSqlError& error) {
        // Undoes the rows inserted so far before the exception leaves.
        db.rollback();
        QString text = error.databaseText().trimmed();
        throw DatabaseError((text.isEmpty() ? error.text() : text).toStdString());
    };
    if (!db.transaction()) fail(db.lastError());
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral(
            "INSERT INTO \"Currencies\" (\"NumCode\", \"CharCode\", \"CurrName\") VALUES (?, ?, ?)"))) {
        fail(insert.lastError());
    }
    // With 170 rows present and 175 wanted, indexes 170 to 174 are inserted.
    for (std::size_t i = before; i < wanted.size(); ++i) {
        insert.addBindValue(wanted[i].numCode);
        insert.addBindValue(QString::fromStdString(wanted[i].charCode));
        insert.addBindValue(QString::fromStdString(wanted[i].currName));
        if (!insert.exec()) fail(insert.lastError());
    }
    if (!db.commit()) fail(db.lastError());
    const int added = static_cast<int>(wanted.size() - before);
    // A row counts as already there even when just its number or its code was taken.
    return {added, static_cast<int>(RetiredCurrencies().size()) - added};
}

}  // namespace numora::exchange
