// The statistical and special host functions: their table, the common
// argument checks, every domain text, the math errors, the choices for
// negative and huge counts, and their use through an engine.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine_error.h"
#include "engine/kestro_complex_eval.h"
#include "engine/value_text.h"
#include "host_call.h"
#include "statistics/statistical_host_functions.h"

using namespace numora;
using test::CallHost;
using test::Describe;

namespace {

// Tables of calls are run and the outcome is compared as text, so one string covers a value, a
// domain message or a math error kind. CheckTable and the argument tests go straight to the host
// routines through CallHost and Describe, while Eval sends typed expressions through the parser
// and evaluator. The table test pins the names and positions that the error codes in the engine
// tests follow. The refinement test compares raw doubles instead, because the 15 digits of the
// text form cannot tell neighbouring doubles apart. Each engine is built inside the test or thread
// that uses it.
struct Expectation {
    const char* name;
    std::vector<double> args;
    const char* expected;  // as Describe writes it
};

// Each number is wrapped as a Real, so a table given here can reach the NaN, integer, domain and
// math checks but not the check of the argument kind. A mismatch is recorded without stopping, and
// the remaining cases still run.
void CheckTable(const std::vector<Expectation>& cases) {
    for (const Expectation& c : cases) {
        std::vector<EvalValue> args;
        // The call is rebuilt as text for the failure message, for example "Permutation(2,5"; the
        // closing bracket is added only where the message is written.
        std::string call = std::string(c.name) + "(";
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            args.push_back(EvalValue::Real(c.args[i]));
            call += (i ? "," : "") + RealToText(c.args[i]);
        }
        EXPECT_EQ(Describe(CallHost(c.name, args)), c.expected) << call << ")";
    }
}

// Parses and evaluates with the 56 functions registered; the results joined by
// "; ", or "error <code> <kind>: <text>".
std::string Eval(TKestroComplexEval& e, const std::string& text) {
    // Captures the engine by reference, so the code, kind and text are read after the step that
    // failed and not when the lambda is made.
    const auto failure = [&] {
        return "error " + std::to_string(e.ErrorCode()) + " " + std::to_string(e.MathExceptionKind()) + ": " +
               e.ErrorText();
    };
    // The evaluation below needs an expression that has passed this step. Some host function
    // errors already surface here or there, so both steps share the same failure text and a caller
    // need not know which one reported.
    if (!e.VerifySyntaxSemantics(text)) return failure();
    // A null pointer means that the evaluation failed. The values behind the pointer are only read
    // here, never freed.
    const auto* results = e.DoVectorOfMathExpressions();
    if (!results) return failure();
    std::string out;
    // The separator goes in front of every result but the first: "Gamma(5), InverseGamma(-2)"
    // gives "24; 0".
    for (const EvalValue* v : *results) out += (out.empty() ? "" : "; ") + ValueToText(*v);
    return out;
}

// Serves both as an infinite argument and as the upward direction for std::nextafter.
constexpr double kInf = HUGE_VAL;

}  // namespace

