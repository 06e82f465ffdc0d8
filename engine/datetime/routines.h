#pragma once
// The host routines of the date/time engine, by family. Each fills `result`
// from its arguments or throws the text of a failed check (EvalError) or a
// floating-point fault (MathError).

#include "engine/datetime/argument_checks.h"
#include "engine/host_function.h"

namespace numora::datetime {

// --- clock_functions.cpp: read the system clock in local time -------------
double LocalNow();
void Now(Args args, int count, EvalValue& result);
void Yesterday(Args args, int count, EvalValue& result);
void Tomorrow(Args args, int count, EvalValue& result);
void Today(Args args, int count, EvalValue& result);
void CurrentYear(Args args, int count, EvalValue& result);
void Time(Args args, int count, EvalValue& result);

// --- calendar_functions.cpp: parts, comparisons, spans, increments ---------
// The clock field a part function counts, and the period it counts it within.
enum class Unit { MilliSecond, Second, Minute, Hour };
enum class Period { Second, Minute, Hour, Day, Week, Month, Year };
BoundRoutine PartOf(Unit unit, Period period);
// |A - B| in units of 1/unitsPerDay of a day, and the same truncated.
BoundRoutine Span(long double unitsPerDay);
BoundRoutine Between(long double unitsPerDay);
// A moved by a whole count of days (daysPerUnit 1 or 7) or of parts of a day.
BoundRoutine IncByDays(long double daysPerUnit);
BoundRoutine IncByParts(long double partsPerDay);
// A moved by whole months (monthsPerUnit 1 or 12).
BoundRoutine IncByMonths(int monthsPerUnit);

void DateOf(Args args, int count, EvalValue& result);
void TimeOf(Args args, int count, EvalValue& result);
void YearOf(Args args, int count, EvalValue& result);
void MonthOf(Args args, int count, EvalValue& result);
void DayOfTheMonth(Args args, int count, EvalValue& result);
void DayOfTheWeek(Args args, int count, EvalValue& result);
void DayOfTheYear(Args args, int count, EvalValue& result);
void DaysInMonth(Args args, int count, EvalValue& result);
void DaysInYear(Args args, int count, EvalValue& result);
void WeekOfTheYear(Args args, int count, EvalValue& result);
void WeekOfTheMonth(Args args, int count, EvalValue& result);
void NthDayOfWeek(Args args, int count, EvalValue& result);
void CompareDate(Args args, int count, EvalValue& result);
void CompareDateTime(Args args, int count, EvalValue& result);
void CompareTime(Args args, int count, EvalValue& result);
void IsInLeapYear(Args args, int count, EvalValue& result);
void IsPM(Args args, int count, EvalValue& result);
void IsSameDay(Args args, int count, EvalValue& result);
void IsToday(Args args, int count, EvalValue& result);
void SameDate(Args args, int count, EvalValue& result);
void SameTime(Args args, int count, EvalValue& result);
void SameDateTime(Args args, int count, EvalValue& result);
void ReplaceDate(Args args, int count, EvalValue& result);
void ReplaceTime(Args args, int count, EvalValue& result);
void IsLeapYear(Args args, int count, EvalValue& result);
void DaysInAYear(Args args, int count, EvalValue& result);
void WeeksInAYear(Args args, int count, EvalValue& result);
void DaysInAMonth(Args args, int count, EvalValue& result);

// --- financial_functions.cpp: time value of money, cash flows, depreciation
void DoubleDecliningBalance(Args args, int count, EvalValue& result);
void FutureValue(Args args, int count, EvalValue& result);
void InterestPayment(Args args, int count, EvalValue& result);
void InterestRate(Args args, int count, EvalValue& result);
void NumberOfPeriods(Args args, int count, EvalValue& result);
void Payment(Args args, int count, EvalValue& result);
void PeriodPayment(Args args, int count, EvalValue& result);
void PresentValue(Args args, int count, EvalValue& result);
void SLNDepreciation(Args args, int count, EvalValue& result);
void SYDDepreciation(Args args, int count, EvalValue& result);
void InternalRateOfReturn(Args args, int count, EvalValue& result);
void NetPresentValue(Args args, int count, EvalValue& result);

// --- statistics_functions.cpp: statistics over argument lists ------------
void Norm(Args args, int count, EvalValue& result);
void PopnStdDev(Args args, int count, EvalValue& result);
void PopnVariance(Args args, int count, EvalValue& result);
void StdDev(Args args, int count, EvalValue& result);
void SumOfSquares(Args args, int count, EvalValue& result);
void TotalVariance(Args args, int count, EvalValue& result);
void Variance(Args args, int count, EvalValue& result);
void Skew(Args args, int count, EvalValue& result);
void Kurtosis(Args args, int count, EvalValue& result);
void Moment3(Args args, int count, EvalValue& result);
void Moment4(Args args, int count, EvalValue& result);

// --- bessel_functions.cpp: Bessel functions of order 0 and 1 -------------
void BesselJ0(Args args, int count, EvalValue& result);
void BesselJ1(Args args, int count, EvalValue& result);
void BesselY0(Args args, int count, EvalValue& result);
void BesselY1(Args args, int count, EvalValue& result);
void BesselI0(Args args, int count, EvalValue& result);
void BesselI1(Args args, int count, EvalValue& result);
void BesselK0(Args args, int count, EvalValue& result);
void BesselK1(Args args, int count, EvalValue& result);

}  // namespace numora::datetime
