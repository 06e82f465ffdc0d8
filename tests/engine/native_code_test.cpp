// Machine code for real-valued sequences against the interpreter: the same
// result bits, error codes, texts and kinds for every argument, code made only
// after enough runs and dropped with the program, and the switch that turns it
// off. With NUMORA_NO_JIT set (the suite's interpreter-only run) the same checks
// hold with no code made at all.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/kestro_complex_eval.h"
#include "fuzz/native_differential.h"

namespace numora {
namespace {

using differential::Compare;
using differential::Describe;
using differential::ExpressionGenerator;
using differential::Subject;
using differential::Tally;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Arguments where the code must give up and the interpreter decide: signed
// zeros, NaN, infinities, overflow, underflow, poles, negative bases; and some
// whose square rounded through extended precision is not the double square,
// one for each of several binades of the square.
const std::vector<double> kSpecial{0.0, -0.0, 1.0, -1.0, 2.0, 3.0, -8.0, 0.5, 1e300, -1e300, 1e-310,
                                   -4.9e-324, kNaN, kInf, -kInf, 1e154, 3.0000000000000004, 710.0, -745.5,
                                   1.64334633070394, -1.56388874610999, 0.62783417044375733, 1.2297929630972206,
                                   -3.6542410961885876, 1.1494375585126044e-100, 7.9322243996214213e+150};

bool CodeWanted() { return TKestroComplexEval().UseNativeCode(); }

struct Case {
    const char* text;
    bool compiles;  // whether machine code is made for it (for an if: its branches)
};

TEST(NativeCode, CasesAgreeWithTheInterpreterOnEveryArgument) {
    const Case cases[] = {
        {"sin(x)*exp(-x^2)+3*x-1", true},
        {"((x+1)*(x-1))/(x*x+1)", true},
        {"sqrt(abs(x))+ln(x*x+1)-cos(2*x)", true},
        // The extended-precision square and cube; the general power; a quotient exponent.
        {"x^3-2*x^2+x-5", true},
        {"x^y+y^x", true},
        {"x^(1/3)+power(y,2/3)+x^(-1/3)", true},
        {"power(x,2)-x^2", true},
        {"x/y, y/x, x-y", true},
        {"eq(x,y), ls(x,y), greq(x,y)", true},
        {"max(x,y,1)+min(x,-y)+sum(x,y,2)+mean(x,y)", true},
        {"arctan(x,y)+arctan2(x,y)+logn(x,y)+mod(x,y)+div(x,y)", true},
        {"tan(x)+cot(y)+sec(x)+arcsin(y)+arccosh(x)+sign(y)+floor(x)+frac(y)", true},
        // A Boolean used as a number fails in the interpreter: no code for it.
        {"ls(x,y)+1", false},
        {"if(ls(x,y),x^2,sqrt(y))", true},
        {"f(x,y)~x*y-sin(y)", true},
        {"x=y+1, x*2", false},
        {"complex(x,y)*2", false},
    };
    const bool wanted = CodeWanted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Subject native(c.text, true);
        Subject interpreted(c.text, false);
        ASSERT_TRUE(native.parsed());
        for (std::uint32_t i = 0; i < TKestroComplexEval::kNativeCodeThreshold; ++i) {
            native.Evaluate(0.5, 1.5);
            interpreted.Evaluate(0.5, 1.5);
        }
        EXPECT_EQ(native.engine().NativeCodeCount() > 0, wanted && c.compiles);
        for (const double x : kSpecial) {
            for (const double y : kSpecial) {
                const auto a = native.Evaluate(x, y);
                const auto b = interpreted.Evaluate(x, y);
                ASSERT_TRUE(a == b) << "x=" << x << " y=" << y << "\nnative:      " << Describe(a)
                                    << "\ninterpreter: " << Describe(b);
            }
        }
    }
}

TEST(NativeCode, FailureAfterCodeIsMadeIsTheInterpretersReport) {
    Subject s("x/y", true);
    for (std::uint32_t i = 0; i <= TKestroComplexEval::kNativeCodeThreshold; ++i) s.Evaluate(1.0, 2.0);
    const auto outcome = s.Evaluate(1.0, 0.0);
    EXPECT_EQ(outcome.code, -26);
    EXPECT_EQ(outcome.kind, 4);
    EXPECT_EQ(outcome.text, "ExceptieMatematica-> EZeroDivide->Attempt to divide by zero : 1 / 0");
    // And the next ordinary argument runs as code again.
    EXPECT_EQ(s.Evaluate(1.0, 4.0).values.at(0).real, 0.25);
}

TEST(NativeCode, RandomExpressionsAgreeBitForBit) {
    ExpressionGenerator gen(27);
    Tally tally;
    int texts = 0;
    while (tally.evaluations < 300000) {
        Compare(gen.Text(), gen, 400, tally);
        ++texts;
    }
    EXPECT_EQ(tally.differences, 0u) << tally.firstDifference;
    // Most random texts are real-valued throughout and get code.
    if (CodeWanted()) EXPECT_GT(tally.nativeTexts, static_cast<std::uint64_t>(texts / 3));
    else EXPECT_EQ(tally.nativeTexts, 0u);
}

TEST(NativeCode, PowersAgreeInEveryBinade) {
    Tally tally;
    differential::ComparePowers(200000, 3, tally);
    EXPECT_EQ(tally.differences, 0u) << tally.firstDifference;
}

TEST(NativeCode, TwoEnginesOnTwoThreads) {
    Tally tallies[2];
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&tallies, t] {
            ExpressionGenerator gen(100 + t);
            while (tallies[t].evaluations < 40000) Compare(gen.Text(), gen, 200, tallies[t]);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const Tally& tally : tallies) EXPECT_EQ(tally.differences, 0u) << tally.firstDifference;
}

TEST(NativeCode, MadeAfterEnoughRunsAndDroppedWithTheProgram) {
    TKestroComplexEval e;
    ASSERT_TRUE(e.VerifySyntaxSemantics("x^3-2*x^2+x-5", "x", false));
    EvalValue r;
    for (std::uint32_t i = 1; i < TKestroComplexEval::kNativeCodeThreshold; ++i) e.DoMathExpression(r);
    EXPECT_EQ(e.NativeCodeCount(), 0);
    e.DoMathExpression(r);
    EXPECT_EQ(e.NativeCodeCount(), e.UseNativeCode() ? 1 : 0);
    ASSERT_TRUE(e.VerifySyntaxSemantics("x+1", "x", false));
    EXPECT_EQ(e.NativeCodeCount(), 0);
}

TEST(NativeCode, SwitchedOffByThePropertyAndTheEnvironment) {
    TKestroComplexEval e;
    e.SetUseNativeCode(false);
    ASSERT_TRUE(e.VerifySyntaxSemantics("x*x+1", "x", false));
    *(*e.Vars())[0].Value = EvalValue::Real(3.0);
    EvalValue r;
    for (int i = 0; i < 1000; ++i) e.DoMathExpression(r);
    EXPECT_EQ(e.NativeCodeCount(), 0);
    EXPECT_EQ(r.real, 10.0);

    const char* before = std::getenv("NUMORA_NO_JIT");
    const std::string saved = before ? before : "";
    setenv("NUMORA_NO_JIT", "1", 1);
    EXPECT_FALSE(TKestroComplexEval().UseNativeCode());
    if (before) setenv("NUMORA_NO_JIT", saved.c_str(), 1);
    else unsetenv("NUMORA_NO_JIT");
}

}  // namespace
}  // namespace numora
