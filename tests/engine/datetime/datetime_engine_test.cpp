// The date/time engine as a whole: its function table, the caller's host
// functions after it, argument counts, and two engines side by side.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "datetime_test_support.h"
#include "engine/engine_error.h"

namespace numora {
namespace {

using dt_test::Eval;

// The registration order, which fixes host indices and error codes.
const std::vector<std::string> kNames = {
    "Now", "Yesterday", "Tomorrow", "Today", "CurrentYear", "Date", "DateOf", "DayOfTheMonth", "DayOfTheWeek",
    "DayOfTheYear", "DaysBetween", "DaysInMonth", "DaysInYear", "CompareDate", "CompareDateTime", "CompareTime",
    "DaySpan", "HourOfTheDay", "HourOfTheMonth", "HourOfTheWeek", "HourOfTheYear", "HoursBetween", "HourSpan",
    "IsLeapYear", "IsInLeapYear", "IsPM", "IsSameDay", "IsToday", "MilliSecondOfTheDay", "MilliSecondOfTheHour",
    "MilliSecondOfTheMinute", "MilliSecondOfTheMonth", "MilliSecondOfTheSecond", "MilliSecondOfTheWeek",
    "MilliSecondOfTheYear", "MilliSecondsBetween", "MilliSecondSpan", "MinuteOfTheDay", "MinuteOfTheHour",
    "MinuteOfTheMonth", "MinuteOfTheWeek", "MinuteOfTheYear", "MinutesBetween", "MinuteSpan", "MonthOf",
    "MonthsBetween", "MonthSpan", "NthDayOfWeek", "ReplaceDate", "ReplaceTime", "SameDate", "SameTime",
    "SameDateTime", "SecondOfTheDay", "SecondOfTheHour", "SecondOfTheMinute", "SecondOfTheMonth",
    "SecondOfTheWeek", "SecondOfTheYear", "SecondsBetween", "SecondSpan", "WeekOfTheMonth", "WeekOfTheYear",
    "WeeksBetween", "WeekSpan", "WeeksInAYear", "DaysInAYear", "DaysInAMonth", "YearOf", "YearsBetween",
    "YearSpan", "Time", "TimeOf", "IncDay", "IncHour", "IncMilliSecond", "IncMinute", "IncMonth", "IncSecond",
    "IncWeek", "IncYear", "DoubleDecliningBalance", "FutureValue", "InterestPayment", "InterestRate",
    "NumberOfPeriods", "Payment", "PeriodPayment", "PresentValue", "SLNDepreciation", "SYDDepreciation",
    "InternalRateOfReturn", "NetPresentValue", "Norm", "PopnStdDev", "PopnVariance", "StdDev", "SumOfSquares",
    "TotalVariance", "Variance", "Skew", "Kurtosis", "Moment3", "Moment4", "BesselJ0", "BesselJ1", "BesselY0",
    "BesselY1", "BesselI0", "BesselI1", "BesselK0", "BesselK1"};

// Builds the record for a caller's function. The routine goes into Bound with CallKind 1; it
// receives the argument pointers and their count, and writes its result through the last
// parameter.
TUserFuncRec Host(const std::string& name, int argCount, BoundRoutine routine) {
    TUserFuncRec f;
    f.Name = name;
    f.CallKind = 1;
    f.Bound = std::move(routine);
    f.ArgCount = argCount;
    return f;
}

TEST(DateTimeEngine, RegistersTheFunctionsInOrder) {
    TKestroDateTimeEval e;
    // The constructor reports a failed registration through HasError, so this is checked before
    // the table is read.
    ASSERT_FALSE(e.HasError()) << e.ErrorText();
    ASSERT_EQ(e.HostFunctionCount(), 112);
    ASSERT_EQ(kNames.size(), 112u);
    // The position matters beyond the listing: an error code is 98 plus this index. Now at 0 gives
    // 98, Time at 71 gives 169 and BesselK1 at 111 gives 209, so a function inserted in the middle
    // shifts the codes of those after it.
    for (int i = 0; i < 112; ++i) EXPECT_EQ(e.HostFunctionName(i), kNames[static_cast<std::size_t>(i)]) << i;
    // The help holds one entry for each host function on top of 104 others.
    EXPECT_EQ(e.HelpCount(), 104 + 112);
}

// A wrong count is refused while parsing, with the code of the function's index.
TEST(DateTimeEngine, ArgumentCountsAndCaseInsensitiveNames) {
    // The rows share one engine, so the calls at the end also show that it still works after a
    // refused text. The messages give the name in upper case, however it was typed. Dates are
    // written month first: one day after 1.1.2004 is 01.02.2004, the second of January.
    dt_test::CheckTable({
        {"Now(1)", "error 98 -1: Invalid number of function arguments for: NOW"},
        {"Time(1)", "error 169 -1: Invalid number of function arguments for: TIME"},
        {"DateOf(1.1.2024, 1.1.2024)", "error 104 -1: Invalid number of function arguments for: DATEOF"},
        {"DaysBetween(1.1.2004)", "error 108 -1: Invalid number of function arguments for: DAYSBETWEEN"},
        {"IncDay(1.1.2004)", "error 171 -1: Invalid number of function arguments for: INCDAY"},
        {"FutureValue(0.1, 10, -100, 0)", "error 180 -1: Invalid number of function arguments for: FUTUREVALUE"},
        {"InterestPayment(0.1, 1, 10, 100, 0)",
         "error 181 -1: Invalid number of function arguments for: INTERESTPAYMENT"},
        {"Variance", "error 197 -1: Invalid number of function arguments for: VARIANCE"},
        {"BesselK1(1, 2)", "error 209 -1: Invalid number of function arguments for: BESSELK1"},
        {"incday(1.1.2004, 1)", "01.02.2004"},
        {"DAYSINAMONTH(2024, 2)", "29"},
        {"sumofsquares(1, 2)", "5"},
    });
}

TEST(DateTimeEngine, FailuresCarryTheFunctionsCode) {
    TKestroDateTimeEval e;
    // Folded at parse time: the domain message with the function's code.
    EXPECT_FALSE(e.VerifySyntaxSemantics("IncDay(1.1.2024, 2.5)"));
    // IncDay has index 73, so this is 171, the same code that a wrong argument count for IncDay
    // gives. The two failures differ in kind and message.
    EXPECT_EQ(e.ErrorCode(), 98 + 73);
    // Kind 0 goes with a refusal by the function itself; the count errors in the table above carry
    // -1.
    EXPECT_EQ(e.MathExceptionKind(), 0);
    EXPECT_EQ(e.ErrorText(),
              "ValFunct-> IncDay FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : Incorrect  integer for the parameter  2");
    // At run time the same message travels through the executor.
    ASSERT_TRUE(e.VerifySyntaxSemantics("n=2.5, IncDay(1.1.2024, n)"));
    // A failed evaluation gives a null vector, not a partly filled one, so callers must test the
    // pointer before they index it.
    EXPECT_EQ(e.DoVectorOfMathExpressions(), nullptr);
    EXPECT_EQ(e.ErrorText(),
              "ExecuteComand-> NON MATH EXCEPTION WAS RAISED : Incorrect  integer for the parameter  2 : IncDay");
    // The invalid-argument math error of a numeric function.
    EXPECT_FALSE(e.VerifySyntaxSemantics("PresentValue(-1, 10, 1, 0, 0)"));
    // PresentValue has index 88, which makes the code 186.
    EXPECT_EQ(e.ErrorCode(), 98 + 88);
    EXPECT_EQ(e.MathExceptionKind(), kInvalidArgument);
    EXPECT_EQ(e.ErrorText(),
              "ExceptieFunctie-> EInvalidArgument->Parameter out of range : PresentValue( -1 , 10 , 1 , 0 , 0 ) ");
    ASSERT_TRUE(e.VerifySyntaxSemantics("r=-1, PresentValue(r, 10, 1, 0, 0)"));
    EXPECT_EQ(e.DoVectorOfMathExpressions(), nullptr);
    EXPECT_EQ(e.ErrorCode(), 98 + 88);
    EXPECT_EQ(e.MathExceptionKind(), kInvalidArgument);
    // Code and kind match the parse-time failure; only the prefix differs. The message shows the
    // value of r, -1, and not the variable's name.
    EXPECT_EQ(e.ErrorText(),
              "ExceptieMatematica-> EInvalidArgument->Parameter out of range : PresentValue( -1 , 10 , 1 , 0 , 0 ) ");
}

TEST(DateTimeEngine, CallerFunctionsFollowTheBuiltIns) {
    // One function returns a result and the other throws, which covers both ways a caller's
    // routine can end.
    TUserFuncArray extra{
        Host("Twice", 1, [](EvalValue* const* a, int, EvalValue& r) { r = EvalValue::Real(2 * a[0]->real); }),
        Host("Refuse", 1, [](EvalValue* const*, int, EvalValue&) { throw EvalError("no"); }),
    };
    TKestroDateTimeEval e(extra);
    ASSERT_FALSE(e.HasError()) << e.ErrorText();
    EXPECT_EQ(e.HostFunctionCount(), 114);
    EXPECT_EQ(e.HostFunctionName(0), "Now");
    // Index 112 is the first one after the built-ins, so adding caller functions leaves the
    // built-in indices and error codes as they were.
    EXPECT_EQ(e.HostFunctionName(112), "Twice");
    // The date is March 21, so the built-in passes 21 to the caller's function, which doubles it
    // to 42.
    EXPECT_EQ(Eval(e, "Twice(DayOfTheMonth(3.21.2024))"), "42");
    EXPECT_FALSE(e.VerifySyntaxSemantics("Refuse(1)"));
    // The constant argument lets the call be folded, so the EvalError thrown by the routine
    // surfaces as a failed parse. Its code follows the same rule as for built-ins: 98 + 113 = 211.
    EXPECT_EQ(e.ErrorCode(), 98 + 113);
    EXPECT_EQ(Eval(e, "Twice"), "error 210 -1: Invalid number of function arguments for: TWICE");
}

TEST(DateTimeEngine, CallerFunctionNamedLikeABuiltInIsRefused) {
    // The name differs from IncDay only in case, which is enough to collide. The constructor does
    // not throw; the failure is left in the engine's error state, with a code outside the 98-based
    // range.
    TKestroDateTimeEval e({Host("incday", 2, [](EvalValue* const*, int, EvalValue& r) { r = EvalValue::Real(0); })});
    EXPECT_TRUE(e.HasError());
    EXPECT_EQ(e.ErrorCode(), -10);
    EXPECT_EQ(e.ErrorText(), "IsValidIdentName-> DUBLICATING USER IDENTIFIER NAME: incday");
}

// No state is shared between engines: two threads evaluate side by side.
TEST(DateTimeEngine, TwoEnginesInTwoThreads) {
    // Each call creates its own engine and writes only to the string it was given. Failures are
    // collected as text and checked on the main thread after the joins.
    const auto work = [](std::string& failure) {
        TKestroDateTimeEval e;
        // The first failure ends the loop, so its message is the one that is kept.
        for (int i = 0; i < 300 && failure.empty(); ++i) {
            const std::string expr = "x=" + std::to_string(i) +
                                     ", DayOfTheYear(IncDay(1.1.2023, x)), Variance(x, x+2), InterestRate(12, "
                                     "Payment(0.01, 12, 1000, 0, 0), 1000, 0, 0), BesselJ0(x)";
            if (!e.VerifySyntaxSemantics(expr)) {
                failure = e.ErrorText();
                break;
            }
            const auto* v = e.DoVectorOfMathExpressions();
            if (v == nullptr) {
                failure = e.ErrorText();
                break;
            }
            const double day = (*v)[1]->real, variance = (*v)[2]->real, rate = (*v)[3]->real;
            // With x = 41 the date is day 42 of 2023. The values x and x+2 lie 1 either side of
            // their mean, so the variance is (1 + 1) / 1 = 2 exactly. The rate is recovered from a
            // rounded payment and needs a tolerance.
            if (day != (i % 365) + 1 || variance != 2.0 || std::fabs(rate - 0.01) > 1e-14)
                failure = "wrong result at " + std::to_string(i);
        }
    };
    std::string failure1, failure2;
    // std::thread copies its arguments, so std::ref is needed to hand the lambda a reference to
    // the caller's string.
    std::thread t1(work, std::ref(failure1));
    std::thread t2(work, std::ref(failure2));
    // Both joins must come before the strings are read: they end the threads' writes and keep the
    // strings alive until then.
    t1.join();
    t2.join();
    EXPECT_EQ(failure1, "");
    EXPECT_EQ(failure2, "");
}

}  // namespace
}  // namespace numora
