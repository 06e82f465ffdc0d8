/*
 * Reads the rate table with exact values and writes such values as text. Rates travel as integers
 * in ten-thousandths: the database casts the column to text, which is parsed without passing
 * through a double.
 */
#include "loader/firebird_tables.h"

#include <QSqlQuery>
#include <QVariant>
#include <cstdio>

#include "exchange/money_text.h"
#include "loader/firebird_errors.h"

namespace numora::loader {

std::vector<exchange::ValuteRow> ReadValuteRows(exchange::FirebirdDatabase& database) {
    QSqlQuery query(database.Connection());
    query.setForwardOnly(true);
    // NUMERIC comes back through the driver as a lossy double; its text is exact.
    if (!query.exec(QStringLiteral(
            "SELECT DISTINCT \"RefNumCode\", \"NumCode\", \"ExDate\", \"ExNominal\", "
            "CAST(\"ExValue\" AS VARCHAR(32)) FROM \"Valute\" "
            "ORDER BY \"RefNumCode\", \"NumCode\", \"ExDate\", \"ExNominal\", 5"))) {
        throw exchange::DatabaseError(FirebirdErrorText(query.lastError()));
    }
    std::vector<exchange::ValuteRow> rows;
    while (query.next()) {
        const std::string text = query.value(4).toString().toStdString();
        const auto value = exchange::ParseMoneyText(text);
        // One unreadable value fails the whole read, so no partial list is returned.
        if (!value) throw exchange::DatabaseError("Incorrect ExValue: " + text);
        rows.push_back({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toDate(), query.value(3).toInt(),
                        *value});
    }
    return rows;
}

std::string MoneyText(std::int64_t value) {
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest int64 has no positive counterpart.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[32];
    // The sign is printed apart, since the whole part may be zero: -5 gives 0 and 5, written
    // "-0.0005". %04 keeps the leading zeros.
    std::snprintf(buffer, sizeof buffer, "%s%llu.%04llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 10000), static_cast<unsigned long long>(magnitude % 10000));
    return buffer;
}

}  // namespace numora::loader
