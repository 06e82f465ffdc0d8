/*
 * Loads the currency and rate tables of an Access file into memory and answers the queries by
 * scanning those rows. The constructor does the file work: it opens the database, reads both
 * tables as text, converts the fields and closes the file again. A field that cannot be converted
 * throws DatabaseError, so an object that exists holds both tables completely. Later queries do
 * not touch the file, and changes made to it after loading are not seen.
 */
#include "exchange/access_database.h"

#include <mdbtools.h>

#include <QDateTime>
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>

#include "common/ascii_text.h"
#include "exchange/money_text.h"

namespace numora::exchange {
namespace {

// Must agree with the pattern given to QDateTime::fromString below, or the dates will fail to
// parse.
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

struct HandleCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// One table read row by row into text columns.
class TableReader {
public:
    // The requested columns are numbered by their place in `columns`, and that number is what
    // Text() and Integer() take. A missing table or column throws here, before a row is read.
    TableReader(MdbHandle* mdb, const char* name, std::vector<std::string> columns) : name_(name) {
        table_.reset(mdb_read_table_by_name(mdb, const_cast<gchar*>(name), MDB_TABLE));
        if (!table_) throw DatabaseError(std::string("Table not found: ") + name);
        mdb_read_columns(table_.get());
        mdb_rewind_table(table_.get());
        // Binding hands libmdb the addresses of these buffers and lengths, so both vectors get
        // their final size first and must not be resized while the reader is in use.
        buffers_.resize(columns.size());
        lengths_.resize(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            buffers_[i].assign(MDB_BIND_SIZE, '\0');
            if (mdb_bind_column_by_name(table_.get(), columns[i].data(), buffers_[i].data(), &lengths_[i]) < 0) {
                throw DatabaseError("Column not found: " + std::string(name) + "." + columns[i]);
            }
        }
    }
    // Clears the row before fetching, so that a column the fetch leaves unwritten reads as empty
    // and does not repeat the previous row's value.
    bool Next() {
        for (auto& buffer : buffers_) buffer[0] = '\0';
        std::fill(lengths_.begin(), lengths_.end(), 0);
        return mdb_fetch_row(table_.get()) != 0;
    }
    std::string Text(std::size_t column) const {
        return std::string(buffers_[column].data(), static_cast<std::size_t>(std::max(lengths_[column], 0)));
    }
    // Empty text is refused along with malformed text, so a missing number stops the load and does
    // not become 0.
    int Integer(std::size_t column) const {
        const std::string text = Text(column);
        bool ok = false;
        const int value = QString::fromStdString(text).toInt(&ok);
        if (!ok) throw DatabaseError(std::string("Incorrect integer in ") + name_ + ": " + text);
        return value;
    }

private:
    // Not a copy: the name must outlive the reader, which the string literals passed below do.
    const char* name_;
    std::unique_ptr<MdbTableDef, TableFreer> table_;
    std::vector<std::vector<char>> buffers_;
    std::vector<int> lengths_;
};

}  // namespace

bool IsAccessFileName(std::string_view file) {
    // The length is tested first because size() - 4 would wrap around for a shorter name.
    return file.size() >= 4 && common::EqualsIgnoreCase(file.substr(file.size() - 4), ".mdb");
}

AccessDatabase::AccessDatabase(const std::string& file) {
    // libmdb would print its own complaint on standard error first.
    std::error_code ec;
    // The overload with an error code returns false on a file system error, so such a failure is
    // also reported as DatabaseError.
    if (!std::filesystem::is_regular_file(file, ec)) throw DatabaseError("File not found: " + file);
    // Declared before the table readers so that it is destroyed after them: the table definitions
    // are freed while the handle is still open, also when an exception leaves the constructor.
    std::unique_ptr<MdbHandle, HandleCloser> mdb(mdb_open(file.c_str(), MDB_NOFLAGS));
    if (!mdb) throw DatabaseError("Cannot open the Access file " + file);
    mdb_set_date_fmt(mdb.get(), kDateFormat);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) throw DatabaseError("Cannot read the catalog of " + file);

    TableReader currencies(mdb.get(), "Currencies", {"NumCode", "CharCode", "CurrName"});
    while (currencies.Next()) {
        currencies_.push_back(
            {currencies.Integer(0), QString::fromStdString(currencies.Text(1)).trimmed().toStdString(),
             currencies.Text(2)});
    }
    // Currencies with equal names keep the order they have in the file.
    std::stable_sort(currencies_.begin(), currencies_.end(),
                     [](const CurrencyRow& a, const CurrencyRow& b) { return a.currName < b.currName; });

    TableReader valute(mdb.get(), "Valute", {"RefNumCode", "NumCode", "ExDate", "ExNominal", "ExValue"});
    while (valute.Next()) {
        const std::string dateText = valute.Text(2);
        const QDateTime date = QDateTime::fromString(QString::fromStdString(dateText), "yyyy-MM-dd HH:mm:ss");
        if (!date.isValid()) throw DatabaseError("Incorrect ExDate: " + dateText);
        const std::string valueText = valute.Text(4);
        const auto value = ParseMoneyText(valueText);
        if (!value) throw DatabaseError("Incorrect ExValue: " + valueText);
        valute_.push_back({valute.Integer(0), valute.Integer(1), date.date(), valute.Integer(3), *value});
    }
}

std::vector<CurrencyRow> AccessDatabase::CurrencyList() { return currencies_; }

// Picks the currencies that at least one rate row uses as its reference. The outer loop runs over
// the sorted list, so the result is ordered by name and a currency is not repeated for its many
// rows.
std::vector<CurrencyRow> AccessDatabase::ReferenceList() {
    std::vector<CurrencyRow> rows;
    for (const CurrencyRow& currency : currencies_) {
        const bool isReference = std::any_of(valute_.begin(), valute_.end(), [&](const ValuteRow& row) {
            return row.refNumCode == currency.numCode;
        });
        if (isReference) rows.push_back(currency);
    }
    return rows;
}

// Empty when there are no rate rows.
std::optional<QDate> AccessDatabase::LatestDate() {
    std::optional<QDate> latest;
    for (const ValuteRow& row : valute_) {
        if (!latest || row.exDate > *latest) latest = row.exDate;
    }
    return latest;
}

// Both limits are included. With no row in the range, or with `from` after `to`, the result is
// empty.
std::optional<QDate> AccessDatabase::LatestDateBetween(QDate from, QDate to) {
    std::optional<QDate> latest;
    for (const ValuteRow& row : valute_) {
        if (row.exDate < from || row.exDate > to) continue;
        if (!latest || row.exDate > *latest) latest = row.exDate;
    }
    return latest;
}

// The first matching row in file order wins. Without a match a default Rate is returned and
// nothing is thrown; the exchange calculator takes a nominal of 0 as "no rate".
Rate AccessDatabase::FindRate(int refNumCode, int numCode, QDate date) {
    for (const ValuteRow& row : valute_) {
        if (row.refNumCode == refNumCode && row.numCode == numCode && row.exDate == date) {
            return {row.exNominal, row.exValue};
        }
    }
    return {};
}

}  // namespace numora::exchange
