// Statistics over argument lists, from the power sums S1..S4 of the values,
// accumulated in long double.

#include <cmath>
#include <vector>

#include "engine/datetime/routines.h"

namespace numora::datetime {

namespace {

using Real = long double;

// S1..S4 are taken of the values minus the first value: the statistics below
// other than SumOfSquares and Norm do not change under such a shift, and
// without it equal or large values would lose their spread to cancellation.
struct PowerSums {
    Real n = 0;
    Real squares = 0;  // sum of the squares of the values themselves
    Real s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    ArgSummary summary;
};

PowerSums Sums(Args args, int count) {
    std::vector<double> values(static_cast<std::size_t>(count));
    RealListArgs(args, count, values.data());
    PowerSums s;
    s.n = count;
    const Real shift = std::isfinite(values[0]) ? values[0] : 0.0;
    for (const double v : values) {
        s.squares += static_cast<Real>(v) * v;
        const Real x = v - shift;
        const Real x2 = x * x;
        s.s1 += x;
        s.s2 += x2;
        s.s3 += x2 * x;
        s.s4 += x2 * x2;
        s.summary.Add(v);
    }
    return s;
}

// A sum of squared deviations is never negative; a negative value is rounding.
Real NotNegative(Real x) { return x < 0.0L ? 0.0L : x; }

Real TotalVarianceOf(const PowerSums& s) { return NotNegative(s.s2 - s.s1 * s.s1 / s.n); }

// Moments about the mean.
Real Mean(const PowerSums& s) { return s.s1 / s.n; }
Real M2(const PowerSums& s) { return NotNegative(s.s2 / s.n - Mean(s) * Mean(s)); }
Real M3(const PowerSums& s) {
    const Real m = Mean(s);
    return s.s3 / s.n - 3.0L * m * s.s2 / s.n + 2.0L * m * m * m;
}
Real M4(const PowerSums& s) {
    const Real m = Mean(s);
    return s.s4 / s.n - 4.0L * m * s.s3 / s.n + 6.0L * m * m * s.s2 / s.n - 3.0L * m * m * m * m;
}

// The square root of a negative number is an invalid operation.
Real Sqrt(Real x) {
    if (x < 0.0L) throw MathError(kInvalidOp);
    return std::sqrt(x);
}

template <class F>
void Statistic(Args args, int count, EvalValue& result, F compute) {
    const PowerSums s = Sums(args, count);
    result = EvalValue::Real(Finish(compute(s), s.summary));
}

}  // namespace

void SumOfSquares(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return s.squares; });
}

void Norm(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return Sqrt(s.squares); });
}

void TotalVariance(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return TotalVarianceOf(s); });
}

void Variance(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return Divide(TotalVarianceOf(s), s.n - 1.0L); });
}

void StdDev(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return Sqrt(Divide(TotalVarianceOf(s), s.n - 1.0L)); });
}

void PopnVariance(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return TotalVarianceOf(s) / s.n; });
}

void PopnStdDev(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return Sqrt(TotalVarianceOf(s) / s.n); });
}

void Moment3(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return M3(s); });
}

void Moment4(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) { return M4(s); });
}

// Moment3 * M2^(-3/2).
void Skew(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) {
        const Real m2 = M2(s);
        return M3(s) * Divide(1.0L, m2 * Sqrt(m2));
    });
}

// Moment4 / M2^2, not reduced by 3.
void Kurtosis(Args args, int count, EvalValue& result) {
    Statistic(args, count, result, [](const PowerSums& s) {
        const Real m2 = M2(s);
        return Divide(M4(s), m2 * m2);
    });
}

}  // namespace numora::datetime
