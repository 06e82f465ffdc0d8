// The engine through its public operations: parse, evaluate, read the results
// and the error state as a host would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_error.h"
#include "engine/kestro_complex_eval.h"
#include "engine/value_text.h"

using namespace numora;

namespace {

// Both modes are off by default, and the tests set them by position: currency first, then
// implicit.
struct Options {
    bool currency = false;
    bool implicit = false;
};

// Parses with every unknown name a new variable, evaluates the vector and
// returns the results joined by "; ", or "error <code> <kind>: <text>".
std::string Eval(TKestroComplexEval& e, const std::string& expr) {
    // A parse failure and an evaluation failure produce the same text format, so a table can
    // expect either without saying at which stage the error arises.
    if (!e.VerifySyntaxSemantics(expr))
        return "error " + std::to_string(e.ErrorCode()) + " " + std::to_string(e.MathExceptionKind()) + ": " +
               e.ErrorText();
    // A null result means that the evaluation failed; the reason is then in the engine's error
    // state.
    const auto* results = e.DoVectorOfMathExpressions();
    if (!results)
        return "error " + std::to_string(e.ErrorCode()) + " " + std::to_string(e.MathExceptionKind()) + ": " +
               e.ErrorText();
    std::string out;
    for (const EvalValue* v : *results) {
        if (!out.empty()) out += "; ";
        out += ValueToText(*v);
    }
    return out;
}

// Uses a new engine for each expression, so neither variables nor errors carry over between table
// rows. The modes are set before the parse, since changing the currency mode afterwards discards
// the parsed program.
std::string Eval(const std::string& expr, Options o = {}) {
    TKestroComplexEval e;
    e.SetCurrencyMode(o.currency);
    e.SetImplicitMultiplication(o.implicit);
    return Eval(e, expr);
}

struct Case {
    const char* expr;
    const char* expected;
};

void CheckTable(const std::vector<Case>& cases, Options o = {}) {
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expr, o), c.expected) << "expression: " << c.expr;
}

}  // namespace

// Subtraction and division group to the left: 10-3-2 is 5, where grouping to the right would give
// 9. Powers group to the right: 2^3^2 is 2^9 = 512 and not 64. The sign binds more loosely than
// the power, so -2^2 is -4. Several rules appear once with constants and once with variables, so
// that folding during the parse and evaluation at run time are held to the same grouping.
TEST(EngineGrammar, PrecedenceAssociativityAndSigns) {
    CheckTable({
        {"1+2*3", "7"},
        {"( 1 + 2 )", "3"},
        {"a=10, b=3, c=2, a-b-c", "10; 3; 2; 5"},
        {"a=64, b=4, a/b/2", "64; 4; 8"},
        {"2^3^2", "512"},
        {"a=2, b=3, c=2, a^b^c", "2; 3; 2; 512"},
        {"-2^2", "-4"},
        {"x=3, -x^2", "3; -9"},
        {"2^-1", "0.5"},
        {"x=2, 2^-x", "2; 0.25"},
        {"a=3, b=2, a*-b", "3; 2; -6"},
        {"x=7, --x", "7; 7"},
        {"+5", "5"},
        {"1E3, 1e3, 1e+3, 1e-3", "1000; 1000; 1000; 0.001"},
        {"1.5e3", "1500"},
        {"((((2))))*((3))", "6"},
        {"1,(2,3)", "1; 2; 3"},
        {"max(1,(7,3))", "7"},
        {"pi", "3.14159265358979"},
        {"PI*0+E", "2.71828182845905"},
        {"x=5, x+1", "5; 6"},
    });
}

// The number after the code is the exception kind, -1 where no exception was involved. Parentheses
// are checked for order as well as count: )1+2( has one of each and is still refused. In the
// message for "1 2" the space appears as an underscore.
TEST(EngineGrammar, TextPassErrors) {
    CheckTable({
        {"1 2", "error -11 -1: StergeSpatii-> UNKNOWN EXPRESSION: 1'_'"},
        {"(1)(2)", "error -22 -1: VerifySyntaxSemanticsRule-> PARANTHESES SYNTAX ERROR"},
        {"(1) (2)", "error -22 -1: StergeSpatii-> SYNTAX ERROR: ("},
        {"(1+2", "error -2 -1: VerifySyntaxSemanticsRule-> PARANTHESES SYNTAX ERROR"},
        {")1+2(", "error -2 -1: VerifySyntaxSemanticsRule-> PARANTHESES SYNTAX ERROR"},
        {"   ", "error -4 -1: VerifySyntaxSemanticsRule-> MATH EXPRESSION IS EMPTY"},
        {"", "error -4 -1: VerifySyntaxSemanticsRule-> MATH EXPRESSION IS EMPTY"},
        {"1e3x", "error -11 -1: FormatareaExponentei-> UNKNOWN EXPRESSION: 1e3x"},
        {"x{1}", "error -11 -1: StergeSpatii-> UNKNOWN EXPRESSION: x{"},
        {"1,,2", "error -34 -1: ParseForward-> SYNTAX ERROR : 1,,"},
    });
    // 1e999 is above the largest double, about 1.8e308, so the literal is refused while the text
    // is read, before any evaluation.
    EXPECT_EQ(Eval("1e999"), "error -12 -1: FormatareaExponentei-> : '1e999' is not a valid floating point value");
}

// With this mode on, the space between two operands acts as a multiplication sign: 1 2 gives 2,
// and 2 (x+1) with x=3 gives 8. The same text without the mode is an error in the previous test.
TEST(EngineGrammar, ImplicitMultiplication) {
    CheckTable({
        {"1 2", "2"},
        {"x=3, 2 x", "3; 6"},
        {"x=3, 2 (x+1)", "3; 8"},
        {"a=2, b=5, (a) (b)", "2; 5; 10"},
    }, {false, true});
}