// The order is compared as well as the content, because the position of a function shows in its
// engine error code. Inserting or moving an entry therefore also changes the codes expected in
// ExamplesFoldOrRunAndReportByName.
TEST(StatisticalTable, NamesArgumentCountsAndOrder) {
    const std::vector<std::pair<const char*, int>> expected = {
        {"InverseGamma", 1}, {"Gamma", 1}, {"LnGamma", 1}, {"IncompleteGamma", 2}, {"IncompleteGamma2", 2},
        {"Beta", 2}, {"LnBeta", 2}, {"IncompleteBeta", 3}, {"Hermite", 2},
        {"NormalZ", 1}, {"NormalPDF", 3}, {"NormalLess", 1}, {"NormalGreater", 1}, {"InvNormalGreater", 1},
        {"InvNormalLess", 1}, {"NormalDistLess", 3}, {"NormalDistGreater", 3}, {"NormalDistBetween", 4},
        {"InvNormalDistLess", 3}, {"InvNormalDistGreater", 3}, {"ZAlpha", 1}, {"LogNormalPDF", 3},
        {"LogNormalLess", 3}, {"LogNormalBetween", 4}, {"LogNormalGreater", 3}, {"InvLogNormalLess", 3},
        {"InvLogNormalGreater", 3}, {"ChiSquareLess", 2}, {"ChiSquareGreater", 2}, {"ChiSquareBetween", 3},
        {"InvChiSquareLess", 2}, {"InvChiSquareGreater", 2}, {"InvChiSquare", 2}, {"FDistLess", 3},
        {"FDistGreater", 3}, {"FDistBetween", 4}, {"InvFDistLess", 3}, {"InvFDistGreater", 3},
        {"StudentTLess", 2}, {"StudentTGreater", 2}, {"StudentTBetween", 3}, {"InvStudentTLess", 2},
        {"InvStudentTGreater", 2}, {"BinomialEq", 3}, {"BinomialLess", 3}, {"BinomialGreater", 3},
        {"BinomialBetween", 4}, {"PoissonEq", 2}, {"PoissonLess", 2}, {"PoissonGreater", 2},
        {"PoissonBetween", 3}, {"ExponentialLess", 2}, {"ExponentialGreater", 2}, {"ExponentialBetween", 3},
        {"Permutation", 2}, {"BinomialCoeff", 2},
    };
    const TUserFuncArray table = stats::StatisticalHostFunctions();
    // Must stop the test on a mismatch, since the loop indexes both lists with the same i and
    // would run past the end of the shorter one.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Name, expected[i].first) << "entry " << i;
        EXPECT_EQ(table[i].ArgCount, expected[i].second) << table[i].Name;
        EXPECT_EQ(table[i].CallKind, 1) << table[i].Name;
        // A record could carry the right name and argument count and still have nothing behind it
        // to call.
        EXPECT_TRUE(table[i].Bound) << table[i].Name;
    }
    // The constant marks the border between the two groups: Hermite is the ninth entry, at index
    // 8, and NormalZ follows at index 9. A special function added to the first group must raise
    // the constant with it.
    EXPECT_EQ(table[stats::kSpecialFunctionCount - 1].Name, "Hermite");
    EXPECT_EQ(table[stats::kSpecialFunctionCount].Name, "NormalZ");
}

// Kind for every argument first, then NaN, then integrality, each from the first argument on.
TEST(StatisticalArguments, ChecksRunInTheirFixedOrder) {
    // A NaN is still of kind Real, so it passes the kind check and is caught only by the second
    // one.
    const EvalValue nan = EvalValue::Real(NAN);
    const EvalValue one = EvalValue::Real(1);
    // Holds EvalValue arguments where Expectation holds doubles, so that Boolean, Null, Complex,
    // DateTime and Currency can be passed. The order shows in calls with two faults:
    // NormalPDF(NaN, 1, false) reports parameter 3, because all kinds are checked before the first
    // NaN test, and ChiSquareLess(NaN, 1.5) reports parameter 1, because NaN comes before
    // integrality. Hermite has its own text for a fractional order but shares the common one for a
    // wrong kind. A currency unit is 10000 ticks, so the BinomialCoeff case is 5 over 2, which is
    // 10.
    const struct {
        const char* name;
        std::vector<EvalValue> args;
        const char* expected;
    } cases[] = {
        {"NormalZ", {EvalValue::Boolean(true)}, "error Incorrect real type for the parameter 1"},
        {"NormalZ", {EvalValue::Null()}, "error Incorrect real type for the parameter 1"},
        {"NormalZ", {EvalValue::Complex(1, 0)}, "error Incorrect real type for the parameter 1"},
        {"NormalZ", {EvalValue::DateTime(45000)}, "error Incorrect real type for the parameter 1"},
        {"NormalZ", {nan}, "error Value is NAN (Not A Number) for the parameter 1"},
        {"NormalPDF", {nan, one, EvalValue::Boolean(false)}, "error Incorrect real type for the parameter 3"},
        {"NormalPDF", {one, nan, nan}, "error Value is NAN (Not A Number) for the parameter 2"},
        {"ChiSquareLess", {nan, EvalValue::Real(1.5)}, "error Value is NAN (Not A Number) for the parameter 1"},
        {"ChiSquareLess", {EvalValue::Real(3.84), EvalValue::Real(1.5)},
         "error Incorrect  integer for the parameter 2"},
        {"FDistBetween", {one, one, EvalValue::Real(3.5), EvalValue::Real(4.5)},
         "error Incorrect  integer for the parameter 3"},
        {"BinomialBetween", {EvalValue::Real(0.5), EvalValue::Real(10), EvalValue::Real(3), EvalValue::Real(4.2)},
         "error Incorrect  integer for the parameter 4"},
        {"Permutation", {EvalValue::Real(5.5), EvalValue::Real(2.5)}, "error Incorrect  integer for the parameter 1"},
        {"Hermite", {one, EvalValue::Real(2.5)}, "error Incorrect integer type: Order of Hermite"},
        {"Hermite", {EvalValue::Real(0.5), EvalValue::Boolean(true)}, "error Incorrect real type for the parameter 2"},
        // Currency counts as a real number.
        {"BinomialCoeff", {EvalValue::CurrencyTicks(50000), EvalValue::CurrencyTicks(20000)}, "value 10"},
        {"NormalPDF", {EvalValue::CurrencyTicks(0), EvalValue::CurrencyTicks(0), one}, "value 0.398942280401433"},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(CallHost(c.name, c.args)), c.expected) << c.name;
}

