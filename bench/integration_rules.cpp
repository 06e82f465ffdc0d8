// The former integration rule and the current one on the same ten smooth
// integrands, one after the other: time per integral, evaluations of the
// integrand and the error against the closed form.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "bench/legacy_dgaint.h"
#include "tools/adaptive_integration.h"

namespace {

using numora::bench::LegacyDgaint;
using numora::tools::IntegrateAdaptive;

constexpr double kEps = 1e-14;

struct Case {
    const char* name;
    double (*f)(double);
    double from;
    double to;
    double exact;
};

const Case kCases[] = {
    {"x^2_0_3", [](double x) { return x * x; }, 0, 3, 9},
    {"sin_0_pi", [](double x) { return std::sin(x); }, 0, std::numbers::pi, 2},
    {"exp(-x^2)_-3_3", [](double x) { return std::exp(-x * x); }, -3, 3, std::sqrt(std::numbers::pi) * std::erf(3.0)},
    {"exp_0_1", [](double x) { return std::exp(x); }, 0, 1, std::numbers::e - 1},
    {"1/(1+x^2)_0_1", [](double x) { return 1 / (1 + x * x); }, 0, 1, std::numbers::pi / 4},
    {"ln(1+x)_0_1", [](double x) { return std::log1p(x); }, 0, 1, 2 * std::numbers::ln2 - 1},
    {"sqrt(1+x)_0_3", [](double x) { return std::sqrt(1 + x); }, 0, 3, 14.0 / 3},
    {"cos_0_10", [](double x) { return std::cos(x); }, 0, 10, std::sin(10.0)},
    {"x*exp(-x)_0_5", [](double x) { return x * std::exp(-x); }, 0, 5, 1 - 6 * std::exp(-5.0)},
    {"1/(1+25x^2)_-1_1", [](double x) { return 1 / (1 + 25 * x * x); }, -1, 1, 0.4 * std::atan(5.0)},
};

void Report(benchmark::State& state, long evaluations, bool converged, double value, double exact) {
    state.counters["evals"] = static_cast<double>(evaluations);
    state.counters["rel_err"] = converged ? std::fabs(value - exact) / std::fabs(exact) : -1.0;
}

// The counters come from one more run outside the timed loop.
// Both rules call the integrand as the calculator does, through the same
// function type.
numora::tools::Integrand IntegrandOf(const Case& c) {
    return [&c](double x) -> std::optional<double> { return c.f(x); };
}

void Old(benchmark::State& state, const Case& c) {
    const numora::tools::Integrand f = IntegrandOf(c);
    for (auto _ : state) benchmark::DoNotOptimize(LegacyDgaint(f, c.from, c.to, kEps));
    const numora::bench::LegacyResult r = LegacyDgaint(f, c.from, c.to, kEps);
    Report(state, r.evaluations, r.converged, r.value, c.exact);
}

void New(benchmark::State& state, const Case& c) {
    const numora::tools::Integrand f = IntegrandOf(c);
    for (auto _ : state) benchmark::DoNotOptimize(IntegrateAdaptive(f, c.from, c.to, kEps));
    const numora::tools::IntegrationResult r = IntegrateAdaptive(f, c.from, c.to, kEps);
    Report(state, r.evaluations, r.converged, r.value, c.exact);
}

const bool kRegistered = [] {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("Integrate/") + c.name + "/old").c_str(), Old, c);
        benchmark::RegisterBenchmark((std::string("Integrate/") + c.name + "/new").c_str(), New, c);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
