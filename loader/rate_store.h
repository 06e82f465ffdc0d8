#pragma once
// Storing rate days into the Firebird form of the exchange database: one
// `Valute` row per currency and day (reference 978, the rate scaled exactly,
// every value bound). The whole document is one transaction, each day a
// savepoint inside it, so a day is stored whole or not at all and a long
// history costs one commit. A rate already stored is counted; one the
// document contradicts is reported and kept, or replaced on request.

#include <QSqlQuery>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/firebird_database.h"
#include "loader/rate_document.h"

namespace numora::loader {

struct LoadOptions {
    bool replace = false;  // a differing stored rate takes the document's value
};

struct LoadReport {
    std::vector<std::string> messages;  // shown to the user, in order
    std::string dateCaption;            // "Date: 12/31/2004" of the last day stored
    int stored = 0;
    int alreadyStored = 0;
    int conflicts = 0;    // stored rates the document contradicts, kept
    int replaced = 0;     // the same, replaced by the document's value
    int days = 0;         // days stored whole
    int daysRefused = 0;
    bool failed = false;  // a message reports a rate not stored as written
    bool stopped = false; // the user stopped the load
    bool discarded = false;  // the document was unsound: nothing of it was kept
};

// Receives the "Date:" box lines as the days are stored.
using LogSink = std::function<void(const std::string&)>;

class RateStore {
public:
    // Starts the transaction; throws exchange::DatabaseError.
    RateStore(exchange::FirebirdDatabase& database, LoadOptions options, LogSink log, LoadReport& report);
    // Rolls back what was neither committed nor rolled back.
    ~RateStore();
    RateStore(const RateStore&) = delete;
    RateStore& operator=(const RateStore&) = delete;

    // Stores the day whole, or refuses it with a message. False when the
    // load must stop here: a currency the database does not know, or a
    // refusal of the database. Throws exchange::DatabaseError.
    bool StoreDay(const RateDay& day);
    void Commit();
    void Rollback();

private:
    struct Currency {
        int numCode = 0;
        std::string name;
    };
    QSqlQuery Prepare(const QString& statement);
    void Exec(QSqlQuery& query);
    void Refuse(const RateDay& day, const std::string& reason);
    // Rolls the day back after a refusal of the database; false.
    bool Undo(const QSqlQuery& refused, const RateEntry& entry, const RateDay& day);

    QSqlDatabase db_;
    LoadOptions options_;
    LogSink log_;
    LoadReport& report_;
    std::map<std::string, Currency> currencies_;
    QSqlQuery store_, update_, savepoint_, release_, undo_;
    bool open_ = false;
};

// "stored N, already stored M", then the other counts that are not zero.
std::string CountsLine(const LoadReport& report);

}  // namespace numora::loader
