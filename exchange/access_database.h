#pragma once
// The Access storage form, read through mdbtools' libmdb. Nothing is ever
// written to an Access file (libmdb's writer damages indexes), so the file is
// opened read only and the two small tables are read whole at opening; the
// queries are answered from those rows, with dates and money exact.

#include <string>

#include "exchange/exchange_database.h"

namespace numora::exchange {

struct ValuteRow {
    int refNumCode = 0;
    int numCode = 0;
    QDate exDate;
    int exNominal = 0;
    std::int64_t exValue = 0;  // ten-thousandths
};

class AccessDatabase : public ExchangeDatabase {
public:
    // Reads the file; throws DatabaseError.
    explicit AccessDatabase(const std::string& file);

    std::vector<CurrencyRow> CurrencyList() override;
    std::vector<CurrencyRow> ReferenceList() override;
    std::optional<QDate> LatestDate() override;
    std::optional<QDate> LatestDateBetween(QDate from, QDate to) override;
    Rate FindRate(int refNumCode, int numCode, QDate date) override;

    // The rows as stored, for readers that show or copy the whole tables.
    const std::vector<CurrencyRow>& Currencies() const { return currencies_; }
    const std::vector<ValuteRow>& Valute() const { return valute_; }

private:
    std::vector<CurrencyRow> currencies_;  // ordered by CurrName
    std::vector<ValuteRow> valute_;
};

// True when `file` names an Access database (".mdb", any letter case).
bool IsAccessFileName(std::string_view file);

}  // namespace numora::exchange
