#pragma once
// The exchange windows' own host functions: "Last", the latest rate date,
// and "LastBetween(d1, d2)", the latest rate date within two dates. Both open
// the database for the call only.

#include <QDate>

#include "engine/host_function.h"
#include "exchange/exchange_database.h"

namespace numora::exchange {

// The engine's date-time serial of a day, and the day of a serial.
double DateSerial(QDate date);
QDate SerialDate(double serial);

// `opener` must outlive the engines made with the table; `today` gives the
// date "Last" answers for an empty table.
TUserFuncArray ExchangeHostFunctions(const DatabaseOpener* opener, std::function<QDate()> today);

}  // namespace numora::exchange