// A wrong argument count is reported under the positive number of the function, 4 for sin, while
// errors of syntax and naming have negative codes. The message for x=y=2 shows that = groups to
// the left, which makes (x=y) the refused target. true+1 has kind 0 because folding it raised an
// exception during the parse.
TEST(EngineGrammar, CompileErrors) {
    CheckTable({
        {"3=4", "error -21 -1: EvalExpres-> PROTECTED EXPRESSION ON =: 3"},
        {"x=y=2", "error -21 -1: EvalExpres-> PROTECTED EXPRESSION ON =: (x=y)"},
        {"f()", "error -33 -1: Compile-> SYNTAX ERROR :"},
        {"1+", "error -33 -1: Compile-> SYNTAX ERROR :1+"},
        {"x=1, x(2)", "error -31 -1: ExpresieSemanticCorecta->  UNKNOWN FUNCTION: x"},
        {"2x", "error -7 -1: IsValidIdentName-> IDENTIFIER IS NOT A VALID NAME : 2x"},
        {"sin(1,2)", "error 4 -1: Invalid number of function arguments for: SIN"},
        {"directedinfinity(2)", "error 76 -1: Invalid number of function arguments for: DIRECTEDINFINITY"},
        {"true+1", "error -33 0: Compile-> SYNTAX ERROR :true+1"},
    });
}

TEST(EngineGrammar, VariablesByNameList) {
    TKestroComplexEval e;
    // The final false refuses names outside the list; the second parse below fails on z for that
    // reason.
    ASSERT_TRUE(e.VerifySyntaxSemantics("x*y+1", "x, y", false));
    EXPECT_EQ(e.VarCount(), 2);
    // VarName counts from 1, whereas the array behind Vars is indexed from 0.
    EXPECT_EQ(e.VarName(1), "x");
    *(*e.Vars())[0].Value = EvalValue::Real(2);
    *(*e.Vars())[1].Value = EvalValue::Real(5);
    EvalValue r;
    e.DoMathExpression(r);
    EXPECT_EQ(ValueToText(r), "11");

    EXPECT_FALSE(e.VerifySyntaxSemantics("x+z", "x", false));
    EXPECT_EQ(e.ErrorCode(), -32);
    EXPECT_EQ(e.ErrorText(), "ExpresieSemanticCorecta->  UNKNOWN VARIABLE: z");
    // The failed parse also dropped the program of the earlier successful one, so nothing old is
    // left to evaluate by mistake.
    EXPECT_EQ(e.ExpressionCount(), 0);
}

// The flags describe the most recent parse, and no program is run here. Sums and products with a
// constant keep an expression linear; a product of variables, a division by a variable or a
// function of one does not. An expression of constants counts as linear too.
TEST(EngineGrammar, SharingAndFoldingShapeTheProgram) {
    TKestroComplexEval e;
    ASSERT_TRUE(e.VerifySyntaxSemantics("1+2*3"));
    EXPECT_FALSE(e.DependsOnVariables());
    EXPECT_TRUE(e.IsLinear());
    ASSERT_TRUE(e.VerifySyntaxSemantics("x*x+x*x"));
    EXPECT_TRUE(e.DependsOnVariables());
    EXPECT_FALSE(e.IsLinear());
    ASSERT_TRUE(e.VerifySyntaxSemantics("2*x+3*y-1"));
    EXPECT_TRUE(e.IsLinear());
    ASSERT_TRUE(e.VerifySyntaxSemantics("x/y"));
    EXPECT_FALSE(e.IsLinear());
    ASSERT_TRUE(e.VerifySyntaxSemantics("sin(x)"));
    EXPECT_FALSE(e.IsLinear());
}

TEST(EngineExecution, OperatorsAndPowers) {
    // A plain pow returns NaN for a negative base with a fractional exponent, so the engine has to
    // treat exponents such as 1/3 as odd roots: (-8)^(1/3) is -2 and x^(2/3) is 4. An exponent of
    // 0.5 has no real result and stays an error. The prefix tells where a failure arose:
    // ExceptieExprConst and ExceptieFunctie while folding constants, ExceptieMatematica at
    // evaluation. Among the kinds, 1 is overflow, 4 division by zero and 5 an invalid operation;
    // NAN as an operand passes through without an error.
    CheckTable({
        {"(-8)^(1/3)", "-2"},
        {"x=-8, x^(1/3), power(x,1/3)", "-8; -2; -2"},
        {"x=-8, x^(2/3), x^(-1/3)", "-8; 4; -0.5"},
        {"(-8)^0.5", "error -29 5: ExceptieExprConst-> EInvalidOp->Processor encountered an undefined instruction : -8 ^ 0.5"},
        {"nan+1", "NAN"},
        {"nan^2", "NAN"},
        {"1/0", "error -26 4: ExceptieExprConst-> EZeroDivide->Attempt to divide by zero : 1 / 0"},
        {"x=0, 1/x", "error -26 4: ExceptieMatematica-> EZeroDivide->Attempt to divide by zero : 1 / 0"},
        {"x=1e300, x*x", "error -25 1: ExceptieMatematica-> EOverflow->Floating-point operation overflowed : 1E300 * 1E300"},
        {"sqrt(-4)", "error 7 5: ExceptieFunctie-> EInvalidOp->Processor encountered an undefined instruction : sqrt( -4 ) "},
        {"x=-4, sqrt(x)", "error 7 5: ExceptieMatematica-> EInvalidOp->Processor encountered an undefined instruction : sqrt( -4 ) "},
        {"b=true, b+1", "error -23 0: ExecuteComand-> NON MATH EXCEPTION WAS RAISED : Incorrect real or complex type for operator '+'"},
        {"real2curr(1)+0.5", "1.5"},
        {"0.5/real2curr(2)", "0.25"},
        {"iscurrency(real2curr(1)+0.5), isreal(0.5/real2curr(2))", "True; True"},
    });
}