// A fractional part up to 1e-13 passes, and the value is truncated toward zero.
TEST(StatisticalArguments, IntegerToleranceAndTruncation) {
    // The tolerance lies on the side away from zero only. 3.00000000000001 has a fraction of about
    // 1e-14 and becomes 3, giving 8 - 12 = -4 for Hermite at 1, while 2.9999999999999 has a
    // fraction of almost 1 and is refused. -2.00000000000005 becomes -2 and so reaches the domain
    // check instead of the integer text. The literal 1754.00000000000005 is already the double
    // 1754, the largest count the Poisson functions take, and its probability underflows to 0.
    CheckTable({
        {"BinomialCoeff", {5.00000000000005, 2.00000000000009}, "value 10"},
        {"BinomialCoeff", {-2.00000000000005, -3}, "error Invalid Binomial Coefficient"},
        {"Permutation", {5, 2 + 2e-13}, "error Incorrect  integer for the parameter 2"},
        {"Hermite", {1, 3.00000000000001}, "value -4"},
        {"Hermite", {1, 2.9999999999999}, "error Incorrect integer type: Order of Hermite"},
        {"ChiSquareLess", {3.84, -2.00000000000005}, "error Degrees of Freedom must be > 0"},
        {"PoissonEq", {2, 1754.00000000000005}, "value 0"},
    });
}

