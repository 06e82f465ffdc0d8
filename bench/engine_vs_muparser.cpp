// The engine and muparser on the same expressions, with x stepped over the same values.
// Each benchmark reports nanoseconds per evaluation; compare the Engine/...,
// Muparser/... and Native/... (the same expressions as C++) rows of one run
// (bench/README.md).

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/kestro_complex_eval.h"
#include "engine/value_text.h"

namespace {

// The benchmark argument is an index into this list and into kNative, so both must keep the same
// order. A new expression also needs a native function and a wider DenseRange at the
// registrations.
const std::vector<std::string> kExpressions{
    "sin(x)*exp(-x^2)+3*x-1",
    "((x+1)*(x-1))/(x*x+1)",
    "sqrt(abs(x))+ln(x*x+1)-cos(2*x)",
    "x^3-2*x^2+x-5",
};

constexpr int kSteps = 1000;
// Maps 0 to -2, 500 to 0 and 999 to 1.996. The end point 2 is not reached, because the callers
// wrap the index at kSteps.
double StepValue(int i) { return -2.0 + 4.0 * i / kSteps; }

// Times evaluation alone: the expression is compiled once before the loop, and an iteration only
// stores x, evaluates and adds the result.
void Engine_Eval(benchmark::State& state) {
    numora::TKestroComplexEval e;
    if (!e.VerifySyntaxSemantics(kExpressions[state.range(0)], "x", false)) state.SkipWithError("parse failed");
    // x is the only name passed to the parse, so it is variable 0. The pointer is taken after the
    // parse and kept, so nothing in the loop may compile again; writing through it sets the x of
    // the next evaluation.
    numora::EvalValue* x = (*e.Vars())[0].Value;
    numora::EvalValue r;
    double sum = 0;
    int i = 0;
    for (auto _ : state) {
        *x = numora::EvalValue::Real(StepValue(i));
        // Wraps by comparison, which costs less in the timed loop than a division: after 999 the
        // index returns to 0.
        if (++i == kSteps) i = 0;
        e.DoMathExpression(r);
        sum += r.real;
    }
    // Using the sum keeps the compiler from dropping the additions, and with them the work being
    // timed.
    benchmark::DoNotOptimize(sum);
    state.SetLabel(kExpressions[state.range(0)]);
}

// The same expressions compiled as C++ (x^2 and x^3 as double products).
[[gnu::noinline]] double Native0(double x) { return std::sin(x) * std::exp(-(x * x)) + 3 * x - 1; }
[[gnu::noinline]] double Native1(double x) { return ((x + 1) * (x - 1)) / (x * x + 1); }
[[gnu::noinline]] double Native2(double x) { return std::sqrt(std::fabs(x)) + std::log(x * x + 1) - std::cos(2 * x); }
[[gnu::noinline]] double Native3(double x) { return x * x * x - 2 * (x * x) + x - 5; }
[[gnu::noinline]] double NativeFunction(double x) { return std::sin(x) * std::sin(x) + std::cos(x) * std::cos(x); }
// Entry i must compute the same formula as kExpressions[i], since Native_Eval labels its row with
// that text.
double (*const kNative[])(double) = {Native0, Native1, Native2, Native3};

// Hiding the pointer's value from the optimizer keeps the call indirect. Otherwise the compiler
// could see which function is meant and specialise the loop for it.
void TimeNative(benchmark::State& state, double (*f)(double)) {
    benchmark::DoNotOptimize(f);
    double sum = 0;
    int i = 0;
    for (auto _ : state) {
        const double x = StepValue(i);
        if (++i == kSteps) i = 0;
        sum += f(x);
    }
    benchmark::DoNotOptimize(sum);
}

void Native_Eval(benchmark::State& state) {
    TimeNative(state, kNative[state.range(0)]);
    state.SetLabel(kExpressions[state.range(0)]);
}

void Native_RunTimeFunction(benchmark::State& state) { TimeNative(state, NativeFunction); }

// muparser keeps the address of x, so assigning x is enough to change the next Eval. It parses on
// the first Eval after SetExpr, so that one parse falls inside the timed loop and is spread over
// its iterations.
void Muparser_Eval(benchmark::State& state) {
    mu::Parser p;
    double x = 0;
    p.DefineVar("x", &x);
    p.SetExpr(kExpressions[state.range(0)]);
    double sum = 0;
    int i = 0;
    for (auto _ : state) {
        x = StepValue(i);
        if (++i == kSteps) i = 0;
        sum += p.Eval();
    }
    benchmark::DoNotOptimize(sum);
    state.SetLabel(kExpressions[state.range(0)]);
}

// A run-time function called by the host, as the function table does.
void Engine_RunTimeFunction(benchmark::State& state) {
    // The text defines one function of one parameter. It is therefore called by index 0 with an
    // argument array of size 1, which is allocated once and refilled on each iteration.
    numora::TKestroComplexEval e;
    if (!e.VerifySyntaxSemantics("f(x)~sin(x)^2+cos(x)^2")) state.SkipWithError("parse failed");
    numora::TUserValuesArray args(1);
    numora::EvalValue r;
    double sum = 0;
    int i = 0;
    for (auto _ : state) {
        args[0] = numora::EvalValue::Real(StepValue(i));
        if (++i == kSteps) i = 0;
        e.DoRunTimeFunction(0, args, r);
        sum += r.real;
    }
    benchmark::DoNotOptimize(sum);
}

// The body of the function is evaluated as a plain expression with x bound to a host variable, so
// this row contains no passing of an argument array.
void Muparser_RunTimeFunction(benchmark::State& state) {
    mu::Parser p;
    double x = 0;
    p.DefineVar("x", &x);
    p.SetExpr("sin(x)^2+cos(x)^2");
    double sum = 0;
    int i = 0;
    for (auto _ : state) {
        x = StepValue(i);
        if (++i == kSteps) i = 0;
        sum += p.Eval();
    }
    benchmark::DoNotOptimize(sum);
}

// One engine is reused for all iterations, so its construction is not timed; Muparser_Compile
// builds a new parser each time. The evaluation after the parse is part of the measured time in
// both.
void Engine_Compile(benchmark::State& state) {
    numora::TKestroComplexEval e;
    numora::EvalValue r;
    for (auto _ : state) {
        e.VerifySyntaxSemantics(kExpressions[state.range(0)], "x", false);
        e.DoMathExpression(r);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(kExpressions[state.range(0)]);
}

void Muparser_Compile(benchmark::State& state) {
    double x = 0.5;
    for (auto _ : state) {
        mu::Parser p;
        p.DefineVar("x", &x);
        p.SetExpr(kExpressions[state.range(0)]);
        // Eval has to be inside the loop even for a compile benchmark: muparser delays the parse
        // until the first evaluation, so SetExpr alone would leave most of the work out.
        benchmark::DoNotOptimize(p.Eval());
    }
    state.SetLabel(kExpressions[state.range(0)]);
}

// A function table: 100000 rows, each evaluated and turned into text.
constexpr int kRows = 100000;

// One iteration is the whole table, so the reported time is for 100000 rows. x runs from -5 in
// steps of 0.0001 up to 4.9999, and the summed text lengths keep the conversions from being
// optimized away.
void Engine_FunctionTable(benchmark::State& state) {
    numora::TKestroComplexEval e;
    if (!e.VerifySyntaxSemantics("f(x)~sin(x)^2+cos(x)^2")) state.SkipWithError("parse failed");
    numora::TUserValuesArray args(1);
    numora::EvalValue r;
    std::size_t chars = 0;
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            args[0] = numora::EvalValue::Real(-5.0 + 10.0 * row / kRows);
            e.DoRunTimeFunction(0, args, r);
            chars += numora::ValueToText(r).size();
        }
    }
    benchmark::DoNotOptimize(chars);
}

