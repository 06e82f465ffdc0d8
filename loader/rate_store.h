#pragma once
// Storing a read rate document into the Firebird form of the exchange
// database: one `Valute` row per currency and day (reference 978, the rate
// scaled exactly), every value bound. Each day is one transaction: a rate
// already stored (duplicate key) is counted and skipped; an unknown currency
// commits the day's earlier rows and stops the load; any other refusal rolls
// the day back and stops it.

#include <string>
#include <vector>

#include "exchange/firebird_database.h"
#include "loader/rate_document.h"

namespace numora::loader {

struct LoadReport {
    std::vector<std::string> log;       // the "Date:" box lines
    std::vector<std::string> messages;  // shown to the user, in order
    std::string dateCaption;            // "Date: 12/31/2004" of the last day read
    int stored = 0;
    int alreadyStored = 0;
    bool failed = false;                // a message reports a rate not stored
};

LoadReport StoreRates(const RateDocument& document, exchange::FirebirdDatabase& database);

// "stored N, already stored M".
std::string CountsLine(const LoadReport& report);

}  // namespace numora::loader