TEST(StatisticalDomains, EveryTextWhereTheDefinitionPlacesIt) {
    // Calls with two faults fix which check comes first, so reordering the checks in a routine
    // breaks them. ChiSquareLess(-1, 0) reports the value before the degrees of freedom,
    // InvNormalDistLess(0, -1, 2) the probability before the deviation, but LogNormalPDF(0, 0, 0)
    // the deviation before the value. PoissonEq(-1, 1800) is an invalid distribution before the
    // factorial limit is looked at. Limits have no tolerance: -1e-300 already counts as negative.
    // Permutation(171, 171) is 171!, about 1.2e309 and beyond a double, yet it answers with a text
    // and not with math kind 1.
    CheckTable({
        {"Gamma", {0}, "error Not defined for that value"},
        {"Gamma", {-2}, "error Not defined for that value"},
        {"Gamma", {-kInf}, "error Not defined for that value"},
        {"LnGamma", {-7}, "error Not defined for that value"},
        {"InverseGamma", {-2}, "value 0"},
        {"InverseGamma", {0}, "value 0"},
        {"IncompleteGamma", {1, -1e-300}, "error Value must be >= 0"},
        {"IncompleteGamma", {0, 1}, "error Value must be > 0"},
        {"IncompleteGamma", {-1, -1}, "error Value must be >= 0"},
        {"IncompleteGamma2", {1, -1}, "error Value must be >= 0"},
        {"IncompleteGamma2", {-0.5, 1}, "error Value must be > 0"},
        {"IncompleteGamma2", {0.2, 1}, "error Degrees of Freedom must be > 0"},
        {"IncompleteGamma2", {0.25, 1}, "error Degrees of Freedom must be > 0"},  // 0.5 rounds to even 0
        {"Beta", {0, 2}, "error Not defined for that value"},
        {"Beta", {2, -3}, "error Not defined for that value"},
        {"LnBeta", {-0.5, 2}, "error Not defined for that value"},
        {"LnBeta", {2, 0}, "error Not defined for that value"},
        {"IncompleteBeta", {1.5, 1, 1}, "error Not defined for that value"},
        {"IncompleteBeta", {-0.1, 1, 1}, "error Not defined for that value"},
        {"IncompleteBeta", {0.5, 0, 1}, "error Not defined for that value"},
        {"IncompleteBeta", {0.5, 1, -1}, "error Not defined for that value"},
        {"Permutation", {2, 5}, "error Invalid Permutation"},
        {"Permutation", {0, 0}, "value 0"},
        {"Permutation", {0, 5}, "error Invalid Permutation"},
        {"Permutation", {171, 171}, "error Permutation Overflowed"},
        {"BinomialCoeff", {2, 5}, "error Invalid Binomial Coefficient"},
        {"BinomialCoeff", {0, 0}, "value 0"},
        {"BinomialCoeff", {7, 7}, "value 1"},
        {"BinomialCoeff", {1100, 550}, "error Binomial Coefficient Overflowed"},
        {"NormalPDF", {1, 0, 0}, "error Standard Deviation must be > 0"},
        {"NormalLess", {-1}, "error Value must be > 0"},
        {"NormalLess", {0}, "value 0.5"},
        {"NormalGreater", {-1e-300}, "error Value must be > 0"},
        {"InvNormalLess", {0}, "error Value must be strictly between 0 and 1"},
        {"InvNormalGreater", {1}, "error Value must be strictly between 0 and 1"},
        {"NormalDistLess", {0, -1, 1}, "error Standard Deviation must be > 0"},
        {"NormalDistGreater", {0, 0, 1}, "error Standard Deviation must be > 0"},
        {"NormalDistBetween", {0, 0, 1, 1}, "error Standard Deviation must be > 0"},
        {"InvNormalDistLess", {0, -1, 2}, "error Value must be strictly between 0 and 1"},
        {"InvNormalDistLess", {0, -1, 0.5}, "error Standard Deviation must be > 0"},
        {"InvNormalDistGreater", {0, 1, 1}, "error Value must be strictly between 0 and 1"},
        {"ZAlpha", {1.5}, "error Value must be strictly between 0 and 1"},
        {"LogNormalPDF", {0, 0, 1}, "error Value must be > 0"},
        {"LogNormalPDF", {0, 0, 0}, "error Standard Deviation must be > 0"},
        {"LogNormalLess", {0, 0, -1}, "error Standard Deviation must be > 0"},
        {"LogNormalGreater", {0, -2, 1}, "error Standard Deviation must be > 0"},
        {"LogNormalBetween", {0, 0, 1, 2}, "error Standard Deviation must be > 0"},
        {"InvLogNormalLess", {0, 1, 0}, "error Value must be strictly between 0 and 1"},
        {"InvLogNormalGreater", {0, 0, 0.5}, "error Standard Deviation must be > 0"},
        {"ChiSquareLess", {-1, 0}, "error Value must be >= 0"},
        {"ChiSquareLess", {1, 0}, "error Degrees of Freedom must be > 0"},
        {"ChiSquareLess", {0, 1}, "value 0"},
        {"ChiSquareGreater", {1, -3}, "error Degrees of Freedom must be > 0"},
        {"ChiSquareBetween", {1, -2, 3}, "error Value must be >= 0"},
        {"ChiSquareBetween", {1, 2, 0}, "error Degrees of Freedom must be > 0"},
        {"InvChiSquare", {0.000001, 3}, "error Value must be strictly between 0.000002 and 0.999998"},
        {"InvChiSquare", {0.9999981, 3}, "error Value must be strictly between 0.000002 and 0.999998"},
        {"InvChiSquare", {0.5, 0}, "error Degrees of Freedom must be > 0"},
        {"InvChiSquareLess", {0.000001, 0}, "error Value must be strictly between 0.000002 and 0.999998"},
        {"InvChiSquareGreater", {1, 2}, "error Value must be strictly between 0.000002 and 0.999998"},
        {"InvChiSquareGreater", {0.5, -1}, "error Degrees of Freedom must be > 0"},
        {"FDistLess", {0, 1, 1}, "error Value must be > 0"},
        {"FDistLess", {1, 0, 1}, "error Degrees of Freedom must be > 0"},
        {"FDistGreater", {1, 1, -1}, "error Degrees of Freedom must be > 0"},
        {"FDistBetween", {1, 0, 1, 1}, "error Value must be > 0"},
        {"FDistBetween", {1, 2, 1, 0}, "error Degrees of Freedom must be > 0"},
        {"InvFDistLess", {1.5, 1, 1}, "error Value must be between 0 and 1 inclusive"},
        {"InvFDistLess", {0.5, 1, 0}, "error Degrees of Freedom must be > 0"},
        {"InvFDistGreater", {-0.1, 1, 1}, "error Value must be between 0 and 1 inclusive"},
        {"StudentTLess", {1, 0}, "error Degrees of Freedom must be > 0"},
        {"StudentTGreater", {1, -1}, "error Degrees of Freedom must be > 0"},
        {"StudentTBetween", {1, 2, 0}, "error Degrees of Freedom must be > 0"},
        {"InvStudentTLess", {2, 3}, "error Value must be between 0 and 1 inclusive"},
        {"InvStudentTGreater", {0.5, 0}, "error Degrees of Freedom must be > 0"},
        {"BinomialEq", {0.5, 0, 0}, "error Invalid Binomial Distribution"},
        {"BinomialEq", {0.5, 3, 4}, "error Invalid Binomial Distribution"},
        {"BinomialEq", {1.5, 3, 1}, "error Invalid Binomial Distribution"},
        {"BinomialEq", {0.5, 3, -1}, "error Invalid Binomial Distribution"},
        {"BinomialEq", {0.5, -3, -4}, "error Invalid Binomial Distribution"},
        {"BinomialLess", {-0.1, 3, 1}, "error Invalid Binomial Distribution"},
        {"BinomialGreater", {0.5, 10, 10}, "error Invalid Binomial Distribution"},
        {"BinomialGreater", {0.5, 10, -1}, "error Invalid Binomial Distribution"},
        {"BinomialBetween", {0.5, 10, 3, 11}, "error Invalid Binomial Distribution"},
        {"BinomialBetween", {0.5, 10, 10, 10}, "value 0.0009765625"},
        {"PoissonEq", {0, 1}, "error Invalid Poisson Distribution"},
        {"PoissonEq", {2, 1800}, "error Factorial Calculation cannot exceed 1754"},
        {"PoissonEq", {-1, 1800}, "error Invalid Poisson Distribution"},
        {"PoissonEq", {2, -1}, "error Invalid Poisson Distribution"},
        {"PoissonLess", {2, 1755}, "error Factorial Calculation cannot exceed 1754"},
        {"PoissonGreater", {2, 1755}, "error Factorial Calculation cannot exceed 1754"},
        {"PoissonBetween", {2, 1, 1755}, "error Factorial Calculation cannot exceed 1754"},
        {"PoissonBetween", {-2, 1, 3}, "error Invalid Poisson Distribution"},
        {"ExponentialLess", {0, 1}, "error Invalid Exponential Distribution"},
        {"ExponentialLess", {1, -1}, "error Invalid Exponential Distribution"},
        {"ExponentialGreater", {-1, 1}, "error Invalid Exponential Distribution"},
        {"ExponentialBetween", {1, 1, -1}, "error Invalid Exponential Distribution"},
        {"ExponentialLess", {1, 0}, "value 0"},
    });
}