void Muparser_FunctionTable(benchmark::State& state) {
    mu::Parser p;
    double x = 0;
    p.DefineVar("x", &x);
    p.SetExpr("sin(x)^2+cos(x)^2");
    std::size_t chars = 0;
    // Large enough for any double in this format: sign, 15 digits, point and an exponent such as
    // E-308 take 22 characters plus the terminator.
    char buffer[64];
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            x = -5.0 + 10.0 * row / kRows;
            chars += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.15G", p.Eval()));
        }
    }
    benchmark::DoNotOptimize(chars);
}

// A long pasted sum with a variable, 'x=1.5, x*0+x*1+...+x*N', of about state.range(0)
// characters: parse plus one evaluation. peak_MB is the process's peak resident size so
// far, so it is the case's own peak when the case runs alone (--benchmark_filter).
std::string LongSum(std::size_t characters) {
    // The start is 10 characters long and whole terms are added until the size is reached, so the
    // text may overshoot by part of a term: a request for 12 gives "x=1.5, x*0+x*1", 14
    // characters.
    std::string text = "x=1.5, x*0";
    for (int n = 1; text.size() < characters; ++n) text += "+x*" + std::to_string(n);
    return text;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is a high-water mark and does not fall when memory
    // is freed, so a case run after a larger one shows the larger one's peak.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Engine_CompileLongSum(benchmark::State& state) {
    const std::string text = LongSum(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // A new engine for each iteration, so that its construction and destruction are timed too
        // and nothing carries over from the previous parse. The results are used before the engine
        // goes out of scope.
        numora::TKestroComplexEval e;
        if (!e.VerifySyntaxSemantics(text)) state.SkipWithError("parse failed");
        const auto* results = e.DoVectorOfMathExpressions();
        benchmark::DoNotOptimize(results);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

void Muparser_CompileLongSum(benchmark::State& state) {
    // muparser has no comma-separated assignments here: x is defined by the host instead.
    const std::string text = LongSum(static_cast<std::size_t>(state.range(0))).substr(7);
    // The seven characters cut from the text are "x=1.5, ", so the same value is bound here and
    // both parsers compute the same sum.
    double x = 1.5;
    // The try encloses the whole loop: the first parse error ends the run and marks the case as
    // skipped with muparser's message, and the peak is still recorded.
    try {
        for (auto _ : state) {
            mu::Parser p;
            p.DefineVar("x", &x);
            p.SetExpr(text);
            benchmark::DoNotOptimize(p.Eval());
        }
    } catch (const mu::ParserError& e) {
        state.SkipWithError(e.GetMsg().c_str());  // muparser caps the length of an expression
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

}  // namespace

// DenseRange includes both ends, so 0 to 3 runs the four expressions.
BENCHMARK(Engine_Eval)->DenseRange(0, 3);
BENCHMARK(Muparser_Eval)->DenseRange(0, 3);
BENCHMARK(Native_Eval)->DenseRange(0, 3);
BENCHMARK(Engine_RunTimeFunction);
BENCHMARK(Muparser_RunTimeFunction);
BENCHMARK(Native_RunTimeFunction);
BENCHMARK(Engine_Compile)->DenseRange(0, 3);
BENCHMARK(Muparser_Compile)->DenseRange(0, 3);
BENCHMARK(Engine_FunctionTable)->Unit(benchmark::kMillisecond);
BENCHMARK(Muparser_FunctionTable)->Unit(benchmark::kMillisecond);
// The arguments are text lengths in characters, passed on to LongSum.
BENCHMARK(Engine_CompileLongSum)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Muparser_CompileLongSum)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
