// Clock functions: the current local date and time as date-time serials. They
// are registered as volatile, so the engine calls them at every evaluation.

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/calendar.h"
#include "engine/datetime/routines.h"

namespace numora::datetime {

double LocalNow() {
    using namespace std::chrono;
    const milliseconds sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    const milliseconds wholeSeconds = floor<seconds>(sinceEpoch);
    const std::time_t t = static_cast<std::time_t>(duration_cast<seconds>(wholeSeconds).count());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) throw EvalError("Cannot read the system clock");
    const std::optional<double> date = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (!date) FailDateEncode();
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const int millisecond = static_cast<int>((sinceEpoch - wholeSeconds).count());
    return *date + *EncodeTime(local.tm_hour, local.tm_min, second, millisecond);
}

namespace {
double LocalToday() { return std::trunc(LocalNow()); }
}  // namespace

void Now(Args, int, EvalValue& result) { result = EvalValue::DateTime(LocalNow()); }
void Today(Args, int, EvalValue& result) { result = EvalValue::DateTime(LocalToday()); }
void Yesterday(Args, int, EvalValue& result) { result = EvalValue::DateTime(LocalToday() - 1.0); }
void Tomorrow(Args, int, EvalValue& result) { result = EvalValue::DateTime(LocalToday() + 1.0); }
void CurrentYear(Args, int, EvalValue& result) { result = EvalValue::Real(DecodeDate(LocalNow()).year); }

void Time(Args, int, EvalValue& result) {
    const double now = LocalNow();
    result = EvalValue::DateTime(now - std::trunc(now));
}

}  // namespace numora::datetime
