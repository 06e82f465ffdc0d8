#pragma once
// x*x exactly as the power operator computes it (the product in extended
// precision, then rounded to double), without leaving the SSE registers.
//
// Rounding the exact square once to double and rounding it first to the 64-bit
// extended mantissa give the same double, except when the extended result lands
// exactly on a midpoint between two doubles. Dekker's product gives the exact
// error of the double square; a square whose error comes near half a unit in the
// last place, sits at a power of two, or is too large or too small for the split
// to be exact answers "unknown" and the caller takes the extended path.

#include <bit>
#include <cmath>
#include <cstdint>

namespace numora {

// Sets result and answers true when the double square is the extended one.
inline bool SquareAsExtended(double x, double& result) {
    const double hi = x * x;
    if (!(hi >= 0x1p-960 && hi <= 0x1p995)) return false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(hi);
    constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1;
    if ((bits & kMantissa) == 0) return false;
    // Veltkamp split of x into two 26-bit halves; the error term is exact.
    const double c = 134217729.0 * x;  // (2^27 + 1) x
    const double xh = c - (c - x);
    const double xl = x - xh;
    const double lo = ((xh * xh - hi) + 2.0 * xh * xl) + xl * xl;
    // Half a unit in the last place of hi is 2^(e-53) for hi in [2^e, 2^(e+1));
    // the extended rounding can reach the midpoint only within 2^(e-65) of it.
    const double binade = std::bit_cast<double>(bits & ~kMantissa);
    if (std::fabs(lo) >= binade * (0x1p-53 - 0x1p-60)) return false;
    result = hi;
    return true;
}

}  // namespace numora