// Expressions whose steps all have an inline form, with x set by the host: when
// a step fails or meets another kind, the outcome is the general one, reported at
// the step that failed, and the next evaluation with a plain x is fast again.
TEST(EngineExecution, HostVariablesOfEveryKindThroughInlineSteps) {
    // x is typed as EvalValue rather than double so that the table can hand over currency, complex
    // and boolean values as well.
    struct HostCase {
        const char* expr;
        EvalValue x;
        const char* expected;
    };
    const double nan = std::nan("");
    // Intermediate failures must not be lost: in x*x*0+1 the first product overflows, and that is
    // the error expected, not whatever the later steps would make of an infinity. A currency unit
    // has 10000 ticks, so 25000 ticks are 2.5 and x*2+1 gives 6. For the complex case, 2i squared
    // plus 1 is -3.
    const std::vector<HostCase> cases{
        {"sqrt(x)+1", EvalValue::Real(-4),
         "error 7 5: ExceptieMatematica-> EInvalidOp->Processor encountered an undefined instruction : sqrt( -4 ) "},
        {"1/x+2", EvalValue::Real(0), "error -26 4: ExceptieMatematica-> EZeroDivide->Attempt to divide by zero : 1 / 0"},
        {"x*x*0+1", EvalValue::Real(1e300),
         "error -25 1: ExceptieMatematica-> EOverflow->Floating-point operation overflowed : 1E300 * 1E300"},
        {"2*x^2-1", EvalValue::Real(1e200),
         "error -29 1: ExceptieMatematica-> EOverflow->Floating-point operation overflowed : 1E200 ^ 2"},
        {"x+1, x*2", EvalValue::Real(nan), "NAN; NAN"},
        {"x*2+1, x/4", EvalValue::CurrencyTicks(25000), "6; 0.625"},
        {"iscurrency(x*2+1)", EvalValue::CurrencyTicks(25000), "True"},
        {"x*x+1", EvalValue::Complex(0, 2), "Complex(-3, 0)"},
        {"x*2+1", EvalValue::Boolean(true),
         "error -23 0: ExecuteComand-> NON MATH EXCEPTION WAS RAISED : Incorrect real or complex type for operator '*'"},
        {"sin(x)^2+cos(x)^2, x^3-2*x^2+x-5", EvalValue::Real(2), "1; -3"},
    };
    // One parsed program is evaluated three times: with 0.5, which suits each expression, then
    // with the value under test, then with 3. The last round shows that a failure leaves nothing
    // behind in the program or the error state.
    for (const HostCase& c : cases) {
        TKestroComplexEval e;
        ASSERT_TRUE(e.VerifySyntaxSemantics(c.expr, "x", false)) << c.expr;
        // The pointer leads to the variable's own cell. It is reused for all three rounds because
        // the engine is not parsed again in between.
        EvalValue* x = (*e.Vars())[0].Value;
        *x = EvalValue::Real(0.5);
        ASSERT_NE(e.DoVectorOfMathExpressions(), nullptr) << c.expr;
        *x = c.x;
        std::string got;
        if (const auto* results = e.DoVectorOfMathExpressions()) {
            for (const EvalValue* v : *results) got += (got.empty() ? "" : "; ") + ValueToText(*v);
        } else {
            got = "error " + std::to_string(e.ErrorCode()) + " " + std::to_string(e.MathExceptionKind()) + ": " +
                  e.ErrorText();
        }
        // The code also identifies the failing step: -25 belongs to the product x*x, -29 to the
        // power x^2.
        EXPECT_EQ(got, c.expected) << c.expr;
        *x = EvalValue::Real(3);
        EXPECT_NE(e.DoVectorOfMathExpressions(), nullptr) << c.expr;
        EXPECT_EQ(e.ErrorCode(), 0) << c.expr;
    }

    TKestroComplexEval e;
    // The same inline steps are now reached through a function body called directly by the host:
    // ln(e)*2+1 is 3, and -1 lies outside the domain of ln.
    ASSERT_TRUE(e.VerifySyntaxSemantics("f(x)~ln(x)*2+1"));
    EvalValue r;
    // Functions are numbered from 0 in the order of their definitions, and the call works without
    // evaluating the parsed expressions first.
    e.DoRunTimeFunction(0, {EvalValue::Real(std::exp(1.0))}, r);
    EXPECT_EQ(ValueToText(r), "3");
    e.DoRunTimeFunction(0, {EvalValue::Real(-1)}, r);
    EXPECT_EQ(e.ErrorCode(), 9);
    EXPECT_EQ(e.ErrorText(),
              "ExceptieMatematica-> EInvalidOp->Processor encountered an undefined instruction : ln( -1 ) ");
}

TEST(EngineExecution, CurrencyModeLiterals) {
    // In this mode a literal without an exponent is read as currency, while 1.5e3 stays real.
    // Currency keeps four decimals, which is why 1/3 gives 0.3333 and 0.1+0.2 comes out as exactly
    // 0.3.
    CheckTable({
        {"1.5, iscurrency(1.5), isreal(1.5e3)", "1.5; True; True"},
        {"0.1+0.2", "0.3"},
        {"1/3", "0.3333"},
        {"x=2.5, x*x", "2.5; 6.25"},
    }, {true, false});
}

TEST(EngineExecution, DateTimeLiterals) {
    // A literal keeps its date and time kind through evaluation and is printed as one, with
    // seconds added: 10:30pm comes back as 10:30:00PM. 12.2024 has a single dot and is therefore
    // an ordinary number.
    CheckTable({
        {"12.31.2024", "12.31.2024"},
        {"12.31.2024:10:30pm", "12.31.2024:10:30:00PM"},
        {"isdatetime(10:30)", "True"},
        {"12.2024", "12.2024"},
    });
    // The colon makes the engine take this for a literal, and the refusal by the literal parser
    // then surfaces as a syntax error.
    EXPECT_EQ(Eval("12.5:30"), "error -33 -1: Compile-> SYNTAX ERROR :12.5:30");
}

TEST(EngineControl, IfBkWhileAndLogic) {
    // Bk runs its arguments in order and returns the last. In the first case the loop runs while i
    // is at most 9 and raises i before adding it, so s collects 1 to 10, which is 55. An if with a
    // false condition and no third argument gives Null and does not run the assignment in its
    // branch. A condition that is constantly true is refused during the parse with code 42, while
    // one that merely stays true at run time ends at 100000 iterations.
    CheckTable({
        {"Bk(n=10,s=0,i=0,While(Lseq(i,n-1),Bk(i=i+1,s=s+i)),s)", "55"},
        {"Bk(x=0, If(ls(x,1), x=5), x)", "5"},
        {"Bk(x=2, If(ls(x,1), x=5), x)", "2"},
        {"x=2, If(ls(x,1), x=5)", "2; Null"},
        {"if(true, 1, 2), if(false, 1)", "1; Null"},
        {"if(1, 2)", "error 40 0: ValFunct-> if FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : Incorrect boolean type"},
        {"While(ls(1,2), 1)", "error 42 0: ValFunct-> while FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : WHILE LOOP IS UNUTILITY"},
        {"Bk(i=0, While(ls(i,1), i=i))", "error -23 0: ExecuteComand-> NON MATH EXCEPTION WAS RAISED : INFINITE LOOP IN WHILE : MaxIteration=100000 : while"},
        {"x=true, and(true, x=false), x", "True; False; False"},
        {"and(true, 1)", "error 37 0: ValFunct-> and FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : Incorrect boolean type"},
        {"x=nan, if(eq(x,1),1,2)", "error -23 0: ExecuteComand-> NON MATH EXCEPTION WAS RAISED : Incorrect boolean type : if"},
    });
}

