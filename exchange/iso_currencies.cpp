/*
 * Turns a JSON currency list into rows for the database, dropping entries without a usable number
 * or three-letter code and throwing DatabaseError when the file cannot be opened, does not parse
 * or yields no row.
 */
#include "exchange/iso_currencies.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace numora::exchange {

const std::filesystem::path& IsoCurrenciesFile() {
    static const std::filesystem::path file = "/usr/share/iso-codes/json/iso_4217.json";
    return file;
}

std::vector<CurrencyRow> ReadIsoCurrencies(const std::filesystem::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) throw DatabaseError("Cannot read " + file.string());
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (doc.isNull()) throw DatabaseError(file.string() + ": " + parseError.errorString().toStdString());
    std::vector<CurrencyRow> rows;
    // A missing "4217" key or a value of another type comes out as an empty array, so such a file
    // ends in the "no currency" error below.
    for (const QJsonValue& entry : doc.object().value(QStringLiteral("4217")).toArray()) {
        const QJsonObject currency = entry.toObject();
        bool ok = false;
        // Read as text: "008" becomes 8, while a bare JSON number gives an empty string and is
        // skipped.
        const int numCode = currency.value(QStringLiteral("numeric")).toString().toInt(&ok);
        const QString code = currency.value(QStringLiteral("alpha_3")).toString();
        if (!ok || code.size() != 3) continue;
        const QString name = currency.value(QStringLiteral("name")).toString().left(kCurrNameLength);
        rows.push_back({numCode, code.toStdString(), name.toStdString()});
    }
    if (rows.empty()) throw DatabaseError(file.string() + ": no currency");
    return rows;
}

}  // namespace numora::exchange
