// Rates become quotations that hold them exactly, or are refused.

#include <gtest/gtest.h>

#include "loader/scaled_rate.h"

namespace {

using numora::loader::ScaledRate;
using numora::loader::ScaleRate;

TEST(ScaledRate, FourDecimalsOrFewerKeepTheNominalMinusOne) {
    EXPECT_EQ(ScaleRate("1.0404"), (ScaledRate{-1, "1.0404"}));
    EXPECT_EQ(ScaleRate("126.53"), (ScaledRate{-1, "126.53"}));
    EXPECT_EQ(ScaleRate("25"), (ScaledRate{-1, "25"}));
    // Zeros beyond the fourth decimal add nothing to scale.
    EXPECT_EQ(ScaleRate("1.210000"), (ScaledRate{-1, "1.21"}));
}

TEST(ScaledRate, MoreDecimalsMoveIntoTheNominalByPowersOfTen) {
    // 10 euros are worth 8.2995 pounds: the same rate, exactly.
    EXPECT_EQ(ScaleRate("0.82995"), (ScaledRate{-10, "8.2995"}));
    EXPECT_EQ(ScaleRate("0.000012345"), (ScaledRate{-100000, "1.2345"}));
    EXPECT_EQ(ScaleRate("15646.612345"), (ScaledRate{-100, "1564661.2345"}));
}

TEST(ScaledRate, RefusesWhatIsNotAPositiveDecimalWithAPoint) {
    for (const char* bad : {"", "1,3486", "-1.2", "+1.2", "0", "0.0000", "1.", ".5", "1e3", " 1.2", "1.2.3",
                            "NaN", "123456789012345.1", "1.00000000000001"}) {
        EXPECT_EQ(ScaleRate(bad), std::nullopt) << bad;
    }
}

}  // namespace