// Two equal bounds give 0, once every argument is in its domain.
TEST(StatisticalDomains, EqualBoundsGiveZeroAfterTheChecks) {
    // The LogNormalBetween case at -2 shows that equal bounds are no shortcut: the logarithm is
    // still taken and fails with kind 5. The binomial and Poisson cases use neighbouring counts,
    // because a lower count given first takes only what lies strictly between the two, and nothing
    // lies between 4 and 5. Equal counts would not give 0 there: BinomialBetween(0.5, 10, 10, 10)
    // is the probability of exactly 10.
    CheckTable({
        {"NormalDistBetween", {0, 1, 2, 2}, "value 0"},
        {"LogNormalBetween", {0, 1, 2, 2}, "value 0"},
        {"LogNormalBetween", {0, 1, -2, -2}, "math 5"},
        {"ChiSquareBetween", {3, 3, 2}, "value 0"},
        {"FDistBetween", {3, 3, 2, 2}, "value 0"},
        {"StudentTBetween", {-3, -3, 2}, "value 0"},
        {"ExponentialBetween", {1, 3, 3}, "value 0"},
        {"BinomialBetween", {0.5, 10, 4, 5}, "value 0"},
        {"PoissonBetween", {2, 4, 5}, "value 0"},
    });
}

// Overflow is kind 1, the logarithm of 0 kind 4, an undefined value kind 5;
// the quantiles at probability 0 or 1 are their infinite limits.
TEST(StatisticalMathErrors, OverflowLogarithmAndLimits) {
    // An infinite result is a plain value where it is the true limit and an overflow where the
    // exact result is finite but too large. InvFDistGreater at probability 0 is INF, while at
    // 1e-300 with 1 and 1 degrees of freedom the quantile is near 4e599 and raises kind 1.
    // Likewise Gamma(INF) is INF but Gamma(172), which is 171!, overflows. Infinity is accepted as
    // the point of a distribution, giving 0 or 1, but as the degrees of freedom it is undefined
    // and gives kind 5.
    CheckTable({
        {"Gamma", {172}, "math 1"},
        {"Gamma", {4.9406564584124654e-324}, "math 1"},
        {"Gamma", {kInf}, "value INF"},
        {"InverseGamma", {-200.5}, "math 1"},
        {"InverseGamma", {1e10}, "value 0"},
        {"LnGamma", {1e308}, "math 1"},
        {"Beta", {1e-320, 1}, "math 1"},
        {"IncompleteGamma2", {200, 1}, "math 1"},
        {"NormalPDF", {0, 0, 1e-310}, "math 1"},
        {"InvLogNormalLess", {0, 1000, 0.999}, "math 1"},
        {"Hermite", {1e10, 40}, "math 1"},
        {"LogNormalLess", {0, 1, 0}, "math 4"},
        {"LogNormalLess", {0, 1, -1}, "math 5"},
        {"LogNormalGreater", {0, 1, 0}, "math 4"},
        {"LogNormalBetween", {0, 1, 1, 0}, "math 4"},
        {"LogNormalBetween", {0, 1, 0, -1}, "math 5"},  // the upper bound is taken first
        {"ChiSquareLess", {1, kInf}, "math 5"},
        {"NormalDistLess", {kInf, 1, kInf}, "math 5"},
        {"InvFDistLess", {0.5, kInf, 3}, "math 5"},
        {"PoissonEq", {kInf, 3}, "math 5"},
        {"InvStudentTLess", {1, 3}, "value INF"},
        {"InvStudentTLess", {0, 3}, "value -INF"},
        {"InvStudentTGreater", {0, 3}, "value INF"},
        {"InvFDistLess", {1, 2, 3}, "value INF"},
        {"InvFDistLess", {0, 2, 3}, "value 0"},
        {"InvFDistGreater", {0, 2, 3}, "value INF"},
        {"InvFDistGreater", {1e-300, 1, 1}, "math 1"},  // beyond the double range short of p = 0
        {"InvStudentTLess", {4.9406564584124654e-324, 1}, "math 1"},
        {"NormalDistLess", {0, 1, kInf}, "value 1"},
        {"NormalDistGreater", {0, 1, -kInf}, "value 1"},
        {"ChiSquareLess", {kInf, 3}, "value 1"},
        {"FDistGreater", {kInf, 3, 4}, "value 0"},
        {"StudentTLess", {-kInf, 3}, "value 0"},
        {"ExponentialGreater", {1, kInf}, "value 0"},
    });
}

