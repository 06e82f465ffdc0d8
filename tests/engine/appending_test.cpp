// Appending definitions to a compiled list: the engine must read afterwards
// exactly as if the whole text had been compiled at once, and must refuse
// (empty, no event) whatever it cannot extend that way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kestro_complex_eval.h"
#include "engine/value_text.h"

using namespace numora;

namespace {

// Everything a host reads back from a compiled list, with `input` (the first
// variable) set to `x` before the run.
std::vector<std::string> Reads(TKestroComplexEval& e, double x) {
    std::vector<std::string> out;
    const std::vector<TRecord3>* vars = e.Vars();
    if (vars == nullptr) return {"no program"};
    *(*vars)[0].Value = EvalValue::Real(x);
    const std::vector<EvalValue*>* results = e.DoVectorOfMathExpressions();
    if (results == nullptr) return {"error " + e.ErrorText()};
    for (const EvalValue* v : *results) out.push_back("result " + ValueToText(*v));
    for (const TRecord3& v : *e.Vars()) {
        out.push_back("var " + v.Name + " " + std::to_string(v.Protected) + " " + ValueToText(*v.Value));
    }
    out.push_back("count " + std::to_string(e.ExpressionCount()) + " " + std::to_string(e.VarCount()));
    out.push_back("text " + e.MathExpressionString());
    out.push_back(std::string("depends ") + (e.DependsOnVariables() ? "yes" : "no"));
    return out;
}

struct AppendCase {
    const char* base;
    const char* baseNames;
    std::vector<std::pair<const char*, const char*>> appended;  // text, new names
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.base << " + " << c.appended.front().first; }

class Appending : public ::testing::TestWithParam<AppendCase> {};

TEST_P(Appending, ReadsAsTheWholeTextCompiledAtOnce) {
    const AppendCase& c = GetParam();
    TKestroComplexEval appended, whole;
    ASSERT_TRUE(appended.VerifySyntaxSemantics(c.base, c.baseNames, false)) << appended.ErrorText();
    std::string text = c.base, names = c.baseNames;
    for (const auto& [more, moreNames] : c.appended) {
        ASSERT_TRUE(appended.AppendExpressions(more, moreNames)) << more;
        text += std::string(",") + more;
        names += std::string(",") + moreNames;
        ASSERT_TRUE(whole.VerifySyntaxSemantics(text, names, false)) << whole.ErrorText();
        // Twice with different inputs: the procedures run again from the inputs, and
        // the sequences turned into machine code after many runs agree as well.
        for (const double x : {2.0, -0.75}) EXPECT_EQ(Reads(appended, x), Reads(whole, x)) << text;
    }
    for (int run = 0; run < 2 * static_cast<int>(TKestroComplexEval::kNativeCodeThreshold); ++run) {
        Reads(appended, run * 0.5);
        Reads(whole, run * 0.5);
    }
    EXPECT_EQ(Reads(appended, 3.25), Reads(whole, 3.25));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Appending,
    ::testing::Values(
        // The first variable is an input no definition assigns.
        AppendCase{"a=x*2,b=a*3+1", "x,a,b", {{"c=b^2+sin(a)", "c"}, {"d=c/b-a", "d"}}},
        // A sub-expression the whole text shares between definitions.
        AppendCase{"a=x+1,b=(x+1)*2", "x,a,b", {{"c=(x+1)*2+b", "c"}}},
        AppendCase{"a=x", "x,a", {{"c=1.5e3*a-2E-2", "c"}, {"d=complex(a,1)*2", "d"}, {"g=abs(d)^3", "g"}}},
        // Two definitions at once, and a later name used by the second.
        AppendCase{"a=x", "x,a", {{"c=a+1, d=c*c", "c,d"}}},
        // An input with no assignment among the appended names.
        AppendCase{"a=x", "x,a", {{"c=a+y", "c,y"}}},
        // Constant texts: folded where the whole text folds them.
        AppendCase{"a=2*3", "x,a", {{"b=4*5", "b"}, {"c=a+b", "c"}}}));

// A freed engine takes a whole list, compiled in pieces of a thousand
// definitions: the same as the first form's parse, including the commas
// inside calls that must not cut it.
TEST(AppendingLongList, InPiecesReadsAsCompiledWhole) {
    std::string text = "a0=x", names = "x,a0";
    for (int i = 1; i < 2600; ++i) {
        const std::string n = "a" + std::to_string(i);
        const std::string p = "a" + std::to_string(i / 2), q = "a" + std::to_string(i - 1);
        text += "," + n + (i % 7 == 0 ? "=max(" + p + "," + q + ")/3" : "=(" + p + "*0.5+" + q + "/3)");
        names += "," + n;
    }
    TKestroComplexEval pieces, whole;
    int events = 0;
    pieces.OnParseError = [&](TKestroComplexEval&) { ++events; };
    ASSERT_TRUE(pieces.AppendExpressions(text, names));
    ASSERT_TRUE(whole.VerifySyntaxSemantics(text, names, false));
    EXPECT_EQ(Reads(pieces, 1.5), Reads(whole, 1.5));
    EXPECT_EQ(Reads(pieces, -4), Reads(whole, -4));
    ASSERT_TRUE(pieces.AppendExpressions("b=a2599+a0", "b"));
    ASSERT_TRUE(whole.VerifySyntaxSemantics(text + ",b=a2599+a0", names + ",b", false));
    EXPECT_EQ(Reads(pieces, 2), Reads(whole, 2));
    // A failing piece late in the list: refused silently, as a whole.
    pieces.Free();
    EXPECT_FALSE(pieces.AppendExpressions(text + ",c=", names + ",c"));
    EXPECT_EQ(pieces.Vars(), nullptr);
    EXPECT_EQ(events, 0);
}

// What the engine cannot extend as if compiled at once: refused, the program
// freed, the error state set and no event fired.
struct RefusedCase {
    const char* name;
    const char* base;  // "" for a derivative parse of "x*2"
    const char* appended;
    const char* newNames;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class AppendRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(AppendRefused, LeavesNoProgramAndFiresNothing) {
    const RefusedCase& c = GetParam();
    TKestroComplexEval e;
    int events = 0;
    e.OnParseError = [&](TKestroComplexEval&) { ++events; };
    e.OnExecuteError = [&](TKestroComplexEval&) { ++events; };
    if (*c.base == '\0') {
        ASSERT_TRUE(e.VerifySyntaxSemanticsAndDerivation("x*2", "x", false, "x"));
    } else {
        ASSERT_TRUE(e.VerifySyntaxSemantics(c.base, "x,a", true)) << e.ErrorText();
    }
    EXPECT_FALSE(e.AppendExpressions(c.appended, c.newNames));
    EXPECT_EQ(e.Vars(), nullptr);
    EXPECT_EQ(e.ExpressionCount(), 0);
    EXPECT_TRUE(e.HasError());
    EXPECT_EQ(events, 0);
    // Compiling the whole text again still works.
    EXPECT_TRUE(e.VerifySyntaxSemantics("a=x*2", "x,a", false));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, AppendRefused,
    ::testing::Values(RefusedCase{"SyntaxError", "a=x*2", "b=a+", "b"},
                      RefusedCase{"UnknownName", "a=x*2", "b=zz*2", "b"},
                      RefusedCase{"ExistingName", "a=x*2", "a=3", "a"},
                      RefusedCase{"BranchInTheNewText", "a=x*2", "b=if(a,1,2)", "b"},
                      RefusedCase{"FunctionInTheNewText", "a=x*2", "g(t)~t*2,b=g(a)", "b"},
                      RefusedCase{"FunctionInTheProgram", "f(t)~t*2,a=f(x)", "b=a", "b"},
                      RefusedCase{"BranchInTheProgram", "a=if(x,1,2)", "b=a", "b"},
                      RefusedCase{"DerivativeProgram", "", "b=x", "b"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(AppendRefusedWithoutProgram, AfterAFailedParse) {
    TKestroComplexEval e;
    EXPECT_FALSE(e.VerifySyntaxSemantics("1+", "", false));
    EXPECT_FALSE(e.AppendExpressions("a=1", "a"));
    EXPECT_EQ(e.Vars(), nullptr);
}

}  // namespace
