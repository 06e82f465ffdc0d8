// The compile of a long list of definitions, as the constants engine rebuilds
// it from a workspace's constants: each constant computed from two before it.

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

void BM_CompileDefinitions(benchmark::State& state) {
    const DefinitionsText d = Definitions(static_cast<int>(state.range(0)));
    numora::TKestroDateTimeEval engine;
    engine.SetProtectVariables(false);
    for (auto _ : state) {
        if (!engine.VerifySyntaxSemantics(d.text, d.names, false) || engine.DoVectorOfMathExpressions() == nullptr) {
            state.SkipWithError("the definitions did not compile");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompileDefinitions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
