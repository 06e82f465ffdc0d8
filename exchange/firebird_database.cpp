/*
 * Answers the exchange queries over one named Qt connection that lives as long as its
 * FirebirdDatabase object. The constructor decides between server and embedded use, prepares the
 * lock folder for the latter and opens the connection; each query then fetches the connection by
 * name, goes through Run, and has its rows read by a small helper. Failures to connect, prepare or
 * execute become DatabaseError. Qt wants every handle to a connection gone before it is removed,
 * which shapes the constructor's error paths and the destructor.
 */
#include "exchange/firebird_database.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdlib>
#include <filesystem>

#include "exchange/money_text.h"

namespace numora::exchange {
namespace {

// Prefers the database's own message and falls back to Qt's combined text when that is blank.
std::string ErrorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    return text.toStdString();
}

// Values are bound by position, so their order must follow the question marks in the statement.
// Forward-only mode has to be set before execution, and readers may therefore only step ahead with
// next().
QSqlQuery Run(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {}) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) throw DatabaseError(ErrorText(query.lastError()));
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) throw DatabaseError(ErrorText(query.lastError()));
    return query;
}

std::vector<CurrencyRow> ReadCurrencies(QSqlQuery query) {
    std::vector<CurrencyRow> rows;
    while (query.next()) {
        rows.push_back({query.value(0).toInt(), query.value(1).toString().trimmed().toStdString(),
                        query.value(2).toString().toStdString()});
    }
    return rows;
}

// MAX over no rows still returns one row, holding NULL, so the null test is what detects an empty
// table or range.
std::optional<QDate> ReadDate(QSqlQuery query) {
    if (!query.next() || query.value(0).isNull()) return std::nullopt;
    return query.value(0).toDate();
}

}  // namespace

// Examples: "host:/data/x.fdb" has its colon at 4 and its first slash after it, so it is a server
// path; "C:/x.fdb" fails because the colon is at 1. In "host/3050:/x.fdb" the first slash comes
// before the colon and the second after it, which marks a port, while "/data/a:b.fdb" starts with
// a slash and is local.
bool IsServerPath(std::string_view database) {
    const auto colon = database.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    // A Windows-style drive letter is not a host, and a local path has its
    // first "/" before any ":".
    const auto slash = database.find('/');
    if (slash != std::string_view::npos && slash < colon) {
        // "host/port:/path" names a port; a path starts with "/".
        return slash != 0 && database.find('/', slash + 1) > colon;
    }
    return colon > 1;
}

void PrepareEmbeddedFirebird() {
    if (::geteuid() == 0) return;
    const char* current = std::getenv("FIREBIRD_LOCK");
    if (current != nullptr && *current != '\0') return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The shared temporary folder needs the user id in the name, so that different users do not
    // meet in one folder.
    std::filesystem::path folder = runtime != nullptr && *runtime != '\0'
                                       ? std::filesystem::path(runtime) / "firebird"
                                       : std::filesystem::temp_directory_path() /
                                             ("firebird-" + std::to_string(::geteuid()));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    ::setenv("FIREBIRD_LOCK", folder.c_str(), 0);
}

// Qt finds connections by name, and the object's address keeps the names of objects alive at the
// same time distinct.
FirebirdDatabase::FirebirdDatabase(const std::string& database, const FirebirdLogin& login)
    : name_(QStringLiteral("numora-exchange-%1").arg(reinterpret_cast<quintptr>(this))) {
    const bool server = IsServerPath(database);
    if (!server) PrepareEmbeddedFirebird();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
    if (!db.isValid()) {
        // The destructor does not run when the constructor throws, so the connection is removed
        // here, after the local handle has let go of it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw DatabaseError("The Firebird driver (QIBASE) is not available");
    }
    db.setDatabaseName(QString::fromStdString(database));
    db.setUserName(QString::fromStdString(server ? login.userName : std::string("SYSDBA")));
    db.setPassword(QString::fromStdString(login.password));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        // The message is copied out before the handle is reset, because the error belongs to the
        // connection.
        std::string text = ErrorText(db.lastError());
        if (text.empty()) text = "Cannot open the Firebird database " + database;
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw DatabaseError(text);
    }
}

FirebirdDatabase::~FirebirdDatabase() {
    {
        // The inner block ends this handle's life before removeDatabase; the false argument keeps
        // the lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

// Callers must drop the returned handle, and queries made from it, before this object is
// destroyed.
QSqlDatabase FirebirdDatabase::Connection() const { return QSqlDatabase::database(name_, false); }

std::vector<CurrencyRow> FirebirdDatabase::CurrencyList() {
    return ReadCurrencies(Run(Connection(),
                              QStringLiteral("SELECT \"NumCode\", \"CharCode\", \"CurrName\" FROM \"Currencies\" "
                                             "ORDER BY \"CurrName\"")));
}

std::vector<CurrencyRow> FirebirdDatabase::ReferenceList() {
    return ReadCurrencies(Run(Connection(),
                              QStringLiteral("SELECT \"NumCode\", \"CharCode\", \"CurrName\" FROM \"Currencies\" "
                                             "WHERE \"NumCode\" IN (SELECT \"RefNumCode\" FROM \"Valute\") "
                                             "ORDER BY \"CurrName\"")));
}

std::optional<QDate> FirebirdDatabase::LatestDate() {
    return ReadDate(Run(Connection(), QStringLiteral("SELECT MAX(\"ExDate\") FROM \"Valute\"")));
}

std::optional<QDate> FirebirdDatabase::LatestDateBetween(QDate from, QDate to) {
    return ReadDate(Run(Connection(),
                        QStringLiteral("SELECT MAX(\"ExDate\") FROM \"Valute\" WHERE \"ExDate\" BETWEEN ? AND ?"),
                        {QVariant(from), QVariant(to)}));
}

Rate FirebirdDatabase::FindRate(int refNumCode, int numCode, QDate date) {
    // NUMERIC(18,4) comes back through the driver as a double; its text is exact.
    QSqlQuery query = Run(Connection(),
                          QStringLiteral("SELECT \"ExNominal\", CAST(\"ExValue\" AS VARCHAR(32)) FROM \"Valute\" "
                                         "WHERE \"RefNumCode\" = ? AND \"NumCode\" = ? AND \"ExDate\" = ?"),
                          {QVariant(refNumCode), QVariant(numCode), QVariant(date)});
    // The table's primary key covers the three conditions, so at most one row can match. No row
    // gives the default Rate, whose nominal 0 callers read as no rate.
    if (!query.next()) return {};
    const std::string text = query.value(1).toString().toStdString();
    const auto value = ParseMoneyText(text);
    // Text that cannot be parsed is an error, so it is not mistaken for a rate of zero.
    if (!value) throw DatabaseError("Incorrect ExValue: " + text);
    return {query.value(0).toInt(), *value};
}

}  // namespace numora::exchange
