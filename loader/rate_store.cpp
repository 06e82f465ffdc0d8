#include "loader/rate_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

#include "loader/firebird_errors.h"
#include "loader/loader_messages.h"
#include "loader/scaled_rate.h"

namespace numora::loader {
namespace {

QString Text(const char* format) { return QString::fromUtf8(format); }

struct Currency {
    int numCode = 0;
    std::string name;
};

class DayWriter {
public:
    explicit DayWriter(const QSqlDatabase& db) : find_(db), insert_(db) {
        find_.setForwardOnly(true);
        if (!find_.prepare(QStringLiteral(
                "SELECT \"NumCode\", \"CurrName\" FROM \"Currencies\" WHERE \"CharCode\" = ?")) ||
            !insert_.prepare(QStringLiteral(
                "INSERT INTO \"Valute\" (\"RefNumCode\", \"NumCode\", \"ExDate\", \"ExNominal\", \"ExValue\") "
                "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(18,4)))"))) {
            throw exchange::DatabaseError(FirebirdErrorText(find_.lastError().isValid() ? find_.lastError()
                                                                                          : insert_.lastError()));
        }
    }

    std::optional<Currency> Find(const std::string& code) {
        find_.addBindValue(QString::fromStdString(code));
        if (!find_.exec()) throw exchange::DatabaseError(FirebirdErrorText(find_.lastError()));
        std::optional<Currency> found;
        if (find_.next()) found = Currency{find_.value(0).toInt(), find_.value(1).toString().toStdString()};
        find_.finish();
        return found;
    }

    // The database's refusal, or nothing when stored.
    std::optional<QSqlError> Insert(int numCode, QDate date, const ScaledRate& rate) {
        insert_.addBindValue(exchange::kEuroNumCode);
        insert_.addBindValue(numCode);
        insert_.addBindValue(date);
        insert_.addBindValue(rate.nominal);
        insert_.addBindValue(QString::fromStdString(rate.valueText));
        if (insert_.exec()) return std::nullopt;
        return insert_.lastError();
    }

private:
    QSqlQuery find_;
    QSqlQuery insert_;
};

enum class DayEnd { Done, Stop };

// A refusal other than a duplicate: the day is rolled back and the load stops.
struct DayRolledBack {};

DayEnd StoreDay(const RateDay& day, DayWriter& writer, LoadReport& report) {
    const std::string date = ShortDate(*day.date);
    for (const RateEntry& entry : day.entries) {
        if (!entry.complete) {
            report.messages.push_back(Text(messages::kMissingAttribute).arg(QString::fromStdString(date)).toStdString());
            report.failed = true;
            continue;
        }
        const auto currency = writer.Find(entry.code);
        if (!currency) {
            report.messages.push_back(messages::kUnknownCurrency + entry.code);
            report.failed = true;
            return DayEnd::Stop;
        }
        const auto rate = ScaleRate(entry.rateText);
        if (!rate) {
            report.messages.push_back(Text(messages::kBadRate)
                                          .arg(QString::fromStdString(entry.code), QString::fromStdString(date),
                                               QString::fromStdString(entry.rateText))
                                          .toStdString());
            report.failed = true;
            continue;
        }
        report.log.push_back(messages::kLogSeparator);
        report.log.push_back(messages::kLogNumCode + std::to_string(currency->numCode));
        report.log.push_back(messages::kLogCharCode + entry.code);
        report.log.push_back(messages::kLogName + currency->name);
        report.log.push_back(messages::kLogNominal + std::to_string(rate->nominal));
        report.log.push_back(messages::kLogValue + entry.rateText);
        const auto refusal = writer.Insert(currency->numCode, *day.date, *rate);
        if (!refusal) {
            ++report.stored;
        } else if (IsDuplicateKey(*refusal)) {
            ++report.alreadyStored;
        } else {
            report.messages.push_back(Text(messages::kInsertRefused)
                                          .arg(QString::fromStdString(entry.code), QString::fromStdString(date),
                                               QString::fromStdString(FirebirdErrorText(*refusal)))
                                          .toStdString());
            report.failed = true;
            throw DayRolledBack{};
        }
    }
    return DayEnd::Done;
}

}  // namespace

LoadReport StoreRates(const RateDocument& document, exchange::FirebirdDatabase& database) {
    LoadReport report;
    QSqlDatabase db = database.Connection();
    for (const RateDay& day : document.days) {
        if (!day.date) {
            report.messages.push_back(Text(messages::kBadDate).arg(QString::fromStdString(day.timeText)).toStdString());
            report.failed = true;
            continue;
        }
        const std::string date = ShortDate(*day.date);
        report.log.push_back(messages::kLogBank);
        report.log.push_back(messages::kLogDate + date);
        report.log.push_back(messages::kLogReference);
        report.dateCaption = messages::kLogDate + date;

        if (!db.transaction()) throw exchange::DatabaseError(FirebirdErrorText(db.lastError()));
        const int storedBefore = report.stored;
        const int alreadyBefore = report.alreadyStored;
        try {
            DayEnd end;
            {
                DayWriter writer(db);
                end = StoreDay(day, writer, report);
            }
            // An unknown currency stops the load, but the day's rows before it stay.
            if (!db.commit()) throw exchange::DatabaseError(FirebirdErrorText(db.lastError()));
            if (end == DayEnd::Stop) break;
        } catch (const DayRolledBack&) {
            db.rollback();
            report.stored = storedBefore;
            report.alreadyStored = alreadyBefore;
            break;
        } catch (...) {
            db.rollback();
            report.stored = storedBefore;
            report.alreadyStored = alreadyBefore;
            throw;
        }
    }
    return report;
}

std::string CountsLine(const LoadReport& report) {
    return Text(messages::kStoredCounts).arg(report.stored).arg(report.alreadyStored).toStdString();
}

}  // namespace numora::loader