TEST(EngineControl, RunTimeFunctionsAndRecursion) {
    // A definition yields Null in the results and may stand after the call that uses it.
    // Parameters hide variables of the same name for the length of a call: with n=7, f(1) gives 2
    // and n is still 7 afterwards. Recursion without an end is stopped with code -42 instead of
    // exhausting the stack of the process. Parameters must be distinct names, so both f(2)~x and
    // g(x,x)~x are refused.
    CheckTable({
        {"f(x)~x^2, f(3)", "Null; 9"},
        {"f(3), f(x)~x^2", "9; Null"},
        {"Fact(n)~if(eq(n,0),1,n*Fact(n-1)), Fact(5), Fact(10)", "Null; 120; 3628800"},
        {"fib(n)~if(ls(n,2),n,fib(n-1)+fib(n-2)), fib(15)", "Null; 610"},
        {"n=7, f(n)~n+1, f(1), n", "7; Null; 2; 7"},
        // The body shares "x*3" with an expression before the call, which keeps its value.
        {"x=2, f(x)~x*3+1, x*3, f(5)", "2; Null; 6; 16"},
        {"f(x,y)~x*y, f(3,4)", "Null; 12"},
        {"f(x)~x^2, f(1,2)", "error 98 -1: Invalid number of function arguments for: F"},
        {"f(2)~x", "error -40 -1: EvalExpres-> INVALID ARGUMENT NAME FOR : f(2) : 2"},
        {"g(x,x)~x", "error -41 -1: EvalExpres-> INVALID ARGUMENT SYNTAX FOR : g((x,x)) : x"},
        {"sin(x)~x", "error -21 -1: EvalExpres-> PROTECTED EXPRESSION ON ~: sin(x)"},
        {"f(x)~x, f(y)~y", "error -37 -1: EvalExpres-> THIS FUNCTION WAS DEFINED ON ~ : f(y)"},
        {"f(3)", "error -38 -1: VerifySyntaxSemanticsRule-> FUNCTION WAS NOT IMPLIMENTED : f"},
        // A left side of "~" whose count differs from earlier calls is the definition's error.
        {"f(1,2), f(x)~x^2", "error -39 -1: EvalExpres-> INVALID ARGUMENTS COUNT  FOR : f(x)"},
        {"f(x)~x, f(1,2)~x", "error -37 -1: EvalExpres-> THIS FUNCTION WAS DEFINED ON ~ : f((1,2))"},
        {"g(n)~g(n+1), g(1)", "error -42 0: ExecuteComand-> NON MATH EXCEPTION WAS RAISED : FUNCTION STACK IS OVERFLOW : g"},
    });
}

TEST(EngineInterface, UserFunctionTextAndDoRunTimeFunction) {
    TKestroComplexEval e;
    ASSERT_TRUE(e.VerifySyntaxSemantics("f(x)~x^2+1, g(a,b)~a-b"));
    ASSERT_EQ(e.UserFunctionCount(), 2);
    // The text is rebuilt from the parsed form, which puts the power in parentheses. An index past
    // the last function gives an empty text.
    EXPECT_EQ(e.UserFunctionText(0), "f(x)~(x^2)+1");
    EXPECT_EQ(e.UserFunctionText(1), "g(a,b)~a-b");
    EXPECT_EQ(e.UserFunctionText(2), "");
    EvalValue r;
    e.DoRunTimeFunction(0, {EvalValue::Real(3)}, r);
    EXPECT_FALSE(e.HasError());
    EXPECT_EQ(ValueToText(r), "10");
    e.DoRunTimeFunction(1, {EvalValue::Real(3), EvalValue::Real(5)}, r);
    EXPECT_EQ(ValueToText(r), "-2");
    // g takes two arguments; with one value the call is refused before anything is evaluated.
    e.DoRunTimeFunction(1, {EvalValue::Real(3)}, r);
    EXPECT_EQ(e.ErrorCode(), -17);
    EXPECT_EQ(e.ErrorText(), "DoRunTimeFunction-> VARIABLE COUNT IS DIFFERENT FOR VALUE COUNT");
    // User functions follow the built-in entries in the help, the first at 105, and their names
    // are shown in capitals.
    EXPECT_EQ(e.HelpText(105), "RUNTIME FUNCTION 'F' WITH 1 PARAMETERS IS DEFINED BY USER");
}

