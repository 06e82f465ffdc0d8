/*
 * Creates an exchange database under a temporary name and moves it to the target only once it is
 * complete. CreateSchema makes the file and its tables through the Firebird client library and
 * detaches; FillAndCheck reopens it through Qt, inserts the currencies and verifies the row
 * counts, and its connection closes on return. The rename comes last, so a failure at any earlier
 * step leaves nothing under the target name, and the temporary file is removed on a best-effort
 * basis.
 */
#include "exchange/firebird_schema.h"

#include <fcntl.h>
#include <ibase.h>
#include <stdio.h>
#include <unistd.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "exchange/firebird_database.h"

namespace numora::exchange {
namespace {

std::string StatusText(const ISC_STATUS* status) {
    std::string text;
    const ISC_STATUS* vector = status;
    char buffer[512];
    // fb_interpret moves the vector pointer to the next message and returns 0 after the last one,
    // so the loop gathers the whole chain, separated by semicolons.
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.empty()) text += "; ";
        text += buffer;
    }
    return text.empty() ? std::string("Firebird error") : text;
}

// Quotes a file name as an SQL string literal: CREATE DATABASE takes no parameters.
std::string SqlLiteral(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A quote inside the name is doubled: o'x becomes 'o''x'.
        if (c == '\'') quoted += '\'';
        quoted += c;
    }
    return quoted + "'";
}

// The schema through the client library: QIBASE cannot create a database.
void CreateSchema(const std::filesystem::path& file) {
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const std::string create = "CREATE DATABASE " + SqlLiteral(file.string()) +
                               " USER 'SYSDBA' PASSWORD 'masterkey' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8";
    // The statement runs without a connection: db starts at 0 and is set by the call when the
    // database has been created.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, create.c_str(), SQL_DIALECT_V6, nullptr)) {
        throw DatabaseError(StatusText(status));
    }
    std::string failure;
    for (const char* statement : SchemaStatements()) {
        // Each statement gets a transaction of its own, committed before the next starts. The
        // chain stops at the first call that fails, so status still describes that failure.
        if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr) ||
            isc_dsql_execute_immediate(status, &db, &tr, 0, statement, SQL_DIALECT_V6, nullptr) ||
            isc_commit_transaction(status, &tr)) {
            failure = StatusText(status);
            // A successful commit sets the handle back to 0, so a nonzero one is a transaction
            // still open. The rollback has its own status array and cannot disturb the text
            // already saved.
            if (tr != 0) {
                ISC_STATUS_ARRAY ignored{};
                isc_rollback_transaction(ignored, &tr);
            }
            break;
        }
    }
    ISC_STATUS_ARRAY detachStatus{};
    // Detaching happens after a failed statement too, as the file must be released before it is
    // reopened or removed. Its own error counts only if nothing failed earlier.
    if (isc_detach_database(detachStatus, &db) && failure.empty()) failure = StatusText(detachStatus);
    if (!failure.empty()) throw DatabaseError(failure);
}

QSqlQuery Exec(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {}) {
    QSqlQuery query(db);
    if (!query.prepare(statement)) throw DatabaseError(query.lastError().text().toStdString());
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) throw DatabaseError(query.lastError().text().toStdString());
    return query;
}

int CountRows(const QSqlDatabase& db, const QString& table) {
    // The table name is pasted into the statement, since an identifier cannot be a bound
    // parameter; pass fixed names only.
    QSqlQuery query = Exec(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
    if (!query.next()) throw DatabaseError("Cannot count the rows of " + table.toStdString());
    return query.value(0).toInt();
}

// Fills `Currencies` and checks what the file holds: a DDL statement that
// failed can look successful until the tables are read.
void FillAndCheck(const std::filesystem::path& file, const std::vector<CurrencyRow>& currencies) {
    FirebirdDatabase database(file.string(), FirebirdLogin{});
    // Declared after the database object and so destroyed before it, which leaves no handle open
    // when the connection is removed.
    QSqlDatabase db = database.Connection();
    if (!db.transaction()) throw DatabaseError(db.lastError().text().toStdString());
    try {
        for (const CurrencyRow& row : currencies) {
            Exec(db,
                 QStringLiteral("INSERT INTO \"Currencies\" (\"NumCode\", \"CharCode\", \"CurrName\") VALUES (?, ?, ?)"),
                 {row.numCode, QString::fromStdString(row.charCode), QString::fromStdString(row.currName)});
        }
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) throw DatabaseError(db.lastError().text().toStdString());
    // A missing table already throws inside CountRows; the comparison also catches lost currency
    // rows and a rate table that is not empty.
    if (CountRows(db, QStringLiteral("Currencies")) != static_cast<int>(currencies.size()) ||
        CountRows(db, QStringLiteral("Valute")) != 0) {
        throw DatabaseError("The new database does not hold the expected tables");
    }
}

// The name stays in the target's folder, so the final rename does not cross file systems. For
// rates.fdb it is .rates.fdb. followed by ten random characters and .tmp.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    std::random_device random;
    std::string suffix;
    const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < 10; ++i) suffix += digits[random() % 36];
    return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp");
}

}  // namespace

// One statement per entry, because CreateSchema executes and commits them singly and in this
// order. The second table's key allows one rate per reference, currency and day.
const std::vector<const char*>& SchemaStatements() {
    static const std::vector<const char*> statements = {
        "CREATE TABLE \"Currencies\" ("
        "\"NumCode\" INTEGER NOT NULL PRIMARY KEY, "
        "\"CharCode\" VARCHAR(3) NOT NULL UNIQUE, "
        "\"CurrName\" VARCHAR(60))",
        "CREATE TABLE \"Valute\" ("
        "\"RefNumCode\" INTEGER NOT NULL, "
        "\"NumCode\" INTEGER NOT NULL, "
        "\"ExNominal\" INTEGER, "
        "\"ExDate\" DATE NOT NULL, "
        "\"ExValue\" NUMERIC(18,4), "
        "PRIMARY KEY (\"RefNumCode\", \"NumCode\", \"ExDate\"))",
    };
    return statements;
}

void CreateExchangeDatabase(const std::filesystem::path& target, const std::vector<CurrencyRow>& currencies) {
    if (IsServerPath(target.string())) throw DatabaseError("A new database must be a local file: " + target.string());
    std::error_code ec;
    // An early answer that spares the work of building; the rename below settles the matter if a
    // file appears later.
    if (std::filesystem::exists(target, ec)) throw DatabaseError("File already exists: " + target.string());
    const std::filesystem::path absolute = std::filesystem::absolute(target);
    const std::filesystem::path temporary = TemporaryName(absolute);
    // Needed here because CreateSchema connects through the client library before any
    // FirebirdDatabase exists to do this.
    PrepareEmbeddedFirebird();
    try {
        CreateSchema(temporary);
        FillAndCheck(temporary, currencies);
        // Never replaces a file that appeared meanwhile.
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, absolute.c_str(), RENAME_NOREPLACE) != 0) {
            // Saved at once, as building the message can change errno.
            const int error = errno;
            throw DatabaseError(error == EEXIST ? "File already exists: " + target.string()
                                                : "Cannot rename " + temporary.string() + ": " + std::strerror(error));
        }
    } catch (...) {
        // The error_code form does not throw for a failed removal, so the exception being handled
        // is the one that reaches the caller.
        std::filesystem::remove(temporary, ec);
        throw;
    }
}

}  // namespace numora::exchange
