/*
 * Copies currency and rate rows from an Access database into a Firebird one through two prepared
 * inserts. Both source tables are read into memory first, so the total for the progress call is
 * known before the first insert. Each row then goes through Insert, which sorts the outcome into
 * copied, already there or refused. The two counts double as the progress figure, and a stop or a
 * refusal returns the report as filled so far.
 */
#include "loader/access_copy.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <tuple>

#include "loader/firebird_errors.h"
#include "loader/firebird_tables.h"

namespace numora::loader {
namespace {

// Runs one insert; false when it was refused other than as a duplicate.
bool Insert(QSqlQuery& query, const QVariantList& values, TableCopy& table, std::string& error) {
    // Placeholders are filled by position, so the values must come in the order of the column list
    // in the prepared statement.
    for (const QVariant& value : values) query.addBindValue(value);
    if (query.exec()) {
        ++table.copied;
        return true;
    }
    if (IsDuplicateKey(query.lastError())) {
        ++table.alreadyThere;
        return true;
    }
    error = FirebirdErrorText(query.lastError());
    return false;
}

}  // namespace

CopyReport CopyAccessToFirebird(const exchange::AccessDatabase& access, exchange::FirebirdDatabase& firebird,
                                const StopRequested& stopRequested, const CopyProgress& progress) {
    CopyReport report;
    QSqlQuery currencies(firebird.Connection());
    QSqlQuery valute(firebird.Connection());
    // The rate is bound as a whole number and scaled by the database: 13621 is stored as 1.3621.
    if (!currencies.prepare(QStringLiteral(
            "INSERT INTO \"Currencies\" (\"NumCode\", \"CharCode\", \"CurrName\") VALUES (?, ?, ?)")) ||
        !valute.prepare(QStringLiteral(
            "INSERT INTO \"Valute\" (\"RefNumCode\", \"NumCode\", \"ExDate\", \"ExNominal\", \"ExValue\") "
            "VALUES (?, ?, ?, ?, CAST(? AS BIGINT) * 0.0001)"))) {
        // The two prepares are joined by ||, so when the first fails the second does not run; the
        // text comes from the statement that has an error.
        report.error = FirebirdErrorText(currencies.lastError().isValid() ? currencies.lastError() : valute.lastError());
        return report;
    }
    const std::vector<exchange::CurrencyRow> currencyRows = access.Currencies();
    // In the order the Valute view shows them.
    std::vector<exchange::ValuteRow> rows = access.Valute();
    std::sort(rows.begin(), rows.end(), [](const exchange::ValuteRow& a, const exchange::ValuteRow& b) {
        // Compared field by field, a later one deciding only when the earlier ones are equal: of
        // two rows alike up to the date, nominal 1 goes before nominal 100.
        return std::tie(a.refNumCode, a.numCode, a.exDate, a.exNominal, a.exValue) <
               std::tie(b.refNumCode, b.numCode, b.exDate, b.exNominal, b.exValue);
    });
    const int total = static_cast<int>(currencyRows.size() + rows.size());
    auto told = [&] {
        if (progress) {
            progress(report.currencies.copied + report.currencies.alreadyThere + report.valute.copied +
                         report.valute.alreadyThere,
                     total);
        }
    };
    for (const exchange::CurrencyRow& row : currencyRows) {
        if (stopRequested && stopRequested()) {
            report.stopped = true;
            return report;
        }
        if (!Insert(currencies,
                    {row.numCode, QString::fromStdString(row.charCode), QString::fromStdString(row.currName)},
                    report.currencies, report.error)) {
            return report;
        }
        // Reached only when the row was copied or already there, so a copy that runs to the end
        // reports done equal to total.
        told();
    }
    for (const exchange::ValuteRow& row : rows) {
        if (stopRequested && stopRequested()) {
            report.stopped = true;
            return report;
        }
        // The value bound as an integer count of ten-thousandths: exact.
        if (!Insert(valute, {row.refNumCode, row.numCode, row.exDate, row.exNominal, qlonglong{row.exValue}},
                    report.valute, report.error)) {
            return report;
        }
        told();
    }
    return report;
}

// Gives the counts alone; a caller must look at stopped and error itself.
std::vector<std::string> CopyReportLines(const CopyReport& report) {
    return {"Currencies: copied " + std::to_string(report.currencies.copied) + ", already there " +
                std::to_string(report.currencies.alreadyThere),
            "Valute: copied " + std::to_string(report.valute.copied) + ", already there " +
                std::to_string(report.valute.alreadyThere)};
}

}  // namespace numora::loader
