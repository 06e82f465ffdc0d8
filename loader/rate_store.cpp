/*
 * Checks rate days in memory and writes them through prepared statements inside one transaction.
 * The constructor loads the currency codes, opens the transaction and prepares the statements;
 * StoreDay then runs once per day, and Commit or Rollback ends the work, after which no more days
 * may be stored. Within StoreDay a day becomes a plan, then a list of distinct rows, then one
 * statement per row between a savepoint and its release. The caller's report collects messages and
 * counts throughout, but a day's own counts reach it only after the release.
 */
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

// Points into the day's entries, so a plan must not outlive the StoreDay call that made it.
struct Planned {
    const RateEntry* entry;
    int numCode;
    std::string name;
    ScaledRate rate;
};

}  // namespace

RateStore::RateStore(exchange::FirebirdDatabase& database, LoadOptions options, LogSink log, LoadReport& report)
    : db_(database.Connection()), options_(options), log_(std::move(log)), report_(report) {
    // Read once: a currency added to the table later stays unknown to this store. If two codes are
    // equal after trimming, the row read last wins.
    QSqlQuery currencies = Prepare(QStringLiteral("SELECT \"NumCode\", \"CharCode\", \"CurrName\" FROM \"Currencies\""));
    Exec(currencies);
    // Firebird codes may be padded with blanks; the match is otherwise exact.
    while (currencies.next()) {
        currencies_[currencies.value(1).toString().trimmed().toStdString()] = {
            currencies.value(0).toInt(), currencies.value(2).toString().toStdString()};
    }
    if (!db_.transaction()) throw exchange::DatabaseError(FirebirdErrorText(db_.lastError()));
    // Set only once the transaction has begun, so the destructor rolls back just what is really
    // open.
    open_ = true;
    // One statement per row finds the stored rate and, when there is none,
    // inserts the document's: a selectable block, whose open cursor the
    // driver closes cleanly at the next run.
    store_ = Prepare(QStringLiteral(
        "EXECUTE BLOCK (R INTEGER = ?, N INTEGER = ?, D DATE = ?, NOM INTEGER = ?, U BIGINT = ?) "
        "RETURNS (FOUND INTEGER, OLD_NOM INTEGER, OLD_VALUE VARCHAR(32)) AS BEGIN "
        "FOUND = 0; "
        "SELECT 1, \"ExNominal\", CAST(\"ExValue\" AS VARCHAR(32)) FROM \"Valute\" "
        "WHERE \"RefNumCode\" = :R AND \"NumCode\" = :N AND \"ExDate\" = :D INTO :FOUND, :OLD_NOM, :OLD_VALUE; "
        "IF (FOUND = 0) THEN INSERT INTO \"Valute\" (\"RefNumCode\", \"NumCode\", \"ExDate\", \"ExNominal\", "
        "\"ExValue\") VALUES (:R, :N, :D, :NOM, :U * 0.0001); "
        "SUSPEND; END"));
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

// Results are read with next() alone, so forward-only is enough and the driver need not keep rows
// already passed.
QSqlQuery RateStore::Prepare(const QString& statement) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) throw exchange::DatabaseError(FirebirdErrorText(query.lastError()));
    return query;
}

// For statements whose failure ends the load. The row statements call exec() themselves, because
// their failure goes to Undo and becomes a message.
void RateStore::Exec(QSqlQuery& query) {
    if (!query.exec()) throw exchange::DatabaseError(FirebirdErrorText(query.lastError()));
}

bool RateStore::Undo(const QSqlQuery& refused, const RateEntry& entry, const RateDay& day) {
    // The database refused the row (a constraint, a right): the day goes.
    const std::string refusal = FirebirdErrorText(refused.lastError());
    Exec(undo_);
    // The three texts go in with one arg() call: chained calls would also replace a "%1" that
    // happened to stand inside the error text.
    report_.messages.push_back(
        Text(messages::kInsertRefused).arg(Q(entry.code), Q(day.timeText), Q(refusal)).toStdString());
    report_.failed = true;
    return false;
}

// The load can go on after this: StoreDay returns true for a refused day, and false only when no
// later day should be tried.
void RateStore::Refuse(const RateDay& day, const std::string& reason) {
    report_.messages.push_back(Text(messages::kDayNotStored).arg(Q(day.Label()), Q(reason)).toStdString());
    ++report_.daysRefused;
    report_.failed = true;
}

