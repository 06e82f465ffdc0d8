/*
 * Evaluates a table of points by the Lagrange polynomial or a cubic spline. The spline takes two
 * steps: SplineMoments solves a linear system for the second derivatives at the knots, then
 * SplineValue uses them with the same points, so moments and points must stay paired. Nothing is
 * kept between calls; the caller holds both. Abscissae must be ascending and distinct, since their
 * differences are divisors.
 */
#include "interpolation/interpolating_functions.h"

#include <string>

#include "engine/engine_error.h"
#include "engine/value_text.h"
#include "interpolation/cyclic_tridiagonal_system.h"
#include "interpolation/interpolation_messages.h"
#include "interpolation/tridiagonal_system.h"
#include "workspace/tolerant_equality.h"

namespace numora::interpolation {
namespace {

using workspace::TolerantEqualReals;

[[noreturn]] void NotDefined(double x) { throw EvalError(std::string(kNotDefined) + RealToText(x)); }

[[noreturn]] void SolverFailed(int sheet, const std::string& status) {
    throw EvalError(SheetMessage(sheet, ": " + status));
}

// Puts the equation of interior knot i (1..n-2) into `row`: lower h(i-1),
// diagonal 2·(X[i+1] - X[i-1]), upper h(i), the divided differences on the right.
template <class System>
void SetInteriorRow(System& system, int row, const SheetPoints& p, std::size_t i) {
    // For X = 0, 1, 3 and F = 0, 1, 5 the steps are 1 and 2, the diagonal is 6 and the right side
    // is 6·(2 - 1) = 6.
    const double hBefore = p.x[i] - p.x[i - 1];
    const double hAfter = p.x[i + 1] - p.x[i];
    system.SetValue(row, 3, hBefore);
    system.SetValue(row, 1, 2 * (p.x[i + 1] - p.x[i - 1]));
    system.SetValue(row, 2, hAfter);
    system.SetValue(row, 0, 6 * ((p.f[i + 1] - p.f[i]) / hAfter - (p.f[i] - p.f[i - 1]) / hBefore));
}

std::vector<double> NaturalMoments(const SheetPoints& p, int sheet) {
    const std::size_t n = p.x.size();
    TDiagonal system;
    // The size given is the last row index: n = 6 points have interior knots 1..4 in rows 0..3.
    // Knot i sits in row i - 1.
    system.SetSize(static_cast<int>(n) - 3);
    if (system.StatusText() != kNotSolved) SolverFailed(sheet, system.StatusText());
    for (std::size_t i = 1; i + 1 < n; ++i) SetInteriorRow(system, static_cast<int>(i - 1), p, i);
    system.Solve();
    if (system.Failed()) SolverFailed(sheet, system.StatusText());
    // The end moments stay 0, which is the natural condition; this is also why they are no
    // unknowns.
    std::vector<double> m(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) m[i] = system.GetValue(static_cast<int>(i - 1), TDiagonal::kSolutionColumn);
    return m;
}

std::vector<double> PeriodicMoments(const SheetPoints& p, int sheet) {
    const std::size_t n = p.x.size();
    if (!TolerantEqualReals(p.f[n - 1], p.f[0])) throw EvalError(SheetMessage(sheet, kBadPeriodicCondition));
    TCiclicDiagonal system;
    // Unknowns are M[0]..M[n-2], so here knot i keeps row i and row 0 is left for the joined end.
    system.SetSize(static_cast<int>(n) - 2);
    if (system.StatusText() != kNotSolved) SolverFailed(sheet, system.StatusText());
    for (std::size_t i = 1; i + 1 < n; ++i) SetInteriorRow(system, static_cast<int>(i), p, i);
    // The joined end: M[n-1] is M[0], so its neighbours are X[1] and X[n-2].
    const double hFirst = p.x[1] - p.x[0];
    const double hLast = p.x[n - 1] - p.x[n - 2];
    // Row 0's lower coefficient wraps round to the last unknown, M[n-2], across the final
    // interval.
    system.SetValue(0, 3, hLast);
    system.SetValue(0, 1, 2 * (hFirst + hLast));
    system.SetValue(0, 2, hFirst);
    system.SetValue(0, 0, 6 * ((p.f[1] - p.f[0]) / hFirst - (p.f[n - 1] - p.f[n - 2]) / hLast));
    system.Solve();
    if (system.Failed()) SolverFailed(sheet, system.StatusText());
    std::vector<double> m(n, 0.0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        m[i] = system.GetValue(static_cast<int>(i), TCiclicDiagonal::kSolutionColumn);
    }
    m[n - 1] = m[0];
    return m;
}

}  // namespace

bool InsideRange(const SheetPoints& p, double x) {
    const double first = p.x.front();
    const double last = p.x.back();
    return (first <= x && x <= last) || TolerantEqualReals(x, first) || TolerantEqualReals(x, last);
}

double LagrangeValue(const SheetPoints& p, double x) {
    if (!InsideRange(p, x)) NotDefined(x);
    double sum = 0;
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        double product = 1;
        for (std::size_t m = 0; m < p.x.size(); ++m) {
            // Skipping m = i avoids 0/0. For points (0, 1) and (2, 5) at x = 1 both products are
            // 0.5, giving 3.
            if (m != i) product *= (x - p.x[m]) / (p.x[i] - p.x[m]);
        }
        sum += p.f[i] * product;
    }
    return sum;
}

std::vector<double> SplineMoments(const SheetPoints& p, TCubicSplineOptions option, int sheet) {
    return option == TCubicSplineOptions::Periodic ? PeriodicMoments(p, sheet) : NaturalMoments(p, sheet);
}

double SplineValue(const SheetPoints& p, const std::vector<double>& m, double x) {
    for (std::size_t i = 1; i < p.x.size(); ++i) {
        const bool inside = (p.x[i - 1] <= x && x <= p.x[i]) || TolerantEqualReals(x, p.x[i - 1]) ||
                            TolerantEqualReals(x, p.x[i]);
        if (!inside) continue;
        const double h = p.x[i] - p.x[i - 1];
        // The cubic is expanded about the right knot, so d runs from -h to 0. At d = 0 it gives
        // F[i], at d = -h the terms cancel to F[i-1]; an x just past a knot within tolerance
        // continues the earlier cubic.
        const double d = x - p.x[i];
        const double g = (m[i] - m[i - 1]) / h;
        // The slope at X[i].
        const double s = h * m[i] / 2 - h * h * g / 6 + (p.f[i] - p.f[i - 1]) / h;
        return p.f[i] + s * d + m[i] * d * d / 2 + g * d * d * d / 6;
    }
    NotDefined(x);
}

}  // namespace numora::interpolation
