// The history keeps each cleared amount once, numbered in order of arrival.

#include "exchange/exchange_history.h"

#include <gtest/gtest.h>

namespace numora::exchange {
namespace {

TEST(ExchangeHistory, KeepsEachAmountOnceIgnoringCase) {
    ExchangeHistory history;
    EXPECT_TRUE(history.Add("100*last"));
    EXPECT_FALSE(history.Add("100*last"));
    EXPECT_FALSE(history.Add("100*LAST"));
    EXPECT_FALSE(history.Add("   "));
    EXPECT_TRUE(history.Add("2.5"));
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"100*last", "2.5"}));
    // After clearing, numbering starts again from the first entry.
    history.Clear();
    EXPECT_TRUE(history.Add("2.5"));
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"2.5"}));
}

}  // namespace
}  // namespace numora::exchange
