// Clock functions against the system's local time, and their volatility: a
// stored expression reads the clock again at every evaluation.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "datetime_test_support.h"

namespace numora {
namespace {

// localtime_r fills the struct supplied here, not a buffer shared by the process. Its fields are
// offsets: tm_year counts from 1900 and tm_mon from 0, hence the + 1900 and + 1 in the checks
// below.
std::tm LocalTm() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The values are copies of the engine's cells, so they stay usable after the next evaluation. The
// list stays empty when evaluation yields no vector.
struct ClockReading {
    std::vector<EvalValue> values;
    std::tm before, after;
};

// Evaluates `expr` between two readings of the local clock.
ClockReading Read(TKestroDateTimeEval& e, const char* expr) {
    ClockReading r;
    // The two readings must enclose the evaluation: if hour and minute agree in both, no minute
    // change fell between them.
    r.before = LocalTm();
    EXPECT_TRUE(e.VerifySyntaxSemantics(expr)) << e.ErrorText();
    const auto* v = e.DoVectorOfMathExpressions();
    r.after = LocalTm();
    if (v != nullptr)
        for (const EvalValue* cell : *v) r.values.push_back(*cell);
    return r;
}

TEST(ClockFunctions, AgreeWithTheLocalClockAndWithEachOther) {
    TKestroDateTimeEval e;
    const char* expr =
        "n=Now, Today, Date, Yesterday, Tomorrow, Time, CurrentYear, YearOf(n), MonthOf(n), DayOfTheMonth(n), "
        "HourOfTheDay(n), MinuteOfTheHour(n), IsToday(n), IsToday(Yesterday)";
    ClockReading r = Read(e, expr);
    // Around midnight or a minute change the two readings differ: read again.
    for (int i = 0; i < 3 && (r.before.tm_min != r.after.tm_min || r.before.tm_hour != r.after.tm_hour); ++i)
        r = Read(e, expr);
    // Stops the test here on a wrong count, since the lines below index up to 13.
    ASSERT_EQ(r.values.size(), 14u);
    // The whole part counts days and the fraction is the time of day, so 18:00 has the fraction
    // 0.75.
    const double now = r.values[0].real;
    for (int i = 0; i <= 5; ++i) EXPECT_TRUE(r.values[static_cast<std::size_t>(i)].IsDateTime()) << i;
    EXPECT_EQ(r.values[1].real, std::trunc(now));
    EXPECT_EQ(r.values[2].real, std::trunc(now));
    EXPECT_EQ(r.values[3].real, std::trunc(now) - 1);
    EXPECT_EQ(r.values[4].real, std::trunc(now) + 1);
    EXPECT_GE(r.values[5].real, 0.0);
    EXPECT_LT(r.values[5].real, 1.0);
    // Time reads the clock separately from Now, so the two may differ slightly; one second,
    // 1/86400 of a day, is allowed.
    EXPECT_NEAR(r.values[5].real, now - std::trunc(now), 1.0 / 86400);
    EXPECT_TRUE(r.values[6].IsReal());
    EXPECT_EQ(r.values[6].real, r.after.tm_year + 1900);
    EXPECT_EQ(r.values[7].real, r.after.tm_year + 1900);
    EXPECT_EQ(r.values[8].real, r.after.tm_mon + 1);
    EXPECT_EQ(r.values[9].real, r.after.tm_mday);
    EXPECT_EQ(r.values[10].real, r.after.tm_hour);
    EXPECT_EQ(r.values[11].real, r.after.tm_min);
    EXPECT_EQ(ValueToText(r.values[12]), "True");
    EXPECT_EQ(ValueToText(r.values[13]), "False");
}

TEST(ClockFunctions, StoredExpressionReadsTheClockAtEveryEvaluation) {
    TKestroDateTimeEval e;
    ASSERT_TRUE(e.VerifySyntaxSemantics("MilliSecondOfTheDay(Now)"));
    EvalValue first, second;
    // Both evaluations use the one parse above. A Now folded to a constant at parse time would
    // give equal values.
    e.DoMathExpression(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    e.DoMathExpression(second);
    ASSERT_FALSE(e.HasError()) << e.ErrorText();
    EXPECT_NE(first.real, second.real);
    // Midnight aside, the clock only moves forward.
    if (second.real > 1000) {
        // If the first reading is 86399990 and the second 10, midnight has passed and the order
        // says nothing, so the guard skips it.
        EXPECT_GT(second.real, first.real);
    }
}

}  // namespace
}  // namespace numora
