// Derivative texts built during the parse, their constructors, and the export
// in Mathematica notation.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/derivative/derivative_text.h"
#include "engine/derivative/mathematica.h"
#include "engine/kestro_complex_eval.h"

using namespace numora;

namespace {

// Failures come back as text starting with "error", so a case that does not parse shows its code
// and message in the comparison. Names in expr that were not declared become variables, because
// the list is empty and the third argument is true.
std::string Derive(const std::string& expr, const std::string& var = "x", bool mathematica = false) {
    TKestroComplexEval e;
    if (!e.VerifySyntaxSemanticsAndDerivation(expr, "", true, var))
        return "error " + std::to_string(e.ErrorCode()) + ": " + e.ErrorText();
    std::string text;
    e.GetDerivative(mathematica, text);
    if (e.HasError()) return "error " + std::to_string(e.ErrorCode()) + ": " + e.ErrorText();
    return text;
}

struct Case {
    const char* expr;
    const char* expected;
};

}  // namespace

TEST(DerivativeText, RulesOnWholeExpressions) {
    // The text "nan" stands for a derivative that cannot be given. It takes over a whole sum, as
    // in x+abs(x), but in a list it stays with its own entry, so x, abs(x) gives 1,nan. A
    // condition of if is copied unchanged while both branches are derived, and a call of a user
    // function is left as f(2*x)' instead of being expanded.
    const std::vector<Case> cases{
        {"x^2", "2*x"},
        {"sin(x)", "cos(x)"},
        {"x", "1"},
        {"y", "0"},
        {"5", "0"},
        {"x*x", "2*x"},
        {"x/x", "0"},
        {"abs(x)", "nan"},
        {"abs(y)", "0"},
        {"x+abs(x)", "nan"},
        {"bk(y=3, x^3)", "3*(x^2)"},
        {"x^2, sin(x)", "2*x,cos(x)"},
        {"x, abs(x)", "1,nan"},
        {"if(gr(x,0),x^2,0)", "if(gr(x,0),2*x,0)"},
        {"if(true,x,abs(x))", "if(true,1,nan)"},
        {"-x", "-1"},
        {"2^x", "(2^x)*ln(2)"},
        {"x^x", "(x^x)*(1+ln(x))"},
        {"sqrt(x)", "1/(2*sqrt(x))"},
        {"log10(x)", "1/(x*ln(10))"},
        {"eq(x,1)", "eq(1,0)"},
        {"eq(nan,1)", "eq(nan,0)"},
        {"f(x)~x^2, f(2*x)", "f(x)~x^2,f(2*x)'"},
        {"random(x)", "0"},
        {"while(ls(x,1),x=x+1)", "nan"},
        {"complex(1,2)", "nan"},
        {"pi*x+e", "pi"},
        {"x*nan", "nan"},
        {"1.5e10*x", "1.5e10"},
    };
    for (const Case& c : cases) EXPECT_EQ(Derive(c.expr), c.expected) << c.expr;
    // The derivative variable is matched without regard to case, whichever side has the capital
    // letter.
    EXPECT_EQ(Derive("x^2", "X"), "2*x");
    EXPECT_EQ(Derive("abs(X)", "x"), "nan");
}

