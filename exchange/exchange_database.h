#pragma once
// The exchange database as both programs read it: the currency list, the
// reference list, the latest rate date and the rate of one currency on one
// day. Two storage forms answer the same queries (FirebirdDatabase,
// AccessDatabase). A database object holds its file open for its lifetime
// only, so callers make one per operation: an embedded Firebird file admits
// one process at a time, and the loader's daily run must find it free.

#include <QDate>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace numora::exchange {

// The reference currency code the loader stores every euro rate under.
inline constexpr int kEuroNumCode = 978;

// A failure of the database layer; what() is the text shown after
// "OpenFirebirdFile -> ", "OpenAccessFile -> " or "Button1Click -> ".
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

struct CurrencyRow {
    int numCode = 0;
    std::string charCode;  // trimmed
    std::string currName;
    bool operator==(const CurrencyRow&) const = default;
};

// One `Valute` row's quotation. nominal 0 means no rate.
struct Rate {
    int nominal = 0;
    std::int64_t value = 0;  // ExValue in ten-thousandths, exact
    bool operator==(const Rate&) const = default;
};

class ExchangeDatabase {
public:
    virtual ~ExchangeDatabase() = default;

    // Every `Currencies` row, ordered by CurrName.
    virtual std::vector<CurrencyRow> CurrencyList() = 0;
    // The `Currencies` rows whose NumCode occurs as a RefNumCode in `Valute`,
    // ordered by CurrName.
    virtual std::vector<CurrencyRow> ReferenceList() = 0;
    // The latest ExDate in `Valute`; nullopt when the table is empty.
    virtual std::optional<QDate> LatestDate() = 0;
    // The latest ExDate with from <= ExDate <= to (dates only).
    virtual std::optional<QDate> LatestDateBetween(QDate from, QDate to) = 0;
    // The rate of `numCode` against `refNumCode` on `date`; nominal 0 when none.
    virtual Rate FindRate(int refNumCode, int numCode, QDate date) = 0;
};

// Opens the current database for one operation; throws DatabaseError.
using DatabaseOpener = std::function<std::unique_ptr<ExchangeDatabase>()>;

}  // namespace numora::exchange
