#include "create_command.h"

#include <ostream>

#include "exchange/firebird_schema.h"
#include "exchange/iso_currencies.h"

namespace zelfin {

int RunCreate(const std::string& file, bool withCurrencies, std::ostream& out, std::ostream& err) {
    using namespace numora::exchange;
    try {
        // Without currencies, for a copy of an Access database to fill.
        const auto currencies = withCurrencies ? ReadIsoCurrencies() : std::vector<CurrencyRow>{};
        CreateExchangeDatabase(file, currencies);
        out << "Created " << file << " with " << currencies.size() << " currencies\n";
        return 0;
    } catch (const DatabaseError& error) {
        err << error.what() << '\n';
        return 1;
    }
}

}  // namespace zelfin
