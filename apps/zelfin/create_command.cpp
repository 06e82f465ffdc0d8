#include "create_command.h"

#include <ostream>

#include "exchange/firebird_schema.h"
#include "exchange/iso_currencies.h"

namespace zelfin {

int RunCreate(const std::string& file, std::ostream& out, std::ostream& err) {
    using namespace numora::exchange;
    try {
        const auto currencies = ReadIsoCurrencies();
        CreateExchangeDatabase(file, currencies);
        out << "Created " << file << " with " << currencies.size() << " currencies\n";
        return 0;
    } catch (const DatabaseError& error) {
        err << error.what() << '\n';
        return 1;
    }
}

}  // namespace zelfin
