/*
 * Creates a Firebird exchange database, or adds the retired currencies to an existing one. Both
 * functions do their work inside one try block, print a summary with the counts on success, and
 * turn a DatabaseError into a message and exit status 1; other exceptions pass through to the
 * caller.
 */
#include "create_command.h"

#include <ostream>

#include "exchange/firebird_schema.h"
#include "exchange/iso_currencies.h"
#include "exchange/retired_currencies.h"
#include "loader/loader_messages.h"

namespace zelfin {

using namespace numora::exchange;

// Takes no login, unlike RunAddRetired, which opens a database that already exists.
int RunCreate(const std::string& file, bool withCurrencies, std::ostream& out, std::ostream& err) {
    try {
        // Without currencies, for a copy of an Access database to fill.
        const auto currencies = withCurrencies ? WithRetiredCurrencies(ReadIsoCurrencies()) : std::vector<CurrencyRow>{};
        // An empty list is valid here and gives the summary "with 0 currencies".
        CreateExchangeDatabase(file, currencies);
        out << "Created " << file << " with " << currencies.size() << " currencies\n";
        return 0;
    } catch (const DatabaseError& error) {
        err << error.what() << '\n';
        return 1;
    }
}

// Currencies already stored are counted apart from the added ones, so a repeated run is reported
// as such and is not an error.
int RunAddRetired(const std::string& file, const FirebirdLogin& login, std::ostream& out, std::ostream& err) {
    try {
        FirebirdDatabase database(file, login);
        const RetiredAdded added = AddRetiredCurrencies(database);
        out << "Added " << added.added << " retired currencies to " << file << " (" << added.alreadyThere
            << " already there)\n";
        return 0;
    } catch (const DatabaseError& error) {
        err << numora::loader::messages::kOpenFirebirdFile << error.what() << '\n';
        return 1;
    }
}

}  // namespace zelfin
