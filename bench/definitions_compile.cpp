// The compile of a long list of definitions, as the constants engine rebuilds
// it from a workspace's constants: each constant computed from two before it;
// whole, in pieces, and one more appended.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/datetime/datetime_engine.h"

namespace {

struct DefinitionsText {
    std::string text, names;
};

DefinitionsText Definitions(int count) {
    DefinitionsText d;
    std::mt19937 rng(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            d.text += ',';
            d.names += ',';
        }
        const std::string name = "c" + std::to_string(i);
        d.names += name;
        if (i < 2) {
            d.text += name + "=" + std::to_string(i + 1);
        } else {
            d.text += name + "=c" + std::to_string(rng() % i) + "*0.5+c" + std::to_string(rng() % i) + "/" +
                      std::to_string(2 + rng() % 8);
        }
    }
    return d;
}

// Compiles and evaluates the list with `compile` on each iteration.
template <class Compile>
void CompileEach(benchmark::State& state, Compile compile) {
    const DefinitionsText d = Definitions(static_cast<int>(state.range(0)));
    numora::TKestroDateTimeEval engine;
    engine.SetProtectVariables(false);
    for (auto _ : state) {
        if (!compile(engine, d) || engine.DoVectorOfMathExpressions() == nullptr) {
            state.SkipWithError("the definitions did not compile");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CompileDefinitions(benchmark::State& state) {
    CompileEach(state, [](numora::TKestroDateTimeEval& engine, const DefinitionsText& d) {
        return engine.VerifySyntaxSemantics(d.text, d.names, false);
    });
}
BENCHMARK(BM_CompileDefinitions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same list compiled in pieces on a freed engine, as the constants list
// now rebuilds its engine.
void BM_CompileDefinitionsInPieces(benchmark::State& state) {
    CompileEach(state, [](numora::TKestroDateTimeEval& engine, const DefinitionsText& d) {
        engine.Free();
        return engine.AppendExpressions(d.text, d.names);
    });
}
BENCHMARK(BM_CompileDefinitionsInPieces)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One more definition appended to the compiled list and the list evaluated,
// as an added constant now costs.
void BM_AppendOneDefinition(benchmark::State& state) {
    const DefinitionsText d = Definitions(static_cast<int>(state.range(0)));
    numora::TKestroDateTimeEval engine;
    engine.SetProtectVariables(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine.Free();
        const bool compiled = engine.AppendExpressions(d.text, d.names);
        state.ResumeTiming();
        if (!compiled || !engine.AppendExpressions("extra=c1*2", "extra") ||
            engine.DoVectorOfMathExpressions() == nullptr) {
            state.SkipWithError("the definition was not appended");
            break;
        }
    }
}
BENCHMARK(BM_AppendOneDefinition)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