TEST(DerivativeText, GetDerivativeErrorsGoToOnParseError) {
    TKestroComplexEval e;
    int parseErrors = 0;
    // The handler counts calls, which shows that a refused GetDerivative is reported as a parse
    // error although no parse is running.
    e.OnParseError = [&](TKestroComplexEval&) { ++parseErrors; };
    std::string text;
    e.GetDerivative(false, text);
    EXPECT_EQ(e.ErrorCode(), -1);
    EXPECT_EQ(e.ErrorText(), "GetDerivative-> NO MATH EXPRESSION WAS PARSED");
    ASSERT_TRUE(e.VerifySyntaxSemantics("x^2"));
    e.GetDerivative(false, text);
    EXPECT_EQ(e.ErrorCode(), -15);
    EXPECT_EQ(e.ErrorText(), "GetDerivative-> YOU MUST USE VerifySyntaxSemanticsAndDerivation METHOD");
    ASSERT_TRUE(e.VerifySyntaxSemanticsAndDerivation("x^2", "x", false, "x"));
    // Switching this option off after a successful derivation discards the stored derivative,
    // hence code -16 here and not -15, which means that no derivation was requested.
    e.SetOriginalMathExpressionString(false);
    e.GetDerivative(false, text);
    EXPECT_EQ(e.ErrorCode(), -16);
    EXPECT_EQ(e.ErrorText(), "GetDerivative-> DERIVATIVE EXPRESSION WAS ERASED");
    // One call for each of the three refusals above; the two successful parses between them add
    // nothing.
    EXPECT_EQ(parseErrors, 3);

    EXPECT_FALSE(e.VerifySyntaxSemanticsAndDerivation("x^2", "", true, "sin"));
    EXPECT_EQ(e.ErrorCode(), -3);
    EXPECT_EQ(e.ErrorText(),
              "VerifySyntaxSemanticsRule-> INVALID DERIVATIVE VARIABLE NAME;IsValidIdentName-> IDENTIFIER CANNOT BE A "
              "RESERVED NAME: sin");
}

TEST(DerivativeText, NormalisedExpressionTextWhenOriginalIsNotKept) {
    TKestroComplexEval e;
    e.SetOriginalMathExpressionString(false);
    // The rebuilt text is lower case and without spaces. The parentheses around the lone x go, and
    // the product gains a pair as an operand of the sum.
    ASSERT_TRUE(e.VerifySyntaxSemantics("2*(x)+ SIN(x)"));
    EXPECT_EQ(e.MathExpressionString(), "(2*x)+sin(x)");
}

TEST(DerivativeText, Constructors) {
    // Integer folding stops where the result leaves the 32-bit signed range: 65536 * 65536 is
    // 4294967296 and stays a product, while 6 * 7 becomes 42. The sum 2147483647 + 1 further down
    // is kept for the same reason.
    EXPECT_EQ(RawText(TextMul("65536", "65536")), "(65536)*(65536)");
    EXPECT_EQ(RawText(TextMul("6", "7")), "42");
    EXPECT_EQ(RawText(TextMul("-a", "-b")), "(a)*(b)");
    EXPECT_EQ(RawText(TextMul("x", "x")), "(x)^(2)");
    // Indeterminate forms are kept as written. Folding this one to 0 would hide that its value is
    // undefined, and the same holds for 0/0, 0^0 and infinity - infinity below.
    EXPECT_EQ(RawText(TextMul("0", "infinity")), "(0)*(infinity)");
    EXPECT_EQ(RawText(TextMul("", "x")), "");
    EXPECT_EQ(RawText(TextDiv("-x", "x")), "-1");
    // Cancelling needs the whole operand to match. A test of the last character alone would
    // wrongly reduce ax / x to a.
    EXPECT_EQ(RawText(TextDiv("ax", "x")), "(ax)/(x)");
    EXPECT_EQ(RawText(TextDiv("7", "2")), "(7)/(2)");
    EXPECT_EQ(RawText(TextDiv("8", "2")), "4");
    EXPECT_EQ(RawText(TextDiv("0", "0")), "(0/0)");
    EXPECT_EQ(RawText(TextAdd("2147483647", "1")), "(2147483647)+(1)");
    EXPECT_EQ(RawText(TextAdd("x", "x")), "(2)*(x)");
    EXPECT_EQ(RawText(TextSub("0", "x")), "-(x)");
    EXPECT_EQ(RawText(TextSub("infinity", "infinity")), "(infinity)-(infinity)");
    EXPECT_EQ(RawText(TextPow("0", "0")), "(0^0)");
    EXPECT_EQ(RawText(TextPow("x", "1")), "x");
    EXPECT_EQ(RawText(TextLn("0")), "-infinity");
    EXPECT_EQ(RawText(TextLn("exp(1)")), "1");
    EXPECT_EQ(RawText(TextSqrt("1")), "1");
    EXPECT_EQ(NormalizeDerivativeText("-(-x)"), "x");
    // The inner minus belongs to a alone, so the two signs cannot cancel as they do in -(-x):
    // dropping both would give a+b instead of a-b.
    EXPECT_EQ(NormalizeDerivativeText("-(-a+b)"), "-(-a+b)");
    EXPECT_EQ(NormalizeDerivativeText("+(-a+b)"), "-a+b");
    EXPECT_EQ(NormalizeDerivativeText("((a+b))"), "a+b");
    EXPECT_TRUE(IsIntegerLiteral("-12"));
    EXPECT_FALSE(IsIntegerLiteral("-"));
    EXPECT_FALSE(IsIntegerLiteral("1.0"));
}