// Negative orders and counts answer with a text, huge ones end in an overflow
// after a bounded number of steps; none runs on without end.
TEST(StatisticalDomains, NegativeAndHugeCountsEndQuickly) {
    // Infinity and 1e300 pass the integer check, so each routine has to end by itself. At 0 a
    // Hermite polynomial of odd order is exactly 0, which is why the order 1e15 + 1, still exact
    // in a double, gives a value while the even order 1e300 overflows. Huge counts are not refused
    // as such: BinomialCoeff(1e300, 1) is simply 1e300, and equal counts give 1 even when both are
    // infinite. The median of a chi-square distribution lies so close to its degrees of freedom
    // that 1e300 comes back unchanged.
    CheckTable({
        {"Hermite", {2, -3}, "error Not defined for that value"},
        {"Hermite", {0, -1}, "error Not defined for that value"},
        {"Hermite", {0.5, 1e300}, "math 1"},
        {"Hermite", {0, 1e300}, "math 1"},
        {"Hermite", {1e-300, 1e15}, "math 1"},
        {"Hermite", {0, 1e15 + 1}, "value 0"},
        {"Hermite", {-kInf, 3}, "value -INF"},
        {"Hermite", {kInf, 0}, "value 1"},
        {"Permutation", {-1, -2}, "error Invalid Permutation"},
        {"Permutation", {5, -1}, "error Invalid Permutation"},
        {"Permutation", {1e300, 1e299}, "error Permutation Overflowed"},
        {"Permutation", {kInf, 2}, "error Permutation Overflowed"},
        {"BinomialCoeff", {3, -1}, "error Invalid Binomial Coefficient"},
        {"BinomialCoeff", {1e300, 5e299}, "error Binomial Coefficient Overflowed"},
        {"BinomialCoeff", {1e300, 1}, "value 1E300"},
        {"BinomialCoeff", {kInf, 5}, "error Binomial Coefficient Overflowed"},
        {"BinomialCoeff", {kInf, kInf}, "value 1"},
        {"PoissonEq", {2, kInf}, "error Factorial Calculation cannot exceed 1754"},
        {"InvChiSquareLess", {0.5, 1e300}, "value 1E300"},
    });
}

