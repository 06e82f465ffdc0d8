/*
 * Builds the table of built-in date/time, financial, statistical and Bessel functions and hands it
 * to the base evaluator. Each entry ties a name and an argument count to a routine; some routines
 * are plain functions, others are closures made by factories such as PartOf, Span and Between with
 * their unit or factor already captured. Host functions are appended behind the built-ins, and the
 * finished table goes to the base class constructor, so the classes here add no evaluation logic
 * of their own. The position of an entry carries meaning, so the order of the table is part of its
 * contract.
 */
#include "engine/datetime/datetime_engine.h"

#include "engine/datetime/routines.h"

namespace numora {

namespace {

using namespace datetime;

// Argument count of the clock functions: no argument, never folded at parse
// time, called again at every evaluation.
constexpr std::int32_t kVolatile = -1;

// Makes one table record. The routine is taken by value, so a plain function such as DateOf and a
// closure such as the one Span(1.0L) returns both convert to the same callable type.
TUserFuncRec Entry(const char* name, std::int32_t argCount, BoundRoutine routine) {
    TUserFuncRec f;
    f.Name = name;
    // The same kind serves every entry made here, because each is called through Bound whatever
    // its argument count.
    f.CallKind = 1;
    // The parameter is already this function's own copy, so moving it spares a second copy of the
    // captured state.
    f.Bound = std::move(routine);
    // The count must cover every argument the routine reads: the calendar and Bessel routines
    // ignore the count they are passed and index args directly, so CompareDate registered with 1
    // would read args[1] past what was promised.
    f.ArgCount = argCount;
    return f;
}

// Units in one day, used as factors on serials, which count days. A gap of 1.5 days gives 1.5 * 24
// = 36 for HourSpan, and IncHour adds its count to 24 times the serial before dividing by 24
// again.
constexpr long double kHoursPerDay = 24.0L;
constexpr long double kMinutesPerDay = 1440.0L;
constexpr long double kSecondsPerDay = 86400.0L;
// The trailing L keeps this name apart from kMillisecondsPerDay, which the calendar functions use.
constexpr long double kMillisecondsPerDayL = 86400000.0L;

// The built-in functions in registration order, which is also the order of
// the help list; host function indices (and error codes 98 + index) count in it.
TUserFuncArray FunctionTable(const TUserFuncArray& extra) {
    // Marks the entries that accept an argument list of any length. Units longer than a day use
    // inverse factors instead of the constants above: 45 days times 1 / 30.4375 is about 1.478,
    // which MonthSpan returns and MonthsBetween cuts to 1. DaysInMonth and IsLeapYear are
    // qualified with datetime because numora has functions of the same names.
    const std::int32_t list = kVariableArgCount;
    TUserFuncArray t{
        Entry("Now", kVolatile, Now),
        Entry("Yesterday", kVolatile, Yesterday),
        Entry("Tomorrow", kVolatile, Tomorrow),
        Entry("Today", kVolatile, Today),
        Entry("CurrentYear", kVolatile, CurrentYear),
        Entry("Date", kVolatile, Today),
        Entry("DateOf", 1, DateOf),
        Entry("DayOfTheMonth", 1, DayOfTheMonth),
        Entry("DayOfTheWeek", 1, DayOfTheWeek),
        Entry("DayOfTheYear", 1, DayOfTheYear),
        Entry("DaysBetween", 2, Between(1.0L)),
        Entry("DaysInMonth", 1, datetime::DaysInMonth),
        Entry("DaysInYear", 1, DaysInYear),
        Entry("CompareDate", 2, CompareDate),
        Entry("CompareDateTime", 2, CompareDateTime),
        Entry("CompareTime", 2, CompareTime),
        Entry("DaySpan", 2, Span(1.0L)),
        Entry("HourOfTheDay", 1, PartOf(Unit::Hour, Period::Day)),
        Entry("HourOfTheMonth", 1, PartOf(Unit::Hour, Period::Month)),
        Entry("HourOfTheWeek", 1, PartOf(Unit::Hour, Period::Week)),
        Entry("HourOfTheYear", 1, PartOf(Unit::Hour, Period::Year)),
        Entry("HoursBetween", 2, Between(kHoursPerDay)),
        Entry("HourSpan", 2, Span(kHoursPerDay)),
        Entry("IsLeapYear", 1, datetime::IsLeapYear),
        Entry("IsInLeapYear", 1, IsInLeapYear),
        Entry("IsPM", 1, IsPM),
        Entry("IsSameDay", 2, IsSameDay),
        Entry("IsToday", 1, IsToday),
        Entry("MilliSecondOfTheDay", 1, PartOf(Unit::MilliSecond, Period::Day)),
        Entry("MilliSecondOfTheHour", 1, PartOf(Unit::MilliSecond, Period::Hour)),
        Entry("MilliSecondOfTheMinute", 1, PartOf(Unit::MilliSecond, Period::Minute)),
        Entry("MilliSecondOfTheMonth", 1, PartOf(Unit::MilliSecond, Period::Month)),
        Entry("MilliSecondOfTheSecond", 1, PartOf(Unit::MilliSecond, Period::Second)),
        Entry("MilliSecondOfTheWeek", 1, PartOf(Unit::MilliSecond, Period::Week)),
        Entry("MilliSecondOfTheYear", 1, PartOf(Unit::MilliSecond, Period::Year)),
        Entry("MilliSecondsBetween", 2, Between(kMillisecondsPerDayL)),
        Entry("MilliSecondSpan", 2, Span(kMillisecondsPerDayL)),
        Entry("MinuteOfTheDay", 1, PartOf(Unit::Minute, Period::Day)),
        Entry("MinuteOfTheHour", 1, PartOf(Unit::Minute, Period::Hour)),
        Entry("MinuteOfTheMonth", 1, PartOf(Unit::Minute, Period::Month)),
        Entry("MinuteOfTheWeek", 1, PartOf(Unit::Minute, Period::Week)),
        Entry("MinuteOfTheYear", 1, PartOf(Unit::Minute, Period::Year)),
        Entry("MinutesBetween", 2, Between(kMinutesPerDay)),
        Entry("MinuteSpan", 2, Span(kMinutesPerDay)),
        Entry("MonthOf", 1, MonthOf),
        Entry("MonthsBetween", 2, Between(1.0L / 30.4375L)),
        Entry("MonthSpan", 2, Span(1.0L / 30.4375L)),
        Entry("NthDayOfWeek", 1, NthDayOfWeek),
        Entry("ReplaceDate", 2, ReplaceDate),
        Entry("ReplaceTime", 2, ReplaceTime),
        Entry("SameDate", 2, SameDate),
        Entry("SameTime", 2, SameTime),
        Entry("SameDateTime", 2, SameDateTime),
        Entry("SecondOfTheDay", 1, PartOf(Unit::Second, Period::Day)),
        Entry("SecondOfTheHour", 1, PartOf(Unit::Second, Period::Hour)),
        Entry("SecondOfTheMinute", 1, PartOf(Unit::Second, Period::Minute)),
        Entry("SecondOfTheMonth", 1, PartOf(Unit::Second, Period::Month)),
        Entry("SecondOfTheWeek", 1, PartOf(Unit::Second, Period::Week)),
        Entry("SecondOfTheYear", 1, PartOf(Unit::Second, Period::Year)),
        Entry("SecondsBetween", 2, Between(kSecondsPerDay)),
        Entry("SecondSpan", 2, Span(kSecondsPerDay)),
        Entry("WeekOfTheMonth", 1, WeekOfTheMonth),
        Entry("WeekOfTheYear", 1, WeekOfTheYear),
        Entry("WeeksBetween", 2, Between(1.0L / 7.0L)),
        Entry("WeekSpan", 2, Span(1.0L / 7.0L)),
        Entry("WeeksInAYear", 1, WeeksInAYear),
        Entry("DaysInAYear", 1, DaysInAYear),
        Entry("DaysInAMonth", 2, DaysInAMonth),
        Entry("YearOf", 1, YearOf),
        Entry("YearsBetween", 2, Between(1.0L / 365.25L)),
        Entry("YearSpan", 2, Span(1.0L / 365.25L)),
        Entry("Time", kVolatile, Time),
        Entry("TimeOf", 1, TimeOf),
        Entry("IncDay", 2, IncByDays(1.0L)),
        Entry("IncHour", 2, IncByParts(kHoursPerDay)),
        Entry("IncMilliSecond", 2, IncByParts(kMillisecondsPerDayL)),
        Entry("IncMinute", 2, IncByParts(kMinutesPerDay)),
        Entry("IncMonth", 2, IncByMonths(1)),
        Entry("IncSecond", 2, IncByParts(kSecondsPerDay)),
        Entry("IncWeek", 2, IncByDays(7.0L)),
        Entry("IncYear", 2, IncByMonths(12)),
        Entry("DoubleDecliningBalance", 4, DoubleDecliningBalance),
        Entry("FutureValue", 5, FutureValue),
        Entry("InterestPayment", 6, InterestPayment),
        Entry("InterestRate", 5, InterestRate),
        Entry("NumberOfPeriods", 5, NumberOfPeriods),
        Entry("Payment", 5, Payment),
        Entry("PeriodPayment", 6, PeriodPayment),
        Entry("PresentValue", 5, PresentValue),
        Entry("SLNDepreciation", 3, SLNDepreciation),
        Entry("SYDDepreciation", 4, SYDDepreciation),
        Entry("InternalRateOfReturn", list, InternalRateOfReturn),
        Entry("NetPresentValue", list, NetPresentValue),
        Entry("Norm", list, Norm),
        Entry("PopnStdDev", list, PopnStdDev),
        Entry("PopnVariance", list, PopnVariance),
        Entry("StdDev", list, StdDev),
        Entry("SumOfSquares", list, SumOfSquares),
        Entry("TotalVariance", list, TotalVariance),
        Entry("Variance", list, Variance),
        Entry("Skew", list, Skew),
        Entry("Kurtosis", list, Kurtosis),
        Entry("Moment3", list, Moment3),
        Entry("Moment4", list, Moment4),
        Entry("BesselJ0", 1, BesselJ0),
        Entry("BesselJ1", 1, BesselJ1),
        Entry("BesselY0", 1, BesselY0),
        Entry("BesselY1", 1, BesselY1),
        Entry("BesselI0", 1, BesselI0),
        Entry("BesselI1", 1, BesselI1),
        Entry("BesselK0", 1, BesselK0),
        Entry("BesselK1", 1, BesselK1),
    };
    // Host functions go last so that no built-in changes position; with 112 built-ins, the first
    // host function sits at zero-based position 112. A new built-in shifts every host function by
    // one.
    t.insert(t.end(), extra.begin(), extra.end());
    return t;
}

}  // namespace

// An empty host list leaves just the built-ins. FunctionTable is a free function, so it can run
// before any part of this object exists.
TKestroDateTimeEval::TKestroDateTimeEval() : TKestroComplexEval(FunctionTable({})) {}

// The host entries are copied into the table, leaving the caller's array unchanged.
TKestroDateTimeEval::TKestroDateTimeEval(const TUserFuncArray& hostFunctions)
    : TKestroComplexEval(FunctionTable(hostFunctions)) {}

}  // namespace numora
