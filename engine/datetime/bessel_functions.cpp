// Bessel functions of order 0 and 1: J and Y of the first and second kind, I
// and K the modified ones. Boost.Math evaluates them in long double, which
// leaves the double result within about one rounding of the true value.

#include <cmath>

#include <boost/math/special_functions/bessel.hpp>

#include "engine/datetime/routines.h"

namespace numora::datetime {

namespace {

using Real = long double;

// Our own checks come first; Boost must never throw or touch errno.
using Quiet = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

double BesselArg(Args args) {
    const EvalValue& v = *args[0];
    if (!IsRealOrCurrency(v)) throw EvalError("Incorrect real type for the parameter ");
    return AsDouble(v);
}

// Y and K grow like ln(x) at 0: the logarithm of 0 divides by zero, of a
// negative number is an invalid operation.
void RequirePositive(double x) {
    if (x == 0.0) throw MathError(kZeroDivide);
    if (x < 0.0) throw MathError(kInvalidOp);
}

void SetResult(EvalValue& result, Real value, double x) {
    ArgSummary summary;
    summary.Add(x);
    result = EvalValue::Real(Finish(value, summary));
}

// Even functions use |x|; odd ones put the sign of x on the value at |x|.
template <class F>
void Even(Args args, EvalValue& result, F f) {
    const double x = BesselArg(args);
    if (std::isnan(x)) return SetResult(result, x, x);
    SetResult(result, f(std::fabs(static_cast<Real>(x))), x);
}

template <class F>
void Odd(Args args, EvalValue& result, F f) {
    const double x = BesselArg(args);
    if (std::isnan(x)) return SetResult(result, x, x);
    const Real v = f(std::fabs(static_cast<Real>(x)));
    SetResult(result, x < 0.0 ? -v : v, x);
}

template <class F>
void PositiveOnly(Args args, EvalValue& result, F f) {
    const double x = BesselArg(args);
    if (std::isnan(x)) return SetResult(result, x, x);
    RequirePositive(x);
    SetResult(result, f(static_cast<Real>(x)), x);
}

}  // namespace

void BesselJ0(Args args, int, EvalValue& result) {
    Even(args, result, [](Real x) { return boost::math::cyl_bessel_j(0, x, Quiet()); });
}
void BesselJ1(Args args, int, EvalValue& result) {
    Odd(args, result, [](Real x) { return boost::math::cyl_bessel_j(1, x, Quiet()); });
}
void BesselY0(Args args, int, EvalValue& result) {
    PositiveOnly(args, result, [](Real x) { return boost::math::cyl_neumann(0, x, Quiet()); });
}
void BesselY1(Args args, int, EvalValue& result) {
    PositiveOnly(args, result, [](Real x) { return boost::math::cyl_neumann(1, x, Quiet()); });
}
void BesselI0(Args args, int, EvalValue& result) {
    Even(args, result, [](Real x) { return boost::math::cyl_bessel_i(0, x, Quiet()); });
}
void BesselI1(Args args, int, EvalValue& result) {
    Odd(args, result, [](Real x) { return boost::math::cyl_bessel_i(1, x, Quiet()); });
}
void BesselK0(Args args, int, EvalValue& result) {
    PositiveOnly(args, result, [](Real x) { return boost::math::cyl_bessel_k(0, x, Quiet()); });
}
void BesselK1(Args args, int, EvalValue& result) {
    PositiveOnly(args, result, [](Real x) { return boost::math::cyl_bessel_k(1, x, Quiet()); });
}

}  // namespace numora::datetime
