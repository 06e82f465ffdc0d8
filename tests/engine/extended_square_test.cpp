// The inline square must give the extended-precision square bit for bit.

#include "engine/extended_square.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace numora {
namespace {

double Extended(double x) {
    const long double e = x;
    return static_cast<double>(e * e);
}

TEST(ExtendedSquare, MatchesTheExtendedProductOrDeclines) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-520, 520);
    int answered = 0, declined = 0, declinedInRange = 0, doubleRoundingCases = 0;
    for (int i = 0; i < 2'000'000; ++i) {
        const std::uint64_t mantissa = random() & ((std::uint64_t{1} << 52) - 1);
        double x = std::ldexp(std::bit_cast<double>(mantissa | 0x3FF0000000000000ULL), exponent(random));
        if (i & 1) x = -x;
        const double expected = Extended(x);
        if (expected != x * x) ++doubleRoundingCases;
        double got = 0;
        if (SquareAsExtended(x, got)) {
            ++answered;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected)) << std::hexfloat << x;
        } else {
            ++declined;
            if (std::fabs(x) > 0x1p-470 && std::fabs(x) < 0x1p490) ++declinedInRange;
        }
    }
    // The double square really differs from the extended one now and then, and
    // those cases are among the declined ones; away from the ends of the range
    // nearly every square is answered.
    EXPECT_GT(doubleRoundingCases, 0);
    EXPECT_GT(declined, doubleRoundingCases);
    EXPECT_GT(answered, 0);
    EXPECT_LT(declinedInRange, 2'000'000 / 50);
}

TEST(ExtendedSquare, DeclinesWhatItCannotDecide) {
    const double cases[] = {0.0, 1.0, -2.0, 0x1p-500, 0x1p498, 1e300, 1e-300, INFINITY, NAN};
    for (const double x : cases) {
        double got = 0;
        EXPECT_FALSE(SquareAsExtended(x, got)) << x;
    }
    double got = 0;
    ASSERT_TRUE(SquareAsExtended(1.1, got));
    EXPECT_EQ(got, Extended(1.1));
}

}  // namespace
}  // namespace numora
