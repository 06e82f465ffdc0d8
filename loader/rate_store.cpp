#include "loader/rate_store.h"

#include <QSqlError>
#include <QVariant>
#include <optional>

#include "exchange/money_text.h"
#include "loader/firebird_errors.h"
#include "loader/loader_messages.h"
#include "loader/scaled_rate.h"

namespace numora::loader {
namespace {

QString Text(const char* format) { return QString::fromUtf8(format); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The value is bound as an integer count of ten-thousandths: a decimal
// bound as text would reach the NUMERIC column through a double in the
// driver and lose digits beyond the 15th.
constexpr const char* kExactValue = "CAST(? AS BIGINT) * 0.0001";

struct Planned {
    const RateEntry* entry;
    int numCode;
    std::string name;
    ScaledRate rate;
};

}  // namespace

RateStore::RateStore(exchange::FirebirdDatabase& database, LoadOptions options, LogSink log, LoadReport& report)
    : db_(database.Connection()), options_(options), log_(std::move(log)), report_(report) {
    QSqlQuery currencies = Prepare(QStringLiteral("SELECT \"NumCode\", \"CharCode\", \"CurrName\" FROM \"Currencies\""));
    Exec(currencies);
    // Firebird codes may be padded with blanks; the match is otherwise exact.
    while (currencies.next()) {
        currencies_[currencies.value(1).toString().trimmed().toStdString()] = {
            currencies.value(0).toInt(), currencies.value(2).toString().toStdString()};
    }
    if (!db_.transaction()) throw exchange::DatabaseError(FirebirdErrorText(db_.lastError()));
    open_ = true;
    find_ = Prepare(QStringLiteral("SELECT \"ExNominal\", CAST(\"ExValue\" AS VARCHAR(32)) FROM \"Valute\" "
                                   "WHERE \"RefNumCode\" = ? AND \"NumCode\" = ? AND \"ExDate\" = ?"));
    insert_ = Prepare(QStringLiteral("INSERT INTO \"Valute\" (\"RefNumCode\", \"NumCode\", \"ExDate\", \"ExNominal\", "
                                     "\"ExValue\") VALUES (?, ?, ?, ?, %1)")
                          .arg(QLatin1String(kExactValue)));
    // Prepared only when asked for: a login may hold no UPDATE right.
    if (options_.replace) update_ = Prepare(QStringLiteral("UPDATE \"Valute\" SET \"ExNominal\" = ?, \"ExValue\" = %1 "
                                     "WHERE \"RefNumCode\" = ? AND \"NumCode\" = ? AND \"ExDate\" = ?")
                          .arg(QLatin1String(kExactValue)));
    savepoint_ = Prepare(QStringLiteral("SAVEPOINT zelfin_day"));
    release_ = Prepare(QStringLiteral("RELEASE SAVEPOINT zelfin_day ONLY"));
    undo_ = Prepare(QStringLiteral("ROLLBACK TO SAVEPOINT zelfin_day"));
}

RateStore::~RateStore() {
    if (open_) db_.rollback();
}

QSqlQuery RateStore::Prepare(const QString& statement) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) throw exchange::DatabaseError(FirebirdErrorText(query.lastError()));
    return query;
}

void RateStore::Exec(QSqlQuery& query) {
    if (!query.exec()) throw exchange::DatabaseError(FirebirdErrorText(query.lastError()));
}

void RateStore::Refuse(const RateDay& day, const std::string& reason) {
    report_.messages.push_back(Text(messages::kDayNotStored).arg(Q(day.Label()), Q(reason)).toStdString());
    ++report_.daysRefused;
    report_.failed = true;
}

