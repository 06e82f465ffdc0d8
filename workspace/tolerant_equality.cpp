/*
 * Decides whether two evaluated values agree up to rounding, comparing kinds first and then each
 * real part by one shared rule.
 */
#include "workspace/tolerant_equality.h"

#include <algorithm>
#include <cmath>

namespace numora::workspace {

bool TolerantEqualReals(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    if (std::isinf(a) && std::isinf(b) && std::signbit(a) == std::signbit(b)) return true;
    // Without this, opposite infinities would pass below, since both the difference and the
    // tolerance would be infinite.
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    // For 1e6 and 1e6 + 5e-8 the tolerance is 1e-7, so they are equal.
    const double tolerance =
        (a == 0.0 || b == 0.0) ? kEqualityTolerance : kEqualityTolerance * std::min(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= tolerance;
}

bool TolerantEqual(const EvalValue& a, const EvalValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ValueKind::Real:
            return TolerantEqualReals(a.real, b.real);
        case ValueKind::Complex:
            return TolerantEqualReals(a.complex.re, b.complex.re) && TolerantEqualReals(a.complex.im, b.complex.im);
        case ValueKind::Boolean:
            return a.boolean == b.boolean;
        case ValueKind::Currency:
            return a.currency == b.currency;
        case ValueKind::Null:
        case ValueKind::DateTime:
            return false;
    }
    return false;
}

}  // namespace numora::workspace