// Constructors join texts already in normal form without reading them again.
// Whatever they produce must be what normalising the text as written gives, must
// stay put when normalised again, and must carry the facts a fresh reading finds.
TEST(DerivativeText, JoinedTextsAgreeWithTheFullNormalisation) {
    // The fixed seed makes a failure repeatable within one build. Across compilers the texts may
    // differ, because the order in which the operands of + call pick is unspecified.
    std::mt19937 random(20261215);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* atoms[] = {"x", "y", "2", "0", "1", "-1", "1e5", "2.5e-3", "infinity", "-infinity",
                           "sin(x)", "f(x)'", "-x", "+x", "(-x)", "-(-x)", "(x+1)", "ln(x)", "(-x+y)*z",
                           "(-x)*y", "(+x)^y", "(-(-x+y))*2", "-(-x+y)", "-(+x*y)", "(-(x))/y", "-(-(-x+y)*z)"};
    // Builds a random expression text. It is a std::function because the lambda calls itself, and
    // depth bounds the recursion: with at most two calls per level, depth 4 yields no more than 16
    // atoms. Some branches join operands without parentheses, so signs and operators meet in
    // shapes that need regrouping.
    std::function<std::string(int)> text = [&](int depth) -> std::string {
        if (depth == 0 || pick(4) == 0) return atoms[pick(std::size(atoms))];
        switch (pick(7)) {
            case 0: return "(" + text(depth - 1) + ")" + "+-*/^"[pick(5)] + "(" + text(depth - 1) + ")";
            case 1: return text(depth - 1) + "+-*/^"[pick(5)] + text(depth - 1);
            case 2: return std::string(pick(2) ? "-(" : "+(") + text(depth - 1) + ")";
            case 3: return "(" + text(depth - 1) + ")*" + text(depth - 1);
            case 4: return "cos(" + text(depth - 1) + "," + text(depth - 1) + ")";
            case 5: return "-" + text(depth - 1);
            default: return "((" + text(depth - 1) + "))";
        }
    };
    // All entries share one signature so that one can be drawn by index; the single-operand ones
    // ignore b. The last entry feeds the result of one constructor straight into another.
    const std::function<DerivText(const DerivText&, const DerivText&)> constructors[] = {
        TextAdd, TextSub, TextMul, TextDiv, TextPow,
        [](const DerivText& a, const DerivText&) { return TextSqrt(a); },
        [](const DerivText& a, const DerivText&) { return TextLn(a); },
        [](const DerivText& a, const DerivText&) { return TextMul("-1", a); },
        [](const DerivText& a, const DerivText& b) { return TextSub("0", TextAdd(a, b)); },
    };
    std::vector<DerivText> pool;
    // Odd entries wrap the generated text directly and even ones go through NormalForm, so
    // operands of both kinds meet.
    for (int i = 0; i < 300; ++i) pool.push_back(i % 2 ? DerivText(text(4)) : NormalForm(text(4)));
    int joined = 0;
    for (int step = 0; step < 20000; ++step) {
        const DerivText& a = pool[pick(static_cast<int>(pool.size()))];
        // Every third operand is a short text, so that the awkward shapes meet long ones.
        const DerivText fresh = pick(2) ? NormalForm(atoms[pick(std::size(atoms))]) : DerivText(text(1));
        const DerivText& b = pick(3) ? pool[pick(static_cast<int>(pool.size()))] : fresh;
        const DerivText r = constructors[pick(std::size(constructors))](a, b);
        const std::string written = RawText(r);
        // A result marked normal must equal the full normalisation of its written form. One that
        // is not marked must still hold exactly the written text.
        if (r.normal) {
            ++joined;
            ASSERT_EQ(NormalizeDerivativeText(written), r.text) << "written as " << written;
            ASSERT_EQ(NormalizeDerivativeText(r.text), r.text);
            const DerivText again = NormalForm(r.text);
            ASSERT_TRUE(again.normal) << r.text;
            EXPECT_EQ(again.infinity, r.infinity) << r.text;
            EXPECT_EQ(again.keptInParens, r.keptInParens) << r.text;
            EXPECT_EQ(again.singleTerm, r.singleTerm) << r.text;
        } else {
            ASSERT_EQ(written, r.text);
        }
        // Results are fed back as later operands, which builds deeper joins. The size limit stops
        // texts from growing with each round, and empty ones stay out because an empty operand
        // makes an empty result. Replacing an entry is fine at this point since a and b, which may
        // refer into the pool, are no longer used.
        if (!r.empty() && r.text.size() < 1000) pool[pick(static_cast<int>(pool.size()))] = r;
    }
    EXPECT_GT(joined, 10000);  // the fast path is the common one
}