TEST(EngineInterface, EvaluationEntryPointsAndEvents) {
    TKestroComplexEval e;
    int parseErrors = 0, executeErrors = 0;
    // The handlers are counted separately to show that an evaluation without a program goes to
    // OnExecuteError, although the missing step is the parse.
    e.OnParseError = [&](TKestroComplexEval&) { ++parseErrors; };
    e.OnExecuteError = [&](TKestroComplexEval&) { ++executeErrors; };
    EvalValue r;
    e.DoMathExpression(r);
    EXPECT_EQ(e.ErrorCode(), -1);
    EXPECT_EQ(e.ErrorText(), "DoMathExpression-> NO MATH EXPRESSION WAS PARSED");
    EXPECT_EQ(executeErrors, 1);
    EXPECT_EQ(parseErrors, 0);

    ASSERT_TRUE(e.VerifySyntaxSemantics("1,2"));
    EXPECT_EQ(e.ExpressionCount(), 2);
    // DoMathExpression handles a single expression. A list has to be read with
    // DoVectorOfMathExpressions, which then works on the same program.
    e.DoMathExpression(r);
    EXPECT_EQ(e.ErrorCode(), -18);
    EXPECT_EQ(e.ErrorText(), "DoMathExpression-> THERE IS A VECTOR OF MATH EXPRESSIONS");
    const auto* v = e.DoVectorOfMathExpressions();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(ValueToText(*(*v)[1]), "2");

    // A failed parse discards the program parsed before it, so the evaluation that follows finds
    // nothing and reports -1 instead of repeating the old results.
    EXPECT_FALSE(e.VerifySyntaxSemantics("(1"));
    EXPECT_EQ(parseErrors, 1);
    EXPECT_EQ(e.ExpressionCount(), 0);
    EXPECT_EQ(e.DoVectorOfMathExpressions(), nullptr);
    EXPECT_EQ(e.ErrorCode(), -1);

    // The parse succeeds because x is a variable and x/0 is not folded; the division fails when it
    // is evaluated.
    ASSERT_TRUE(e.VerifySyntaxSemantics("x=1, x/0"));
    EXPECT_EQ(e.DoVectorOfMathExpressions(), nullptr);
    EXPECT_EQ(e.ErrorCode(), -26);
    // A failed evaluation leaves the program intact.
    EXPECT_EQ(e.ExpressionCount(), 2);

    ASSERT_TRUE(e.VerifySyntaxSemantics("1"));
    // Changing the currency mode after the parse invalidates the program, as the way literals were
    // read depends on it. The expression must be parsed again before the next evaluation.
    e.SetCurrencyMode(true);
    e.DoMathExpression(r);
    EXPECT_EQ(e.ErrorCode(), -1);
}

TEST(EngineInterface, SecondParseForgetsFirstVariables) {
    TKestroComplexEval e;
    ASSERT_TRUE(e.VerifySyntaxSemantics("a=1", "a", false));
    // Each parse starts from its own variable list. With an empty list and new names refused, a
    // from the first parse is unknown here.
    EXPECT_FALSE(e.VerifySyntaxSemantics("a+1", "", false));
    EXPECT_EQ(e.ErrorCode(), -32);
}

TEST(EngineInterface, RandomIsNeverShared) {
    TKestroComplexEval e;
    e.SetRandomSeed(12345);
    // Both calls have the same text, so treating them as one shared step would make the two
    // results equal. The fixed seed keeps the comparison from failing by chance in some runs.
    ASSERT_TRUE(e.VerifySyntaxSemantics("random(1000000), random(1000000)"));
    const auto* v = e.DoVectorOfMathExpressions();
    ASSERT_NE(v, nullptr);
    const std::string first = ValueToText(*(*v)[0]);
    EXPECT_NE(first, ValueToText(*(*v)[1]));
    TKestroComplexEval other;
    other.SetRandomSeed(12345);
    ASSERT_TRUE(other.VerifySyntaxSemantics("random(1000000)"));
    EvalValue r;
    other.DoMathExpression(r);
    // The first draw depends on the seed alone: an engine with one call gives the same number as
    // the first of two.
    EXPECT_EQ(ValueToText(r), first);
}

TEST(EngineIdentifiers, IsValidIdentNameAndDeclarations) {
    TKestroComplexEval e;
    // Surrounding spaces are ignored, and names are compared without regard to case, so Sin is
    // refused as the reserved sin and later Q as the existing variable q.
    EXPECT_TRUE(e.IsValidIdentName(" X1 "));
    EXPECT_FALSE(e.IsValidIdentName("1x"));
    EXPECT_EQ(e.ErrorCode(), -7);
    EXPECT_FALSE(e.IsValidIdentName("Sin"));
    EXPECT_EQ(e.ErrorCode(), -8);
    EXPECT_EQ(e.ErrorText(), "IsValidIdentName-> IDENTIFIER CANNOT BE A RESERVED NAME: sin");
    EXPECT_FALSE(e.IsValidIdentName(""));
    EXPECT_EQ(e.ErrorText(), "IsValidIdentName-> IDENTIFIER NAME CANNOT BE EMPTY");
    // The longest accepted name has 255 characters; one more gives code -6.
    EXPECT_TRUE(e.IsValidIdentName(std::string(255, 'a')));
    EXPECT_FALSE(e.IsValidIdentName(std::string(256, 'a')));
    EXPECT_EQ(e.ErrorCode(), -6);

    ASSERT_TRUE(e.VerifySyntaxSemantics("q+1", "q", false));
    EXPECT_FALSE(e.IsValidIdentName("Q"));
    EXPECT_EQ(e.ErrorCode(), -9);
    // With q as the one variable the accepted indexes are 1 and 2, which is one more than the
    // current count, so 3 is out of range.
    e.PuneNumeVar(3, "a");
    EXPECT_TRUE(e.HasError());
    EXPECT_EQ(e.ErrorText(), "PuneNumeVar-> VARIABLE INDEX MUST BE BETWEEN 1 AND 2");
    EXPECT_EQ(e.ErrorCode(), -9);
}

TEST(EngineIdentifiers, ProtectionOptions) {
    TKestroComplexEval e;
    // With this option on, x is refused as the target of an assignment, while x1 from the same
    // list is accepted.
    e.SetProtectVariables(true);
    EXPECT_FALSE(e.VerifySyntaxSemantics("x=1", "x, x1", false));
    EXPECT_EQ(e.ErrorCode(), -21);
    EXPECT_TRUE(e.VerifySyntaxSemantics("x1=1", "x, x1", false));

    EvalValue hostCell = EvalValue::Real(4);
    // A record holds the name, a pointer to the host's cell and a protection flag. k reads the
    // host's 4 and cannot be assigned; m has no cell of the host and is assigned by the
    // expression, so m is 8 and m+1 is 9.
    TUserVarArray vars{{"k", &hostCell, 1}, {"m", nullptr, 0}};
    // The engine is declared after hostCell and is therefore destroyed first. It works through the
    // host's pointer, so the cell must stay alive as long as the expression is used.
    TKestroComplexEval h;
    ASSERT_TRUE(h.VerifySyntaxSemantics("m=k*2, m+1", vars, false));
    const auto* v = h.DoVectorOfMathExpressions();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(ValueToText(*(*v)[1]), "9");
    EXPECT_FALSE(h.VerifySyntaxSemantics("k=1", vars, false));
    EXPECT_EQ(h.ErrorCode(), -21);
    // The host's cell is written through an unprotected record.
    TUserVarArray writable{{"k", &hostCell, 0}};
    ASSERT_TRUE(h.VerifySyntaxSemantics("k=7", writable, false));
    ASSERT_NE(h.DoVectorOfMathExpressions(), nullptr);
    EXPECT_EQ(ValueToText(hostCell), "7");
}

