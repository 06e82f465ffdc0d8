#pragma once
// Copying an Access exchange database into a Firebird one, row by row: the
// `Currencies` rows, then the `Valute` rows, each committed as it goes so
// that a stopped copy keeps what it copied. A row already there (duplicate
// key) is counted and skipped; any other refusal stops the copy.

#include <functional>
#include <string>

#include "exchange/access_database.h"
#include "exchange/firebird_database.h"

namespace numora::loader {

struct TableCopy {
    int copied = 0;
    int alreadyThere = 0;
};

struct CopyReport {
    TableCopy currencies;
    TableCopy valute;
    bool stopped = false;
    std::string error;  // the refusal that stopped the copy; empty otherwise
};

// Asked before every row; true stops the copy there.
using StopRequested = std::function<bool()>;
// Told after every row: rows done (copied or already there) of all rows.
using CopyProgress = std::function<void(int done, int total)>;

CopyReport CopyAccessToFirebird(const exchange::AccessDatabase& access, exchange::FirebirdDatabase& firebird,
                                const StopRequested& stopRequested, const CopyProgress& progress = {});

// "Currencies: copied N, already there M" and the same for "Valute".
std::vector<std::string> CopyReportLines(const CopyReport& report);

}  // namespace numora::loader
