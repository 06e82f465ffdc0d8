/*
 * Builds the two-entry table through which date expressions ask the database for its latest rate
 * dates. Each call opens a database through the caller's opener, runs one query and converts the
 * day to the engine's serial. Database failures leave as EvalError, whether they come from opening
 * or from the query, so the engine sees one kind of error.
 */
#include "exchange/exchange_host_functions.h"

#include <string>

#include "engine/calendar.h"
#include "engine/engine_error.h"
#include "exchange/exchange_messages.h"

namespace numora::exchange {
namespace {

std::unique_ptr<ExchangeDatabase> Open(const DatabaseOpener& opener) {
    try {
        return opener();
    } catch (const DatabaseError& error) {
        throw EvalError(error.what());
    }
}

QDate DateArgument(const EvalValue& value, int position) {
    if (!value.IsDateTime()) throw EvalError(messages::kIncorrectDateTimeParameter + std::to_string(position));
    return SerialDate(value.real);
}

}  // namespace

double DateSerial(QDate date) { return EncodeDate(date.year(), date.month(), date.day()).value_or(0.0); }

// Keeps the calendar day only; a time of day in the serial is lost.
QDate SerialDate(double serial) {
    const CalendarDate date = DecodeDate(serial);
    return QDate(date.year, date.month, date.day);
}

TUserFuncArray ExchangeHostFunctions(const DatabaseOpener* opener, std::function<QDate()> today) {
    TUserFuncArray table(2);
    table[0].Name = "Last";
    table[0].CallKind = 1;
    table[0].ArgCount = -1;  // volatile: the loader may add a day meanwhile
    table[0].Bound = [opener, today](EvalValue* const*, int, EvalValue& result) {
        std::optional<QDate> latest;
        try {
            // The database is a temporary, destroyed at the end of this statement, so the file is
            // closed again before the result is built.
            latest = Open(*opener)->LatestDate();
        } catch (const DatabaseError& error) {
            throw EvalError(error.what());
        }
        result = EvalValue::DateTime(DateSerial(latest.value_or(today())));
    };
    table[1].Name = "LastBetween";
    table[1].CallKind = 1;
    table[1].ArgCount = 2;
    table[1].Bound = [opener](EvalValue* const* args, int, EvalValue& result) {
        // Both arguments are checked before the database is opened, so a wrong type costs no
        // connection and is reported with its position, counted from 1.
        const QDate from = DateArgument(*args[0], 1);
        const QDate to = DateArgument(*args[1], 2);
        std::optional<QDate> latest;
        try {
            latest = Open(*opener)->LatestDateBetween(from, to);
        } catch (const DatabaseError& error) {
            throw EvalError(error.what());
        }
        // No rate in the range: d2 itself, time of day included.
        result = latest ? EvalValue::DateTime(DateSerial(*latest)) : *args[1];
    };
    return table;
}

}  // namespace numora::exchange