// The refined point is the double nearest the exact quantile: the neighbouring
// doubles bracket p (allowing the 1e-16 probability error and the rounding of
// ChiSquareLess itself). The upper form does the same on the upper tail.
TEST(StatisticalRefinement, InvChiSquareLessIsTheNearestDouble) {
    for (double df : {1.0, 2.0, 3.0, 7.0, 30.0, 250.0, 5000.0}) {
        // The first and last probabilities are the two limits named in the range text of these
        // functions, and both must still give a result.
        for (double p : {0.000002, 0.001, 0.05, 0.3, 0.5, 0.8, 0.99, 0.999998}) {
            for (const char* name : {"InvChiSquareLess", "InvChiSquareGreater"}) {
                // The names differ in their last letter, r for Greater and s for Less, and this
                // picks the tail that inverts the quantile.
                const bool upper = name[std::string(name).size() - 1] == 'r';
                const test::Outcome x = CallHost(name, {p, df});
                // A failed call leaves value at 0, and the neighbours of 0 would then be tested as
                // if they were a result.
                ASSERT_TRUE(x.ok) << Describe(x);
                const char* cdf = upper ? "ChiSquareGreater" : "ChiSquareLess";
                // The arguments change places: the quantile takes the probability first, the
                // distribution takes the point first, and both end with the degrees of freedom.
                const double below = CallHost(cdf, {std::nextafter(x.value, 0.0), df}).value;
                const double above = CallHost(cdf, {std::nextafter(x.value, kInf), df}).value;
                // The factor is 2^-53, half the spacing of doubles just above 1, so the second
                // term grows with p. At p = 0.5 the slack is 1e-16 + 1.11e-16, about 2.1e-16.
                const double slack = 1e-16 + 2 * std::fabs(p) * 1.1102230246251565e-16;
                // The smaller and larger of the two are taken because the upper tail falls as the
                // point rises, so there the value at the lower neighbour is the larger one.
                EXPECT_LE(std::min(below, above) - slack, p) << name << " p " << p << " df " << df;
                EXPECT_GE(std::max(below, above) + slack, p) << name << " p " << p << " df " << df;
            }
        }
    }
}