bool RateStore::StoreDay(const RateDay& day) {
    // A day without a refusal must carry a date, because *day.date is read below without a test.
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
        // Nothing of this day is written yet, but the days stored before it are still in the open
        // transaction; the caller commits or rolls them back.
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
    // Pointers into plan are taken only from here on, when it no longer grows; a later push_back
    // could leave them dangling.
    std::vector<const Planned*> rows;
    for (const Planned& planned : plan) {
        // A currency listed twice with "1.5" and "1.50" gives one row, since both scale to 15000
        // units; "1.5" and "1.6" refuse the whole day.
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
    // Kept local until the release, so a day that is rolled back leaves no trace in the counts.
    int stored = 0, already = 0, conflicts = 0, replaced = 0;
    std::vector<std::string> dayMessages;
    for (const Planned* row : rows) {
        // The binds follow the order of the block's parameters: R, N, D, NOM, U.
        store_.addBindValue(exchange::kEuroNumCode);
        store_.addBindValue(row->numCode);
        store_.addBindValue(*day.date);
        store_.addBindValue(row->rate.nominal);
        store_.addBindValue(static_cast<qlonglong>(row->rate.units));
        // The block returns its row only after its INSERT has run, so a missing row counts as a
        // refusal just like a failed exec().
        if (!store_.exec() || !store_.next()) return Undo(store_, *row->entry, day);
        if (store_.value(0).toInt() == 0) {
            ++stored;
            continue;
        }
        const std::string text = store_.value(2).toString().toStdString();
        const auto units = exchange::ParseMoneyText(text);
        // An unreadable stored value is a fault of the database and not of the day, so it throws;
        // the savepoint is still open then and the transaction has to be rolled back.
        if (!units) throw exchange::DatabaseError("Incorrect ExValue: " + text);
        const int nominal = store_.value(1).toInt();
        if (SameRate(nominal, *units, row->rate.nominal, row->rate.units)) {
            ++already;
            continue;
        }
        const QString message = Text(options_.replace ? messages::kReplaced : messages::kConflict)
                                    .arg(Q(row->entry->code), Q(day.timeText), Q(RateText(nominal, *units)),
                                         Q(row->entry->rateText));
        dayMessages.push_back(message.toStdString());
        if (!options_.replace) {
            ++conflicts;
            continue;
        }
        // Here the order differs from the block's: the new nominal and value come first, then the
        // three key columns.
        update_.addBindValue(row->rate.nominal);
        update_.addBindValue(static_cast<qlonglong>(row->rate.units));
        update_.addBindValue(exchange::kEuroNumCode);
        update_.addBindValue(row->numCode);
        update_.addBindValue(*day.date);
        if (!update_.exec()) return Undo(update_, *row->entry, day);
        ++replaced;
    }
    // Makes the day part of the transaction. If it throws, nothing below has run and the day is
    // not counted.
    Exec(release_);

    report_.stored += stored;
    report_.alreadyStored += already;
    report_.conflicts += conflicts;
    report_.replaced += replaced;
    ++report_.days;
    // A kept conflict marks the load as failed, a replaced rate does not.
    if (conflicts > 0) report_.failed = true;
    for (std::string& message : dayMessages) report_.messages.push_back(std::move(message));
    const std::string date = ShortDate(*day.date);
    report_.dateCaption = messages::kLogDate + date;
    if (log_) {
        log_(messages::kLogBank);
        log_(messages::kLogDate + date);
        log_(messages::kLogReference);
        // Logs each distinct row of the day, including those already stored, with the rate as the
        // document writes it.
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

// Clearing open_ keeps the destructor from rolling back a second time.
void RateStore::Rollback() {
    open_ = false;
    db_.rollback();
}

std::string CountsLine(const LoadReport& report) {
    // Chained arg() calls do no harm here, since numbers cannot bring in a new place marker.
    QString line = Text(messages::kStoredCounts).arg(report.stored).arg(report.alreadyStored);
    if (report.conflicts > 0) line += Text(messages::kConflictCount).arg(report.conflicts);
    if (report.replaced > 0) line += Text(messages::kReplacedCount).arg(report.replaced);
    if (report.daysRefused > 0) line += Text(messages::kRefusedDaysCount).arg(report.daysRefused);
    return line.toStdString();
}

}  // namespace numora::loader