bool RateStore::StoreDay(const RateDay& day) {
    if (!day.refusal.empty()) {
        Refuse(day, day.refusal);
        return true;
    }
    // Everything that can be checked without the database comes first, so a
    // refused day never touches it.
    std::vector<Planned> plan;
    std::map<std::string, const Planned*> seen;
    plan.reserve(day.entries.size());
    for (const RateEntry& entry : day.entries) {
        const auto currency = currencies_.find(entry.code);
        if (currency == currencies_.end()) {
            report_.messages.push_back(messages::kUnknownCurrency + entry.code);
            report_.failed = true;
            return false;
        }
        const auto rate = ScaleRate(entry.rateText);
        if (!rate) {
            Refuse(day, Text(messages::kBadRate).arg(Q(entry.code), Q(entry.rateText)).toStdString());
            return true;
        }
        plan.push_back({&entry, currency->second.numCode, currency->second.name, *rate});
    }
    std::vector<const Planned*> rows;
    for (const Planned& planned : plan) {
        const auto [first, fresh] = seen.emplace(planned.entry->code, &planned);
        if (fresh) {
            rows.push_back(&planned);
        } else if (!SameRate(first->second->rate.nominal, first->second->rate.units, planned.rate.nominal,
                             planned.rate.units)) {
            Refuse(day, Text(messages::kTwoRates)
                            .arg(Q(planned.entry->code), Q(first->second->entry->rateText), Q(planned.entry->rateText))
                            .toStdString());
            return true;
        }
    }

    Exec(savepoint_);
    int stored = 0, already = 0, conflicts = 0, replaced = 0;
    std::vector<std::string> dayMessages;
    for (const Planned* row : rows) {
        find_.addBindValue(exchange::kEuroNumCode);
        find_.addBindValue(row->numCode);
        find_.addBindValue(*day.date);
        Exec(find_);
        std::optional<std::pair<int, std::int64_t>> storedRate;
        if (find_.next()) {
            const std::string text = find_.value(1).toString().toStdString();
            const auto units = exchange::ParseMoneyText(text);
            if (!units) throw exchange::DatabaseError("Incorrect ExValue: " + text);
            storedRate = std::make_pair(find_.value(0).toInt(), *units);
        }
        // No finish(): the driver closes the cursor at the next exec, and a
        // second close would cost the client library an exception each row.
        if (storedRate && SameRate(storedRate->first, storedRate->second, row->rate.nominal, row->rate.units)) {
            ++already;
            continue;
        }
        QSqlQuery& write = storedRate ? update_ : insert_;
        if (storedRate) {
            const QString storedText = Q(RateText(storedRate->first, storedRate->second));
            const QString text = Text(options_.replace ? messages::kReplaced : messages::kConflict)
                                     .arg(Q(row->entry->code), Q(day.timeText), storedText, Q(row->entry->rateText));
            dayMessages.push_back(text.toStdString());
            if (!options_.replace) {
                ++conflicts;
                continue;
            }
            update_.addBindValue(row->rate.nominal);
            update_.addBindValue(static_cast<qlonglong>(row->rate.units));
            update_.addBindValue(exchange::kEuroNumCode);
            update_.addBindValue(row->numCode);
            update_.addBindValue(*day.date);
        } else {
            insert_.addBindValue(exchange::kEuroNumCode);
            insert_.addBindValue(row->numCode);
            insert_.addBindValue(*day.date);
            insert_.addBindValue(row->rate.nominal);
            insert_.addBindValue(static_cast<qlonglong>(row->rate.units));
        }
        if (!write.exec()) {
            const std::string refusal = FirebirdErrorText(write.lastError());
            Exec(undo_);
            report_.messages.push_back(
                Text(messages::kInsertRefused).arg(Q(row->entry->code), Q(day.timeText), Q(refusal)).toStdString());
            report_.failed = true;
            return false;
        }
        ++(storedRate ? replaced : stored);
    }
    Exec(release_);

    report_.stored += stored;
    report_.alreadyStored += already;
    report_.conflicts += conflicts;
    report_.replaced += replaced;
    ++report_.days;
    if (conflicts > 0) report_.failed = true;
    for (std::string& message : dayMessages) report_.messages.push_back(std::move(message));
    const std::string date = ShortDate(*day.date);
    report_.dateCaption = messages::kLogDate + date;
    if (log_) {
        log_(messages::kLogBank);
        log_(messages::kLogDate + date);
        log_(messages::kLogReference);
        for (const Planned* row : rows) {
            log_(messages::kLogSeparator);
            log_(messages::kLogNumCode + std::to_string(row->numCode));
            log_(messages::kLogCharCode + row->entry->code);
            log_(messages::kLogName + row->name);
            log_(messages::kLogNominal + std::to_string(row->rate.nominal));
            log_(messages::kLogValue + row->entry->rateText);
        }
    }
    return true;
}

void RateStore::Commit() {
    open_ = false;
    if (!db_.commit()) throw exchange::DatabaseError(FirebirdErrorText(db_.lastError()));
}

void RateStore::Rollback() {
    open_ = false;
    db_.rollback();
}

std::string CountsLine(const LoadReport& report) {
    QString line = Text(messages::kStoredCounts).arg(report.stored).arg(report.alreadyStored);
    if (report.conflicts > 0) line += Text(messages::kConflictCount).arg(report.conflicts);
    if (report.replaced > 0) line += Text(messages::kReplacedCount).arg(report.replaced);
    if (report.daysRefused > 0) line += Text(messages::kRefusedDaysCount).arg(report.daysRefused);
    return line.toStdString();
}

}  // namespace numora::loader