// Typical calls and failures typed as a user would, with the engine's texts.
TEST(StatisticalThroughEngine, ExamplesFoldOrRunAndReportByName) {
    TKestroComplexEval e(stats::StatisticalHostFunctions());
    // With an engine that failed to take the table, every case below would fail for the same
    // reason, so the test stops here.
    ASSERT_FALSE(e.HasError()) << e.ErrorText();
    ASSERT_EQ(e.HostFunctionCount(), 56);
    // The positive codes follow the table: 98 plus the index of the function, so Gamma at index 1
    // gives 99, NormalLess at 11 gives 109 and PoissonEq at 47 gives 145. The same domain error
    // reached through a variable reports -23 and puts the function name at the end of the text.
    // Names are matched without regard to case. A wrong number of arguments has kind -1, and its
    // text shows the name in capitals.
    const std::pair<const char*, const char*> cases[] = {
        {"NormalDistLess(0,1,-1)", "0.158655253931457"},
        {"NormalDistLess(0,1,1.96)", "0.97500210485178"},
        {"InvNormalDistLess(0,1,0.975)", "1.95996398454005"},
        {"ZAlpha(0.025)", "1.95996398454005"},
        {"ChiSquareLess(3.84,1)", "0.949956478751295"},
        {"Gamma(5), InverseGamma(-2)", "24; 0"},
        {"Hermite(1,3), Permutation(5,2), BinomialCoeff(5,2)", "-4; 20; 10"},
        {"eq(BinomialBetween(0.5,10,3,5), BinomialEq(0.5,10,4))", "True"},
        {"BinomialGreater(0.5,10,9), 2^-10", "0.0009765625; 0.0009765625"},
        {"normaldistless(0,1,0), NORMALZ(0)", "0.5; 0.398942280401433"},
        {"NormalLess(-1)",
         "error 109 0: ValFunct-> NormalLess FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : Value must be > 0"},
        {"a=-1, NormalLess(a)",
         "error -23 0: ExecuteComand-> NON MATH EXCEPTION WAS RAISED : Value must be > 0 : NormalLess"},
        {"ChiSquareLess(3.84,1.5)",
         "error 125 0: ValFunct-> ChiSquareLess FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : "
         "Incorrect  integer for the parameter 2"},
        {"NormalZ(true)",
         "error 107 0: ValFunct-> NormalZ FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : "
         "Incorrect real type for the parameter 1"},
        {"PoissonEq(2,1800)",
         "error 145 0: ValFunct-> PoissonEq FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : "
         "Factorial Calculation cannot exceed 1754"},
        {"Gamma(172)", "error 99 1: ExceptieFunctie-> EOverflow->Floating-point operation overflowed : Gamma( 172 ) "},
        {"NormalPDF(1,2)", "error 108 -1: Invalid number of function arguments for: NORMALPDF"},
    };
    // One engine serves all the cases, so an error or a variable left by one must not change the
    // answer of the next.
    for (const auto& [text, expected] : cases) EXPECT_EQ(Eval(e, text), expected) << text;
    // With the higher count first both ends are included, so 5,3 covers 3, 4 and 5, while 3,5 in
    // the table above covers 4 alone. This call also follows several failures on the same engine
    // and must still give a number.
    const std::string bk = Eval(e, "BinomialBetween(0.5,10,5,3) - (BinomialEq(0.5,10,3)+BinomialEq(0.5,10,4)+BinomialEq(0.5,10,5))");
    // The sum of three terms may differ from the direct result by rounding, hence a bound and not
    // an exact text. If the evaluation failed, std::stod would throw on the error text and fail
    // the test.
    EXPECT_LT(std::fabs(std::stod(bk)), 1e-15) << bk;
}

// No shared mutable state: two engines in two threads give the answers one gives alone.
TEST(StatisticalThroughEngine, TwoEnginesInTwoThreads) {
    // Mixes quantile searches, incomplete functions, sums over counts and a recurrence, so that
    // many routines overlap in time. The arguments depend on x, which keeps them from being plain
    // constants. Beta accepts the negative argument -0.3, unlike LnBeta.
    const std::string text =
        "x=0.3, InvChiSquareLess(x,5), IncompleteBeta(x,2.5,3), StudentTLess(x*10,3), Beta(-x,2), "
        "LnGamma(x*1000), InvFDistGreater(x,4,9), PoissonLess(x*100,25), Hermite(x,12)";
    TKestroComplexEval alone(stats::StatisticalHostFunctions());
    // The reference is computed before any thread starts, so nothing can disturb it.
    const std::string expected = Eval(alone, text);
    // Without this stop an error text could serve as the reference, and two threads failing in the
    // same way would pass.
    ASSERT_EQ(expected.find("error"), std::string::npos) << expected;
    std::string results[2];
    // The table and the engine are built inside the thread, so their construction is exercised in
    // parallel too. Each thread writes only its own slot, which is why no lock is needed.
    auto work = [&](int slot) {
        TKestroComplexEval e(stats::StatisticalHostFunctions());
        // Repeating the call makes the two threads likely to overlap. Each pass overwrites the
        // slot, so the comparison below sees the last result.
        for (int i = 0; i < 200; ++i) results[slot] = Eval(e, text);
    };
    std::thread a(work, 0), b(work, 1);
    // Both joins must come before results is read, and before the locals that the lambda holds by
    // reference go out of scope.
    a.join();
    b.join();
    EXPECT_EQ(results[0], expected);
    EXPECT_EQ(results[1], expected);
}