namespace {
// Builds a table record for a callable. CallKind is set together with Bound, and argCount is
// passed on unchanged, including its special values: 0 for a constant, -1 for a function without
// arguments that must run at each use, and kVariableArgCount for any number.
TUserFuncRec Host(const std::string& name, int argCount, BoundRoutine routine) {
    TUserFuncRec f;
    f.Name = name;
    f.CallKind = 1;
    f.Bound = std::move(routine);
    f.ArgCount = argCount;
    return f;
}
}  // namespace

TEST(EngineHostFunctions, FoldingVolatilityAndErrors) {
    // The callables capture these counters by reference. They are declared before the table and
    // the engine and so outlive both.
    int betaCalls = 0, tickCalls = 0;
    TUserFuncArray table{
        Host("Beta", 2, [&](EvalValue* const* a, int, EvalValue& r) { ++betaCalls; r = EvalValue::Real(a[0]->real + 10 * a[1]->real); }),
        Host("Answer", 0, [](EvalValue* const*, int, EvalValue& r) { r = EvalValue::Real(42); }),
        Host("Tick", -1, [&](EvalValue* const*, int, EvalValue& r) { r = EvalValue::Real(++tickCalls); }),
        Host("Total", kVariableArgCount, [](EvalValue* const* a, int n, EvalValue& r) {
            double s = 0; for (int i = 0; i < n; ++i) s += a[i]->real; r = EvalValue::Real(s); }),
        Host("Fail", 1, [](EvalValue* const*, int, EvalValue&) {
            throw EvalError("Value is NAN (Not A Number) for the parameter 1"); }),
    };
    TKestroComplexEval e(table);
    ASSERT_FALSE(e.HasError());
    EXPECT_EQ(e.HostFunctionCount(), 5);
    EXPECT_EQ(e.HostFunctionName(-1), "INCORRECT FUNCTION INDEX");

    EXPECT_EQ(Eval(e, "Beta(1,2)"), "21");
    // One call covers both the parse and the evaluation: with constant arguments the result is
    // computed once.
    EXPECT_EQ(betaCalls, 1);
    ASSERT_TRUE(e.VerifySyntaxSemantics("x=1, Beta(x,2)"));
    e.DoVectorOfMathExpressions();
    e.DoVectorOfMathExpressions();
    // With a variable argument the parse makes no call and each of the two evaluations makes one,
    // which brings the count from 1 to 3.
    EXPECT_EQ(betaCalls, 3);
    EXPECT_EQ(Eval(e, "Answer+1"), "43");
    ASSERT_TRUE(e.VerifySyntaxSemantics("Tick, Tick"));
    EXPECT_FALSE(e.IsLinear());
    const auto* v = e.DoVectorOfMathExpressions();
    ASSERT_NE(v, nullptr);
    // Two mentions of Tick must lead to two calls. If they were shared as a common step, both
    // entries would hold the same count.
    EXPECT_NE(ValueToText(*(*v)[0]), ValueToText(*(*v)[1]));
    EXPECT_EQ(Eval(e, "Total(1,2,3)"), "6");
    // Even a function with a variable number of arguments needs at least one. Host functions are
    // numbered from 98 in table order, so Total, the fourth, reports 101.
    EXPECT_EQ(Eval(e, "Total"), "error 101 -1: Invalid number of function arguments for: TOTAL");
    // The exception thrown by the callable becomes an error of the engine. With a variable it
    // arises at evaluation and gets the general code -23; with the constant below it arises while
    // folding and gets the number of the function, 102.
    EXPECT_EQ(Eval(e, "x=1, Fail(x)"),
              "error -23 0: ExecuteComand-> NON MATH EXCEPTION WAS RAISED : Value is NAN (Not A Number) for the parameter 1 : Fail");
    EXPECT_EQ(Eval(e, "Fail(1)"),
              "error 102 0: ValFunct-> Fail FUNCTION ARGUMENTS ESCAPE DEFINITION DOMIAN : Value is NAN (Not A Number) for the parameter 1");
    // The help index is 105 plus the position in the table, so the five entries fill 105 to 109
    // and 110 is out of range. The wording reveals the argument count: 0 reads as a constant, -1
    // as a function with 0 parameters.
    EXPECT_EQ(e.HelpText(105), "FUNCTION 'BETA' WITH 2 PARAMETERS IS DEFINED BY USER");
    EXPECT_EQ(e.HelpText(106), "CONSTANT 'ANSWER' IS DEFINED BY USER");
    EXPECT_EQ(e.HelpText(107), "FUNCTION 'TICK' WITH 0 PARAMETERS IS DEFINED BY USER");
    EXPECT_EQ(e.HelpText(108), "FUNCTION 'TOTAL' WITH A VARIABLE NUMBER OF PARAMETERS IS DEFINED BY USER");
    EXPECT_EQ(e.HelpText(110), "INDEX MUST BE BETWEEN  0 AND 109");
    EXPECT_EQ(e.HelpCount(), 109);
}

TEST(EngineHostFunctions, CreateRefusesBadTables) {
    // A refused table does not throw. The constructor leaves the reason in the error state and
    // registers none of the functions, so a host has to check HasError after construction.
    TKestroComplexEval reserved({Host("sin", 1, [](EvalValue* const*, int, EvalValue&) {})});
    EXPECT_TRUE(reserved.HasError());
    EXPECT_EQ(reserved.ErrorCode(), -8);
    EXPECT_EQ(reserved.HostFunctionCount(), 0);

    // The record has a name but nothing to call, which is refused by name when the engine is
    // created.
    TUserFuncRec missing;
    missing.Name = "nothing";
    TKestroComplexEval nil({missing});
    EXPECT_EQ(nil.ErrorCode(), -20);
    EXPECT_EQ(nil.ErrorText(), "Create-> FUNCTION ADDRESS CANNOT BE NIL : nothing");
}

