// Time value of money, cash flows and depreciation: argument checks in their
// order, the failures the computations classify, and values compared with
// references computed independently (40-digit sums of discounted flows, an
// amortisation schedule run period by period, and root finding on the
// time-value equation with mpmath; depreciation from its published examples).

#include <gtest/gtest.h>

#include "datetime_test_support.h"

namespace numora {
namespace {

using dt_test::CheckTable;
using dt_test::NumberCase;

// The message tells which check came first. In PresentValue(0.1, 10.5, 1, 0, 1.1.2000) both the
// term and the payment time are bad, yet the kind error is reported. With the date replaced by 0,
// the same 10.5 gives the integer message.
TEST(FinancialChecks, KindThenWholeNumbersThenPaymentTime) {
    // Booleans, dates, null and complex values do not count as real, but a currency value does. A
    // whole number may be off by a rounding error: 10.00000000000001 is taken as 10. The values
    // 1e10, 3e9 and -3e9 are whole but do not fit a 32-bit integer, so they give the range error.
    // NumberOfPeriods asks only PaymentTime to be whole, since its payment may be 1.5.
    CheckTable({
        {"PresentValue(true, 10, 1, 0, 0)",
         "fails: Incorrect real type: Rate, NPeriods, Payment, FutureValue, PaymentTime"},
        // The kind of every argument is checked before any whole number.
        {"PresentValue(0.1, 10.5, 1, 0, 1.1.2000)",
         "fails: Incorrect real type: Rate, NPeriods, Payment, FutureValue, PaymentTime"},
        {"PresentValue(0.1, 10.5, 1, 0, 0)", "fails: Incorrect integer type: NPeriods or PaymentTime"},
        {"PresentValue(0.1, 10, 1, 0, 0.5)", "fails: Incorrect integer type: NPeriods or PaymentTime"},
        {"PresentValue(0.1, 10, 1, 0, 2)",
         "fails: Incorrect PaymentTime: must be 1 (StartOfPeriod) or 0 (EndOfPeriod)"},
        {"PresentValue(0.1, 10, 1, 0, -1)",
         "fails: Incorrect PaymentTime: must be 1 (StartOfPeriod) or 0 (EndOfPeriod)"},
        {"PresentValue(0.1, 1e10, 1, 0, 0)", "fails: Range check error"},
        {"PresentValue(0.1, 10.00000000000001, -100, 0, 0.00000000000001)", "614.456710570468"},
        {"FutureValue(0.1, 10, 1, complex(0, 1), 0)",
         "fails: Incorrect real type: Rate, NPeriods, Payment, PresentValue, PaymentTime"},
        {"FutureValue(0.1, 10, 1, 0, 0.1)", "fails: Incorrect integer type: NPeriods or PaymentTime"},
        {"Payment(0.1, 10, true, 0, 0)",
         "fails: Incorrect real type: Rate, NPeriods, PresentValue, FutureValue, PaymentTime"},
        {"Payment(0.1, 10, 100, 0, 3)",
         "fails: Incorrect PaymentTime: must be 1 (StartOfPeriod) or 0 (EndOfPeriod)"},
        {"InterestRate(10, 1, 1, null, 0)",
         "fails: Incorrect real type: NPeriods, Payment, PresentValue, FutureValue, PaymentTime"},
        {"InterestRate(10.5, 1, 1, 0, 0)", "fails: Incorrect integer type: NPeriods or PaymentTime"},
        {"InterestRate(-3e9, 1, 1, 0, 0)", "fails: Range check error"},
        {"NumberOfPeriods(0.1, 1, true, 0, 0)",
         "fails: Incorrect real type: Rate, Payment, PresentValue, FutureValue, PaymentTime"},
        {"NumberOfPeriods(0.1, 1.5, 1, 0, 0.5)", "fails: Incorrect integer type: PaymentTime"},
        {"NumberOfPeriods(0.1, -100, 1000, 0, 7)",
         "fails: Incorrect PaymentTime: must be 1 (StartOfPeriod) or 0 (EndOfPeriod)"},
        {"InterestPayment(0.1, 1, 10, 100, 0, true)",
         "fails: Incorrect real type: Rate, Period, NPeriods, PresentValue, FutureValue, PaymentTime"},
        {"InterestPayment(0.1, 1.5, 10, 100, 0, 0)", "fails: Incorrect integer type: Period, NPeriods or PaymentTime"},
        {"PeriodPayment(0.1, 1, 10.5, 100, 0, 0)", "fails: Incorrect integer type: Period, NPeriods or PaymentTime"},
        {"PeriodPayment(0.1, 1, 10, 100, 0, 2)",
         "fails: Incorrect PaymentTime: must be 1 (StartOfPeriod) or 0 (EndOfPeriod)"},
        {"PeriodPayment(0.1, 1, 3e9, 100, 0, 0)", "fails: Range check error"},
        {"SLNDepreciation(1000, true, 5)", "fails: Incorrect real type: Cost, Salvage, Life"},
        {"SLNDepreciation(1000, 100, 5.5)", "fails: Incorrect integer type: Life "},
        {"SLNDepreciation(1000, 100, 1e12)", "fails: Range check error"},
        {"SYDDepreciation(1000, 100, 5, true)", "fails: Incorrect real type: Cost, Salvage, Life, Period"},
        {"SYDDepreciation(1000, 100, 5, 1.5)", "fails: Incorrect integer type: Life or Period"},
        {"DoubleDecliningBalance(1.1.2000, 100, 5, 1)", "fails: Incorrect real type: Cost, Salvage, Life, Period"},
        {"DoubleDecliningBalance(1000, 100, 5.2, 1)", "fails: Incorrect integer type: Life or Period"},
        {"DoubleDecliningBalance(1000, 100, 5, real2curr(1))", "400"},
    });
}

// These functions take lists of any length, so the last argument has a role of its own:
// PaymentTime for NetPresentValue and the starting guess for InternalRateOfReturn. The messages
// number parameters from 1, with the rate or first flow as 1.
TEST(FinancialChecks, CashFlowLists) {
    // The count is checked before the kinds: NetPresentValue(true, 100) complains of too few
    // parameters, not of the boolean. The guess must be real like the flows, so a date in third
    // place is reported as parameter 3.
    CheckTable({
        {"NetPresentValue(0.1, 100)", "fails: Parameter count must be >= 3"},
        {"NetPresentValue(true, 100)", "fails: Parameter count must be >= 3"},
        {"NetPresentValue(0.1, 100, true, 0)", "fails: Incorrect real type for the parameter 3"},
        {"NetPresentValue(0.1, 100, 0.5)", "fails: Incorrect integer type: PaymentTime"},
        {"NetPresentValue(0.1, 100, 2)",
         "fails: Incorrect PaymentTime: must be 1 (StartOfPeriod) or 0 (EndOfPeriod)"},
        {"InternalRateOfReturn(5)", "fails: Parameter count must be >= 2"},
        {"InternalRateOfReturn(-100, true, 0.1)", "fails: Incorrect real type for the parameter 2"},
        {"InternalRateOfReturn(-100, 110, 1.1.2000)", "fails: Incorrect real type for the parameter 3"},
    });
}

// Refused rates and periods are invalid-argument math errors (kind 3);
// floating-point faults keep their own kinds.
TEST(FinancialFailures, ClassifiedAsMathErrors) {
    // Payment over zero periods divides by zero: 1000 owed gives kind 4, and nothing owed gives
    // 0/0, kind 5. Periods run from 1 to NPeriods, so 0 and 11 are refused for a term of 10. A
    // debt of 1000 at 0.1 bears 100 interest a period, so a payment of 100 never reduces it.
    // FutureValue refuses a growth factor of 1.5^100, about 4e17, while PresentValue and Payment
    // have a limit there, tested below.
    CheckTable({
        {"PresentValue(-1, 10, 1, 0, 0)", "math 3"},
        {"FutureValue(-1.5, 10, 1, 0, 0)", "math 3"},
        {"FutureValue(0.5, 100, -100, 0, 0)", "math 3"},
        {"Payment(-1, 10, 1000, 0, 0)", "math 3"},
        {"Payment(0.1, 0, 1000, 0, 0)", "math 4"},
        {"Payment(0.1, 0, 0, 0, 0)", "math 5"},
        {"InterestPayment(-1, 1, 10, 1000, 0, 0)", "math 3"},
        {"InterestPayment(0.1, 0, 10, 1000, 0, 0)", "math 3"},
        {"InterestPayment(0.1, 11, 10, 1000, 0, 0)", "math 3"},
        {"PeriodPayment(0.1, 0, 10, 1000, 0, 0)", "math 3"},
        {"PeriodPayment(0.1, 11, 10, 1000, 0, 1)", "math 3"},
        {"NumberOfPeriods(-1, -100, 1000, 0, 0)", "math 3"},
        {"NumberOfPeriods(0.1, -100, 1000, 0, 0)", "math 3"},  // the payment only covers the interest
        {"NumberOfPeriods(0.1, -50, 1000, 0, 0)", "math 3"},   // the debt grows for ever
        {"NumberOfPeriods(0, 0, 1000, 0, 0)", "math 3"},
        {"InterestRate(0, -100, 1000, 0, 0)", "math 3"},
        {"InterestRate(10, 100, 1000, 0, 0)", "math 3"},  // money only comes in
        {"InterestRate(10, 0, 0, 100, 0)", "math 3"},
        {"NetPresentValue(-1, 100, 0)", "math 3"},
        {"InternalRateOfReturn(100, -200, -1)", "math 3"},  // no sign condition and a guess of -1
        {"InternalRateOfReturn(0, 0, 0.1)", "math 3"},
        {"SLNDepreciation(1000, 100, 0)", "math 3"},
        {"SLNDepreciation(1000, 100, -2)", "math 3"},
    });
}

// The expected texts are rounded to 15 significant digits, so this table fixes formulas and
// special cases; precision is tested separately below.
TEST(FinancialValues, DocumentedCases) {
    // At rate 0 the flows are simply added: 10 * 100 - 500 = 500. The perpetuity limit is 100 /
    // 0.5 = 200, times 1.5 when paid at the start. Sum-of-years depreciation in year 1 of 5 is 900
    // * 5 / 15 = 300. Double declining takes 2/5 of the book value, but not below salvage: before
    // year 5 the book value is 1000 * 0.6^4 = 129.6, so only 29.6 is left to write off. Periods
    // outside the life give 0.
    CheckTable({
        {"FutureValue(0, 10, -100, 0, 0)", "1000"},
        {"FutureValue(0, 10, -100, 0, 1)", "1000"},
        {"PresentValue(0, 10, -100, 500, 0)", "500"},
        // Growth factor above 1e16: the perpetuity limits.
        {"PresentValue(0.5, 100, -100, 0, 0)", "200"},
        {"PresentValue(0.5, 100, -100, 0, 1)", "300"},
        {"Payment(0.5, 100, 1000, 0, 0)", "-500"},
        {"Payment(0.5, 100, 1000, 0, 1)", "-333.333333333333"},
        {"NetPresentValue(0.1, 100, 0)", "90.9090909090909"},
        {"NetPresentValue(0.1, 100, 1)", "100"},
        {"NetPresentValue(0, 100, 200, -50, 0)", "250"},
        {"InternalRateOfReturn(-100, 110, 0.5)", "0.1"},
        {"InternalRateOfReturn(-100, 110, 5)", "0.1"},  // the sign condition holds: the guess is not used
        {"InternalRateOfReturn(100, 200, 0)", "-1"},
        {"InternalRateOfReturn(-100, -200, 0)", "-1"},
        {"SLNDepreciation(1000, 100, 5)", "180"},
        {"SLNDepreciation(30000, 7500, 10)", "2250"},
        {"SYDDepreciation(1000, 100, 5, 1)", "300"},
        {"SYDDepreciation(30000, 7500, 10, 1)", "4090.90909090909"},
        {"SYDDepreciation(30000, 7500, 10, 10)", "409.090909090909"},
        {"SYDDepreciation(1000, 100, 5, 0)", "0"},
        {"SYDDepreciation(1000, 100, 5, 6)", "0"},
        {"SYDDepreciation(100, 100, 5, 1)", "0"},
        {"DoubleDecliningBalance(1000, 100, 5, 1)", "400"},
        {"DoubleDecliningBalance(1000, 100, 5, 5)", "29.6"},
        {"DoubleDecliningBalance(2400, 300, 10, 1)", "480"},
        {"DoubleDecliningBalance(2400, 300, 10, 2)", "384"},
        {"DoubleDecliningBalance(2400, 300, 120, 1)", "40"},
        {"DoubleDecliningBalance(1000, 900, 5, 3)", "0"},  // the book value is already below salvage
        {"DoubleDecliningBalance(1000, 100, 2, 1)", "900"},
        {"DoubleDecliningBalance(1000, 100, 2, 2)", "0"},
        {"DoubleDecliningBalance(1000, 100, 1, 1)", "900"},
        {"DoubleDecliningBalance(1000, 100, 5, 6)", "0"},
        {"DoubleDecliningBalance(1000, 100, 0, 0)", "0"},
        {"DoubleDecliningBalance(100, 200, 5, 1)", "0"},
    });
}

TEST(FinancialValues, AgainstIndependentReferences) {
    // The references belong to the doubles nearest the written arguments, not to the decimals. The
    // double for 0.01 is slightly larger than 0.01, so the first interest payment is
    // -10.000000000000000208. Rates such as 1e-9 are included because forming 1 + rate in a double
    // keeps only about seven digits of the rate, and a plain power formula would then miss the
    // tolerance.
    const std::vector<NumberCase> cases = {
        {"PresentValue(0.1, 10, -100, 0, 0)", 6.1445671057046823798e+2},
        {"PresentValue(0.1, 10, -100, 0, 1)", 6.7590238162751506519e+2},
        {"PresentValue(0.0725, 30, -1250.5, 5000, 1)", 1.562054110626278923e+4},
        {"PresentValue(-0.02, 24, 50, -300, 0)", -1.0727025849380386969e+3},
        {"PresentValue(1e-9, 12, -100, 0, 0)", 1.1999999922000000364e+3},
        {"PresentValue(-4e-9, 36, -100, -1000, 1)", 4.600000396000023088e+3},
        {"FutureValue(0.005, 120, -200, -1000, 0)", 3.4595266095324842739e+4},
        {"FutureValue(0.08, 15, -1000, 0, 1)", 2.9324283041676630903e+4},
        {"FutureValue(3e-10, 48, -10, 500, 1)", -2.0000003672000034178e+1},
        {"Payment(0.01, 12, 1000, 0, 0)", -8.8848788678341707457e+1},
        {"Payment(0.004166666666666667, 360, 250000, 0, 0)", -1.3420540575303474515e+3},
        {"Payment(0.06, 10, 0, 50000, 1)", -3.578677274546406638e+3},
        {"InterestPayment(0.01, 1, 12, 1000, 0, 0)", -1.0000000000000000208e+1},
        {"InterestPayment(0.01, 7, 12, 1000, 0, 0)", -5.1492106458019945278},
        {"InterestPayment(0.0075, 30, 48, 20000, -2500, 0)", -7.6387401723419918241e+1},
        {"PeriodPayment(0.01, 7, 12, 1000, 0, 0)", -8.3699578032539712929e+1},
        {"PeriodPayment(0.0075, 30, 48, 20000, -2500, 0)", -3.7785083982042872294e+2},
        {"NumberOfPeriods(0.01, -88.84878867834168, 1000, 0, 0)", 1.200000000000000438e+1},
        {"NumberOfPeriods(0.05, -100, 0, 2000, 1)", 1.3712797248590885889e+1},
        {"NumberOfPeriods(0.0725, -1250.5, 10000, -500, 0)", 1.1966042429056660044e+1},
        {"InterestRate(12, -88.84878867834168, 1000, 0, 0)", 9.9999999999999458248e-3},
        {"InterestRate(60, -200, 10000, 0, 0)", 6.1834131612539633251e-3},
        {"InterestRate(10, -100, 0, 1500, 1)", 7.256740210925882028e-2},
        {"InterestRate(5, 0, -1000, 1500, 0)", 8.4471771197698613746e-2},
        {"InterestRate(24, 50, -1000, 0, 0)", 1.5130843902310018558e-2},
        {"NetPresentValue(0.1, -10000, 3000, 4200, 6800, 0)", 1.1884434123352228832e+3},
        {"NetPresentValue(0.08, 8000, 9200, 10000, 12000, 14500, 1)", 4.5275826479326961828e+4},
        {"InternalRateOfReturn(-70000, 12000, 15000, 18000, 21000, 26000, 0.1)", 8.6630948036531614293e-2},
        {"InternalRateOfReturn(-70000, 12000, 15000, 18000, 21000, -0.1)", -2.1244848273410991031e-2},
        {"InternalRateOfReturn(-100, 230, -132, 0.05)", 1.0e-1},
        {"InternalRateOfReturn(1000, -300, -300, -300, -300, 0.05)", 7.7138472952083551136e-2},
        // Limited to the book value 2400 * 0.8^9 less the salvage.
        {"DoubleDecliningBalance(2400, 300, 10, 10)", 22.1225472},
    };
    TKestroDateTimeEval e;
    for (const NumberCase& c : cases) {
        // Number records a failure itself when the expression fails or is not real, and returns
        // NaN. The comparison below is then false too, so the case cannot slip through.
        const double got = dt_test::Number(e, c.expr);
        // The tolerance is relative because the values range from about 0.006 to 45000. For 614.46
        // it allows roughly 6e-11.
        EXPECT_LE(dt_test::RelativeError(got, c.expected), 1e-13) << c.expr << " = " << got;
    }
}

// Interest and principal parts add up to the payment, with either payment time.
TEST(FinancialValues, PaymentSplitsIntoInterestAndPrincipal) {
    // The rate is kept apart from the term because InterestPayment and PeriodPayment take the
    // period between them, while Payment takes the two directly.
    struct Loan {
        std::string rate, term;  // term: NPeriods, PresentValue, FutureValue, PaymentTime
    };
    // The loans cover both payment times, a rate near zero and a negative one. Each term is at
    // least 12, which the periods below rely on.
    const std::vector<Loan> loans = {{"0.01", "12, 1000, 0, 0"},      {"0.01", "12, 1000, 0, 1"},
                                     {"0.0725", "30, -5000, 800, 1"}, {"0.00003", "240, 150000, 0, 0"},
                                     {"-0.01", "24, 1000, 100, 1"}};
    TKestroDateTimeEval e;
    for (const Loan& l : loans) {
        // The payment is level over the whole term, so one value serves for every period of the
        // loan.
        const double payment = dt_test::Number(e, "Payment(" + l.rate + ", " + l.term + ")");
        // Period 12 is the last one of the 12-period loans, the upper end of the permitted range.
        for (const char* period : {"1", "5", "12"}) {
            // For the first loan and period 5 this gives "0.01, 5, 12, 1000, 0, 0".
            const std::string args = l.rate + ", " + period + ", " + l.term;
            const double interest = dt_test::Number(e, "InterestPayment(" + args + ")");
            const double principal = dt_test::Number(e, "PeriodPayment(" + args + ")");
            // At 0.01 over 12 periods, period 7 has interest -5.1492 and principal -83.6996,
            // together the payment of -88.8488. Both parts carry the payment's sign, so they are
            // added.
            EXPECT_LE(dt_test::RelativeError(interest + principal, payment), 1e-14) << args;
        }
    }
}

// NumberOfPeriods and InterestRate give back the term and the rate of a payment.
TEST(FinancialValues, RoundTrips) {
    // The payment is computed inside the expression, so the outer function gets it as a full
    // double. Passing it as text would round it to 15 digits and spoil the small tolerances.
    TKestroDateTimeEval e;
    EXPECT_NEAR(dt_test::Number(e, "NumberOfPeriods(0.01, Payment(0.01, 12, 1000, 0, 0), 1000, 0, 0)"), 12, 1e-12);
    // Without interest the payment is -1000 / 36 and the term is a plain quotient. A formula that
    // divides by the rate would break down here.
    EXPECT_NEAR(dt_test::Number(e, "NumberOfPeriods(0, Payment(0, 36, 1000, 0, 0), 1000, 0, 0)"), 36, 1e-13);
    // A future value and payment at the start must be given alike to both calls, or the equation
    // solved is a different one.
    EXPECT_NEAR(dt_test::Number(e, "NumberOfPeriods(0.07, Payment(0.07, 20, 1000, 500, 1), 1000, 500, 1)"), 20,
                1e-12);
    // The rate has no closed formula for a general term, so this checks the root found against the
    // rate put in.
    EXPECT_NEAR(dt_test::Number(e, "InterestRate(48, Payment(0.0075, 48, 20000, -2500, 1), 20000, -2500, 1)"),
                0.0075, 1e-15);
    // At a negative rate the payments add up to less than the 1000 borrowed.
    EXPECT_NEAR(dt_test::Number(e, "InterestRate(30, Payment(-0.02, 30, 1000, 0, 0), 1000, 0, 0)"), -0.02, 1e-15);
    // Twelve payments of 1000 / 12 just repay the loan, so the root is zero. The tolerance has to
    // be absolute, as a relative error against 0 has no meaning.
    EXPECT_NEAR(dt_test::Number(e, "InterestRate(12, Payment(0, 12, 1000, 0, 0), 1000, 0, 0)"), 0, 1e-15);
}

}  // namespace
}  // namespace numora