// Every derivative the engine can read back must evaluate to the true derivative.
TEST(DerivativeText, ReparsedDerivativesMatchCentralDifferences) {
    const std::vector<std::string> expressions{
        "x^3-2*x^2+x-5", "sin(x)*exp(-x^2)", "((x+1)*(x-1))/(x*x+1)", "ln(x*x+1)-cos(2*x)", "sqrt(x)",
        "x^x",           "2^x",              "tan(x)/x",              "arcsin(x/2)",         "arccos(x/3)",
        "arctan(x)",     "sinh(x)*cosh(x)",  "tanh(x)",               "log10(x)+log2(x)",    "lnxp1(x)",
        "sec(x)+csc(x)", "cot(x)",           "arcsinh(x)",            "arccosh(x+1)",        "arctanh(x/2)",
        "sech(x)",       "coth(x)",          "csch(x)",               "arccot(x)",           "arccoth(x+2)",
        "arcsec(x+1)",   "arccsc(x+1)",      "arccsch(x)",            "arcsech(x/2)",        "logn(2,x)",
        "logn(x+1,3)",   "arctan2(x,2)",     "arctan(x,2)",           "power(x,2.5)",        "sqr(x)*x^(1/3)",
        "exp(x)/x^2",    "1/(1+x^2)",        "bk(y=3,x^2)",           "x^-2",                "-x^2+x",
    };
    // The points lie inside the domains of all the expressions: sqrt and ln need x above 0, and
    // arctanh(x/2) and arcsech(x/2) need x below 2.
    const std::vector<double> points{0.3, 0.7, 1.3};
    for (const std::string& expr : expressions) {
        TKestroComplexEval e;
        ASSERT_TRUE(e.VerifySyntaxSemanticsAndDerivation(expr, "x", true, "x")) << expr << ": " << e.ErrorText();
        std::string derivative;
        e.GetDerivative(false, derivative);
        ASSERT_FALSE(e.HasError()) << expr;
        // One engine evaluates the expression and the other its derivative text. Both list x
        // first, so its cell is at index 0 even when the expression introduces y.
        TKestroComplexEval f, d;
        ASSERT_TRUE(f.VerifySyntaxSemantics(expr, "x", true)) << expr;
        ASSERT_TRUE(d.VerifySyntaxSemantics(derivative, "x", true)) << expr << " -> " << derivative << ": " << d.ErrorText();
        for (double x : points) {
            const auto at = [&](TKestroComplexEval& engine, double v) {
                *(*engine.Vars())[0].Value = EvalValue::Real(v);
                EvalValue r;
                engine.DoMathExpression(r);
                // DoMathExpression refuses a list of expressions, so the fallback evaluates the
                // list and takes its last entry. If that is not real either, NAN makes the
                // comparison below fail.
                if (!engine.HasError() && r.IsReal()) return r.real;
                const auto* all = engine.DoVectorOfMathExpressions();
                return all && (*all)[all->size() - 1]->IsReal() ? (*all)[all->size() - 1]->real : NAN;
            };
            // The error of a central difference shrinks with h squared, about 1e-10 here, and
            // rounding adds about 1e-11 for values near 1. Both lie well under the tolerance of
            // 1e-6.
            const double h = 1e-5;
            const double numeric = (at(f, x + h) - at(f, x - h)) / (2 * h);
            const double symbolic = at(d, x);
            // The tolerance is relative for slopes above 1 and absolute below, so a slope near 0
            // does not demand an impossible precision.
            EXPECT_NEAR(symbolic, numeric, 1e-6 * std::max(1.0, std::fabs(numeric)))
                << expr << " -> " << derivative << " at " << x;
        }
    }
}

