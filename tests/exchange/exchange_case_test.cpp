// The conversion cases on exact integers: results, formulas and rounding.

#include "exchange/exchange_case.h"

#include <gtest/gtest.h>

#include "exchange/money_text.h"

namespace numora::exchange {
namespace {

constexpr int kEur = 978, kUsd = 840, kGbp = 826, kJpy = 392;

// Reads a decimal text into ten-thousandths, so "1.3621" gives 13621. The result is dereferenced
// unchecked, so pass only text that the parser accepts.
std::int64_t Ticks(const char* text) { return *ParseMoneyText(text); }

// Empty braces for a rate stand for the side that is the reference currency itself and has no
// quotation. Results are compared as ticks, so "73.416" also covers 73.4160.
struct ConversionCase {
    const char* why;
    int from, to;
    Rate fromRate, toRate;
    const char* amount;
    const char* result;
    const char* formula;
};

TEST(ExchangeCase, ConvertsEveryCaseExactly) {
    // The nominal's sign gives the direction of the quotation. With -1, one euro is worth the
    // value in the other currency. With 100, a hundred units of the other currency are worth the
    // value in euros, so 250 yen give 250 / 100 * 0.7161 = 1.79025, a tie that goes to the even
    // 1.7902.
    const Rate usd{-1, Ticks("1.3621")}, gbp{-1, Ticks("0.7048")}, jpy{-1, Ticks("139.65")};
    const ConversionCase cases[] = {
        {"reference to USD: 100 * 1.3621", kEur, kUsd, {}, usd, "100", "136.21", "curr/1*1.3621"},
        // 100 / 1.3621 = 73.41604..., so four decimals give 73.4160.
        {"USD to the reference", kUsd, kEur, usd, {}, "100", "73.416", "curr*1/1.3621"},
        // 100 * 0.7048 / 1.3621 = 51.74363...
        {"cross rate", kUsd, kGbp, usd, gbp, "100", "51.7436", "curr*(1/1)*0.7048/1.3621"},
        // 1.5 * 1.3621 = 2.04315 exactly: the tie goes to the even 2.0432.
        {"half to even, up", kEur, kUsd, {}, usd, "1.5", "2.0432", "curr/1*1.3621"},
        // 0.5 * 1.3621 = 0.68105: the tie goes to the even 0.681.
        {"half to even, down", kEur, kUsd, {}, usd, "0.5", "0.681", "curr/1*1.3621"},
        {"negative amount ties away from odd", kEur, kUsd, {}, usd, "-1.5", "-2.0432", "curr/1*1.3621"},
        // 1000 JPY per 139.65 JPY/EUR, then 0.7048 GBP/EUR: 5.04690...
        {"cross through yen", kJpy, kGbp, jpy, gbp, "1000", "5.0469", "curr*(1/1)*0.7048/139.65"},
        // Positive nominals: 100 units of X are worth v of R; 2.5 * 0.7161 = 1.79025 ties to 1.7902.
        {"positive nominal to reference", kJpy, kEur, {100, Ticks("0.7161")}, {}, "250", "1.7902",
         "curr/100*0.7161"},
        {"positive nominal from reference", kEur, kJpy, {}, {100, Ticks("0.7161")}, "1", "139.6453",
         "curr*100/0.7161"},
        // 10 * (1/100) * 0.7161 / 1.25 = 0.057288
        {"positive nominals, cross", kJpy, kUsd, {100, Ticks("0.7161")}, {1, Ticks("1.25")}, "10", "0.0573",
         "curr*(1/100)*0.7161/1.25"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.why);
        const CaseChoice choice = ChooseCase(kEur, c.from, c.to, c.fromRate, c.toRate);
        // Stops the test here on a wrong choice, because std::get on the next line would throw.
        ASSERT_TRUE(std::holds_alternative<ExchangeCase>(choice));
        const ExchangeCase& exchange = std::get<ExchangeCase>(choice);
        EXPECT_EQ(FormulaText(exchange), c.formula);
        EXPECT_EQ(Convert(exchange, Ticks(c.amount)), Ticks(c.result));
    }
}

TEST(ExchangeCase, NoExchangeAndIncorrectRates) {
    const Rate usd{-1, Ticks("1.3621")}, gbpPositive{1, Ticks("1.42")};
    // Equal currencies give no exchange even when both rates are present; in the next three checks
    // a needed rate is missing.
    EXPECT_TRUE(std::holds_alternative<NoExchange>(ChooseCase(kEur, kUsd, kUsd, usd, usd)));
    EXPECT_TRUE(std::holds_alternative<NoExchange>(ChooseCase(kEur, kUsd, kEur, {}, {})));
    EXPECT_TRUE(std::holds_alternative<NoExchange>(ChooseCase(kEur, kEur, kUsd, {}, {})));
    EXPECT_TRUE(std::holds_alternative<NoExchange>(ChooseCase(kEur, kUsd, kGbp, usd, {})));
    // Opposite directions of quotation cannot be crossed.
    EXPECT_TRUE(std::holds_alternative<IncorrectRate>(ChooseCase(kEur, kUsd, kGbp, usd, gbpPositive)));
    // A stored rate of 0 or below would divide by zero or flip the sign.
    EXPECT_TRUE(std::holds_alternative<IncorrectRate>(ChooseCase(kEur, kUsd, kEur, {-1, 0}, {})));
    EXPECT_TRUE(std::holds_alternative<IncorrectRate>(ChooseCase(kEur, kEur, kUsd, {}, {-1, -Ticks("1.2")})));
    EXPECT_TRUE(std::holds_alternative<IncorrectRate>(ChooseCase(kEur, kUsd, kGbp, usd, {-1, 0})));
}

TEST(ExchangeCase, ResultBeyondTheCurrencyRangeIsRefused) {
    // The two zeros are the From side's nominal and rate, unused because From is the reference.
    const ExchangeCase toYen{CaseKind::FromReference, 0, 0, -1, Ticks("139.65")};
    // In ticks this is 9 * 10^18, just under the 64-bit limit of about 9.22 * 10^18, so
    // multiplying by 139.65 must overflow the currency range.
    const std::int64_t huge = Ticks("900000000000000");
    EXPECT_EQ(Convert(toYen, huge), std::nullopt);
    // Intermediate products beyond 64 bits are fine when the result fits.
    const ExchangeCase cross{CaseKind::Cross, -1, Ticks("900000000000"), -1, Ticks("900000000000")};
    // In ticks the product is 9 * 10^18 times 9 * 10^15, about 8.1 * 10^34, far beyond 64 bits.
    // Dividing by the equal From rate brings it back to the original amount.
    EXPECT_EQ(Convert(cross, huge), huge);
}

TEST(MoneyText, ReadsDecimalsExactly) {
    EXPECT_EQ(ParseMoneyText("1.3621"), 13621);
    EXPECT_EQ(ParseMoneyText("139.65"), 1396500);
    EXPECT_EQ(ParseMoneyText("-0.5"), -5000);
    EXPECT_EQ(ParseMoneyText(" 7 "), 70000);
    // More than four decimals are accepted when the extra ones are zeros; "1.23456" below is
    // refused, not rounded.
    EXPECT_EQ(ParseMoneyText("1.36210000"), 13621);
    EXPECT_EQ(ParseMoneyText("922337203685477.5807"), INT64_MAX);
    EXPECT_EQ(ParseMoneyText("-922337203685477.5808"), INT64_MIN);
    // The long number is one tick above the largest value, although the same digits with a minus
    // sign are valid.
    for (const char* bad : {"", "-", ".", "1.23456", "1,5", "1.2.3", "922337203685477.5808", "1e3"}) {
        EXPECT_EQ(ParseMoneyText(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace numora::exchange