TEST(EngineRobustness, HostileTextEndsInAnErrorCode) {
    // The texts aim at different limits: 100000 open parentheses for the length, 3000 balanced
    // ones for the nesting depth, bytes outside ASCII for the character tests, and a function
    // defined by itself for recursion.
    const std::vector<std::string> texts{
        std::string(100000, '('),
        std::string(3000, '(') + "1" + std::string(3000, ')'),
        std::string("\x01\x02\xff\xfe"),
        "é+1",
        "((((",
        ",,,,",
        "~~",
        "=",
        "f(x)~f(x)",
        "1..2",
        ":",
        "-",
        "()",
        "sin()",
        "a(b(c(d(e1))))",
    };
    for (const std::string& t : texts) {
        TKestroComplexEval e;
        // A text may be accepted or refused. If accepted, its evaluation has to return, with a
        // result or an error; if refused, a code and a message must both be set.
        if (e.VerifySyntaxSemantics(t)) {
            e.DoVectorOfMathExpressions();
        } else {
            // The output is cut to 40 characters because some of the texts are very long.
            EXPECT_NE(e.ErrorCode(), 0) << t.substr(0, 40);
            EXPECT_FALSE(e.ErrorText().empty()) << t.substr(0, 40);
        }
    }
}

// Found by fuzzing: towers of powers and long sums of them give derivative texts
// many times longer than the expression, which took over a second under the
// sanitizers while parentheses were removed by rescanning.
TEST(EngineRobustness, DerivativesOfTowersOfPowers) {
    const std::string texts[] = {
        "mi^i^i^infii^m^finii^i^i^infinit^nfii^m^finii^i^i^mmi^i^i^infii^m^finii^i^i^infinit^nfii^m^finii^i^i^"
        "infinit^i^infinityi^infinityinfinit^i^infinityi^infinity",
        "mmmmmmmmm^0^mindeSt9exceptionter^0^minmmmm^0^mindeSt9exceptionter^0^mindeSt9excemmmmmmmmmm^0^mindeSt"
        "2exceptiontemmmm^0^mindeSt9exceptionter^0^mindeSt9excemmmmmmmmmm^0^minn_deSt9exceptionter^0^mindeSt9"
        "excemmmr^80^mdeSt9excemmmmmmmmmm^0^mindeSt2exceptiontemmmm^0^mindeSt9exceptionter^0^mindeSt9excemmmm"
        "mmmmmm^0^minn_deSt9exceptionter^0^mindeSt9excemmmr^80^mindeSt9exce+m-no++m-o-no+m+m-o+m-o+m-kI-o+m-n"
        "o+m-o+m-kI-o+m-no+mkI-o+m-no+m+m--no+mnm+m-o+m-m-kI-o+m-no+m+m-o+o+mnm+m-o+m-m-+m-o+m-o+m-kI-o+m-no+"
        "+m-o-no+m+m-o+m-o+m-kI-o+m-no+mnm+m-o+m-m-kI-o+m-no+m+m-o+m-o+m-kI-o+m-no+mkI-o+m-no+m+m--no+mnm+m-o"
        "+m-m-kI-o+m-no+m+m-o+m-o+m-kI-o+m-o+m-kI-o+m-no+mnm+m-o+kmo-m+-I+m-kI-o+m-no+mkI-o+m-no+m+m--no+mnm+"
        "m-o+m-m-kImmmn",
        "mmmmmmmmm^0^mindeSt9exceptionter^0^minmmmm^0^mindeSt9exceptionter^0^mindeSt9excemmmmmmmmmm^0^mindeSt"
        "2exceptiontemmmm^0^exceptionter^0^minmmmm^0^mindeSt9exceptionter^0^mindeSt9excemmmmmmmmmm^0^mindeSt2"
        "exceptiontemmmm^0^minndeSt2exceptiontemmmm^0^mindeSt9exceptionter^0^mindeSt9excemmmmmmmmmm^0^minn_de"
        "St9exceptionter^0^mindeSt9excemmmr^80^mdeSt9excemmmmmmmmmm^deSt9exceptionter^0^mindeSt9excemmmmmmmmm"
        "m^0^minn_deSt9exceptionter^0^mindeSt9excemmmr^80^mdeSt9excemmmmmmmmmm^0^mindeSt2exceptiontemmmm^0^mi"
        "ndeSt9exceptionter^0^mindeSt9excemmmmmmmmmm^0^minn_deSt9exceptionter^0^mindeSt9mindeSt9exceptionter^"
        "0^mindeSt9excemmmmmmmmmm^0^minn_deSt9exceptionter^0^mindeSt9excemmmr^80^mdeSt9excemmmmmmmmmm^0^minde"
        "St2exceptiontemmmm^0^mindeSt9exceptionter^0^mindeSt9excemmmmmmmmmm^0^minn_deSt9exceptionter^0^mindeS"
        "t9excemmmr^80^mindeSt9excemmmn",
    };
    for (const std::string& text : texts) {
        TKestroComplexEval e;
        // The mode is set before the parse, since setting it later would discard the program and
        // its derivative.
        e.SetCurrencyMode(true);
        ASSERT_TRUE(e.VerifySyntaxSemanticsAndDerivation(text, "x, y", true, "x")) << e.ErrorText();
        std::string derivative, mathematica;
        e.GetDerivative(false, derivative);
        e.GetDerivative(true, mathematica);
        EXPECT_EQ(e.ErrorCode(), 0);
        // The length shows that a real derivative was built. A dropped one would be the three
        // characters of nan and pass the other checks.
        EXPECT_GT(derivative.size(), 5 * text.size());
        // The exported text is too long to compare in full, so matching counts of brackets stand
        // in as a test that no call was left open.
        EXPECT_EQ(std::count(mathematica.begin(), mathematica.end(), '['),
                  std::count(mathematica.begin(), mathematica.end(), ']'));
    }
}