TEST(Mathematica, ExportForms) {
    // The writer works on text alone, so the context has to tell it which names are user functions
    // and which variable a trailing ' refers to: f(2*x)' becomes D[f[2*x],x].
    MathematicaContext context;
    context.derivativeVariable = "x";
    context.runTimeFunctions = {"f"};
    // Some forms change more than the name: arctan2(y,x) swaps its arguments, mean(a,b,c) becomes
    // a sum times 1/3 with the count worked out from the arguments, and 1.5e10 needs the *^
    // notation. Parentheses around mean appear where it is a factor.
    const std::vector<Case> cases{
        {"2*cos(x)", "2*Cos[x]"},
        {"(sec(x)*tan(x))", "Sec[x]*Tan[x]"},
        {"exp(1)", "Exp[1]"},
        {"arctan2(y,x)", "ArcTan[x,y]"},
        {"2*mean(a,b,c)", "2*(1/3*Plus[a,b,c])"},
        {"mean(a,b,c)", "1/3*Plus[a,b,c]"},
        {"log10(x)", "Log[10,x]"},
        {"f(x)~x^2", "f[x_]:=x^2"},
        {"f(2*x)'", "D[f[2*x],x]"},
        {"pi*e", "Pi*E"},
        {"nan", "Indeterminate"},
        {"2e", "2"},
        {"x*1.5e10", "x*1.5*^10"},
        {"random(6)", "Random[Integer,{0,6-1}]"},
        {"random(x)", "Random[]"},
        {"zero+inf", "(1.0*^-13)+Infinity"},
        {"sqr(lnxp1(x))", "Power[Log[1+x],2]"},
        {"complexfrompolar(r,t)", "Times[r,Exp[Complex[0,1]*t]]"},
    };
    for (const Case& c : cases) EXPECT_EQ(WriteMathematica(c.expr, context), c.expected) << c.expr;
    // The braces of a list depend on this count, which the caller supplies. The next check but one
    // gets the same form through the engine.
    context.expressionCount = 2;
    EXPECT_EQ(WriteMathematica("2*x,cos(x)", context), "{2*x,Cos[x]}");
    EXPECT_EQ(Derive("x^2, sin(x)", "x", true), "{2*x,Cos[x]}");
}
