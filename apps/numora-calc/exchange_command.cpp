/*
 * Runs a currency conversion, or lists the currencies, against an exchange database named on the
 * command line. Run turns the file name into an opener, uses it once to read the currency and
 * reference rows, and then either prints the list or looks up both codes and hands rows and opener
 * to the calculator. The form of the file name decides the database class, the login, the text of
 * an opening failure and the calculator's storage form, so these choices must stay in step. Exit
 * status 2 stands for missing arguments, 1 for a failed opening, lookup or conversion.
 */
#include "exchange_command.h"

#include <ostream>

#include <filesystem>

#include "common/ascii_text.h"
#include "common/secrets.h"
#include "exchange/access_database.h"
#include "exchange/exchange_calculator.h"
#include "exchange/exchange_lines.h"
#include "exchange/exchange_messages.h"
#include "exchange/firebird_database.h"
#include "workspace/workspace_session.h"

namespace numora::calc {
namespace {

using namespace numora::exchange;

const QString kExchange = QStringLiteral("exchange");
const QString kExchangeList = QStringLiteral("exchange-list");
const QString kDb = QStringLiteral("db");
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kDate = QStringLiteral("date");
const QString kRates = QStringLiteral("rates");

// The Firebird credentials of the calculator's settings file (the password
// unsealed), else those the session holds. The command line never takes a
// password, so it never shows in a process list or a shell history.
workspace::FirebirdLogin StoredLogin(const workspace::WorkspaceSession& session) {
    const workspace::CalculatorFiles& files = session.Files();
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as absent instead of
    // throwing, and the session's login is used.
    if (!std::filesystem::exists(files.settings, ec)) return session.WindowSettings().firebird;
    const auto key = common::SecretKey::LoadOrCreate(files.folder);
    // Without a usable key the file is still read, with a null key pointer.
    return workspace::ReadFromIniFile(files.settings, session.WindowSettings(), key.ok() ? &key.value() : nullptr)
        .settings.firebird;
}

// The storage form follows the file name, as the calculator's Exchange item does.
DatabaseOpener OpenerFor(const std::string& db, const workspace::WorkspaceSession& session) {
    // The opener captures the path by value, so it can be called again after this function has
    // returned. Each call makes a new database object.
    if (IsAccessFileName(db)) return [db] { return std::make_unique<AccessDatabase>(db); };
    // An embedded file needs no credentials.
    const workspace::FirebirdLogin stored =
        IsServerPath(db) ? StoredLogin(session) : session.WindowSettings().firebird;
    const FirebirdLogin login{stored.userName, stored.password};
    return [db, login] { return std::make_unique<FirebirdDatabase>(db, login); };
}

// The caller appends the database's own error text directly to this beginning.
std::string OpenFailure(const std::string& db) {
    return IsAccessFileName(db) ? messages::kOpenAccessFile : messages::kOpenFirebirdFile;
}

// Returns a pointer into rows, or null when no row matches. The caller must keep the vector alive
// and unchanged while using it. Blanks around the typed code and its case do not matter, and the
// first of several equal codes wins.
const CurrencyRow* FindCode(const std::vector<CurrencyRow>& rows, const std::string& code) {
    for (const CurrencyRow& row : rows) {
        if (common::EqualsIgnoreCase(row.charCode, common::TrimBlanks(code))) return &row;
    }
    return nullptr;
}

// Keeps each message or result on one output line by turning line breaks into blanks: "a\r\nb"
// comes out as "a  b", with two blanks.
void WriteLine(std::ostream& out, std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    out << line << '\n';
}

}  // namespace

QList<QCommandLineOption> ExchangeCommand::Options() const {
    return {
        {kExchange, "Convert AMOUNT between two currencies with the rates of --db, as the exchange window does."},
        {kExchangeList, "List the currencies of --db: NumCode, CharCode and CurrName, tab separated."},
        {kDb, "The exchange database: an Access .mdb file, a Firebird file, or host:/path for a Firebird server.",
         "FILE"},
        {kFrom, "The currency to convert from (alphabetic code).", "CODE"},
        {kTo, "The currency to convert to (alphabetic code).", "CODE"},
        {kDate, "The exchange date expression (default: Last).", "EXPR"},
        {kRates, "Also print the rate lines and the definition line (View > Exchange rate)."},
    };
}

bool ExchangeCommand::Requested(const QCommandLineParser& parser) const {
    return parser.isSet(kExchange) || parser.isSet(kExchangeList);
}

int ExchangeCommand::Run(ToolContext& context) {
    const QCommandLineParser& parser = context.parser;
    const std::string db = parser.value(kDb).toStdString();
    if (common::IsBlank(db)) {
        WriteLine(context.err, "numora-calc: --db FILE is needed");
        return 2;
    }
    const DatabaseOpener open = OpenerFor(db, context.session);
    std::vector<CurrencyRow> currencies, references;
    // The database object lives only inside this block, so it is destroyed before any calculation
    // starts. The rows outlive it as copies in the two vectors.
    try {
        const auto database = open();
        currencies = database->CurrencyList();
        references = database->ReferenceList();
    } catch (const DatabaseError& error) {
        WriteLine(context.err, OpenFailure(db) + error.what());
        return 1;
    }
    // Tested first, so the list wins when both options are given, and --from, --to and AMOUNT are
    // not needed for it.
    if (parser.isSet(kExchangeList)) {
        for (const CurrencyRow& row : currencies) WriteLine(context.out, CurrencyListLine(row));
        return 0;
    }

    const std::string fromCode = parser.value(kFrom).toStdString();
    const std::string toCode = parser.value(kTo).toStdString();
    // Joining the operands lets an unquoted expression through: the three operands 2 + 3 become
    // the amount "2 + 3".
    const std::string amount = context.positional.join(' ').toStdString();
    if (common::IsBlank(fromCode) || common::IsBlank(toCode) || common::IsBlank(amount)) {
        WriteLine(context.err, "numora-calc: --exchange needs --from CODE, --to CODE and AMOUNT");
        return 2;
    }
    const CurrencyRow* from = FindCode(currencies, fromCode);
    const CurrencyRow* to = FindCode(currencies, toCode);
    // FROM is tested before TO, so when both are unknown only FROM is reported. After this loop
    // both pointers can be dereferenced.
    for (const auto& [row, code] : {std::pair{from, fromCode}, std::pair{to, toCode}}) {
        if (row == nullptr) {
            WriteLine(context.err, "numora-calc: no currency " + code + " in " + db);
            return 1;
        }
    }
    // The window's Reference list starts on its first row.
    const CurrencyRow reference = references.empty() ? CurrencyRow{} : references.front();

    const StorageForm form = IsAccessFileName(db) ? StorageForm::Access : StorageForm::Firebird;
    std::ostream& err = context.err;
    ExchangeCalculator calculator(form, context.session, open, [] { return true; },
                                  [&err](std::string_view message) { WriteLine(err, message); });
    // "Last" stands in only when --date is absent. A --date given with an empty value is passed on
    // as it is.
    const std::string date = parser.isSet(kDate) ? parser.value(kDate).toStdString() : std::string("Last");
    const CalculationView view = calculator.Calculate(amount, date, {reference, *from, *to}, parser.isSet(kRates));
    for (const std::string& line : view.resultLines) WriteLine(context.out, line);
    // The result lines are printed even when nothing was converted, so the exit status is what
    // tells success.
    return view.converted ? 0 : 1;
}

}  // namespace numora::calc