// A derivative longer than 65536 characters is dropped: the tower of 120 powers
// is just under that, the one of 130 over it, and a tower of 2000 has to finish
// (its derivative grows with the square of the height).
TEST(EngineRobustness, OverlongDerivativesAreDropped) {
    // Returns height copies of x joined by ^, so a height of 3 gives x^x^x.
    const auto tower = [](int height) {
        std::string t = "x";
        for (int i = 1; i < height; ++i) t += "^x";
        return t;
    };
    const struct {
        int height;
        bool kept;
    } cases[] = {{120, true}, {130, false}, {2000, false}};
    for (const auto& c : cases) {
        TKestroComplexEval e;
        ASSERT_TRUE(e.VerifySyntaxSemanticsAndDerivation(tower(c.height), "", true, "x")) << e.ErrorText();
        std::string derivative;
        e.GetDerivative(false, derivative);
        // Dropping a derivative is not an error: the text becomes nan and the code stays 0, so a
        // caller has to look at the text to notice it.
        EXPECT_EQ(e.ErrorCode(), 0);
        EXPECT_LE(derivative.size(), 65536u);
        EXPECT_EQ(derivative != "nan", c.kept) << c.height;
    }
    // A list keeps the derivatives that fit, as long as the list itself fits.
    const auto derive = [](const std::string& expr) {
        TKestroComplexEval e;
        // EXPECT is used here because the ASSERT macros return without a value, which a lambda
        // returning a string does not allow.
        EXPECT_TRUE(e.VerifySyntaxSemanticsAndDerivation(expr, "", true, "x"));
        std::string derivative;
        e.GetDerivative(false, derivative);
        return derivative;
    };
    // The limit is applied to each entry first, so the tower alone turns into nan and 2*x
    // survives.
    EXPECT_EQ(derive("x^2," + tower(130)), "2*x,nan");
    const std::string fits = derive("x^2," + tower(120));
    EXPECT_EQ(fits.substr(0, 4), "2*x,");
    EXPECT_GT(fits.size(), 50000u);
    // Each tower fits by itself with about 50000 characters or more, but two of them exceed 65536
    // together, and then the whole list is replaced by a single nan.
    EXPECT_EQ(derive(tower(120) + "," + tower(120)), "nan");
}

// Shapes whose derivative texts were rebuilt at every record (quadratic or worse
// before derivatives were joined in normal form): deep negations and long sums of
// negated terms, each with its exact derivative in both notations.
TEST(EngineRobustness, LongDerivativeShapesComeOutExactly) {
    const auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // The derivative of -cos(x) is sin(x), so each term adds one +sin(x) to the expected text.
    // Sums group to the left: two terms give sin(x)+sin(x), and a third gives
    // (sin(x)+sin(x))+sin(x). That is why the first joining adds no parentheses and each later one
    // wraps what came before.
    std::string sum = "-cos(x)", sumDerivative = "sin(x)", sumMathematica = "Sin[x]";
    for (int i = 1; i < 400; ++i) {
        sum += "-cos(x)";
        sumDerivative = (i == 1 ? sumDerivative : "(" + sumDerivative + ")") + "+sin(x)";
        sumMathematica = (i == 1 ? sumMathematica : "(" + sumMathematica + ")") + "+Sin[x]";
    }
    // An even number of negations cancels completely, so 300 leave the plain derivative, while 301
    // leave exactly one minus in front of the parenthesised product.
    const struct {
        std::string expr, derivative, mathematica;
    } cases[] = {
        {repeat("-(", 300) + "x^x" + repeat(")", 300), "(x^x)*(1+ln(x))", "(x^x)*(1+Log[x])"},
        {repeat("-(", 301) + "x^x" + repeat(")", 301), "-((x^x)*(1+ln(x)))", "-((x^x)*(1+Log[x]))"},
        {sum, sumDerivative, sumMathematica},
    };
    for (const auto& c : cases) {
        TKestroComplexEval e;
        ASSERT_TRUE(e.VerifySyntaxSemanticsAndDerivation(c.expr, "", true, "x")) << e.ErrorText();
        std::string derivative, mathematica;
        e.GetDerivative(false, derivative);
        e.GetDerivative(true, mathematica);
        EXPECT_EQ(derivative, c.derivative);
        EXPECT_EQ(mathematica, c.mathematica);
    }
}

// Each function calls the next with n+1, and the remainder sends the last one back to f0, so the
// ring has no end. Spreading the calls over 40 functions keeps the depth of each one low while the
// total depth grows, which a limit per function alone would notice late.
TEST(EngineRobustness, DeepMutualRecursionStopsWithAnError) {
    TKestroComplexEval e;
    std::string text;
    const int functions = 40;
    for (int i = 0; i < functions; ++i)
        text += "f" + std::to_string(i) + "(n)~f" + std::to_string((i + 1) % functions) + "(n+1),";
    text += "f0(0)";
    // The parse accepts calls of functions that are defined further on in the text, so the failure
    // has to come from the evaluation.
    ASSERT_TRUE(e.VerifySyntaxSemantics(text)) << e.ErrorText();
    EXPECT_EQ(e.DoVectorOfMathExpressions(), nullptr);
    // Either limit may be reached first, so both codes are accepted. -42 is the overflow of a
    // function's stack.
    EXPECT_TRUE(e.ErrorCode() == -35 || e.ErrorCode() == -42) << e.ErrorCode();
}

TEST(EngineConcurrency, TwoEnginesInTwoThreads) {
    // Each thread has its own engine and its own output string, so the engines share nothing the
    // test provides. Any state shared inside the engine could show up as a wrong factorial. Fact
    // is defined anew in each round, which works because a parse starts without the earlier
    // definitions.
    auto work = [](int seed, std::string* out) {
        TKestroComplexEval e;
        for (int i = 0; i < 300; ++i) {
            const std::string expr = "Fact(n)~if(eq(n,0),1,n*Fact(n-1)), Fact(" + std::to_string(seed) + ")";
            *out = Eval(e, expr);
        }
    };
    std::string a, b;
    std::thread t1(work, 5, &a), t2(work, 6, &b);
    // The strings are written by the threads and may be read only after both joins. The expected
    // values are 5! = 120 and 6! = 720, so a mix-up between the threads would be visible.
    t1.join();
    t2.join();
    EXPECT_EQ(a, "Null; 120");
    EXPECT_EQ(b, "Null; 720");
}
