// Rates become quotations that hold them exactly, or are refused.

#include <gtest/gtest.h>

#include "loader/scaled_rate.h"

namespace {

using numora::loader::RateText;
using numora::loader::SameRate;
using numora::loader::ScaledRate;
using numora::loader::ScaleRate;

TEST(ScaledRate, FourDecimalsOrFewerKeepTheNominalMinusOne) {
    EXPECT_EQ(ScaleRate("1.0404"), (ScaledRate{-1, "1.0404", 10404}));
    EXPECT_EQ(ScaleRate("126.53"), (ScaledRate{-1, "126.53", 1265300}));
    EXPECT_EQ(ScaleRate("25"), (ScaledRate{-1, "25", 250000}));
    // Zeros beyond the fourth decimal add nothing to scale.
    EXPECT_EQ(ScaleRate("1.210000"), (ScaledRate{-1, "1.21", 12100}));
    // 18 digits: beyond a double, exact as an integer.
    EXPECT_EQ(ScaleRate("99999999999999.9999"), (ScaledRate{-1, "99999999999999.9999", 999999999999999999}));
}

TEST(ScaledRate, MoreDecimalsMoveIntoTheNominalByPowersOfTen) {
    // 10 euros are worth 8.2995 pounds: the same rate, exactly.
    EXPECT_EQ(ScaleRate("0.82995"), (ScaledRate{-10, "8.2995", 82995}));
    EXPECT_EQ(ScaleRate("0.000012345"), (ScaledRate{-100000, "1.2345", 12345}));
    EXPECT_EQ(ScaleRate("15646.612345"), (ScaledRate{-100, "1564661.2345", 15646612345}));
}

TEST(ScaledRate, RefusesWhatIsNotAPositiveDecimalWithAPoint) {
    for (const char* bad : {"", "1,3486", "-1.2", "+1.2", "0", "0.0000", "1.", ".5", "1e3", " 1.2", "1.2.3",
                            "NaN", "123456789012345.1", "1.00000000000001"}) {
        EXPECT_EQ(ScaleRate(bad), std::nullopt) << bad;
    }
}

TEST(ScaledRate, QuotationsCompareAsRatesAndReadBackAsTheDocumentWritesThem) {
    EXPECT_TRUE(SameRate(-1, 13621, -10, 136210));
    EXPECT_FALSE(SameRate(-1, 13621, -1, 13622));
    EXPECT_FALSE(SameRate(-1, 13621, 1, 13621));  // the other direction
    EXPECT_EQ(RateText(-1, 15000), "1.5");
    EXPECT_EQ(RateText(-10, 82995), "0.82995");
    EXPECT_EQ(RateText(-1000000000, 1), "0.0000000000001");
    EXPECT_EQ(RateText(-1, 999999999999990000), "99999999999999");
    EXPECT_EQ(RateText(2, 15000), "nominal 2, value 1.5000");
}

}  // namespace
