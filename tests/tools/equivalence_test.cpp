// The equivalence test with a fixed seed: the verdict, the counts behind
// it, and the prefixed messages of the shared reporter.

#include "tools/equivalence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numora::tools {
namespace {

constexpr long kSamples = kEquivalenceRounds * kEquivalenceSamplesPerRound;

struct EquivalenceRig {
    std::vector<std::string> shown;
    EquivalenceTest test{[this](std::string_view m) { shown.emplace_back(m); }};

    std::optional<EquivalenceOutcome> Run(std::string_view first, std::string_view second, std::uint32_t seed = 7) {
        test.SetSeed(seed);
        return test.Test(first, second);
    }
};

struct VerdictCase {
    const char* first;
    const char* second;
    EquivalenceVerdict verdict;
};

TEST(Equivalence, VerdictsWithAFixedSeed) {
    const VerdictCase cases[] = {
        {"(x+1)^2", "x^2+2*x+1", EquivalenceVerdict::Yes},
        // Rounding at huge magnitudes makes a true identity disagree now and then.
        {"(x+y+z)^2", "x^2+y^2+z^2+2*x*y+2*y*z+2*x*z", EquivalenceVerdict::Yes},
        // Blanks between operands multiply.
        {"2 x (y+1)", "x*y*2+2*x", EquivalenceVerdict::Yes},
        {"sin(a)^2+cos(a)^2", "1", EquivalenceVerdict::Yes},
        // Tolerantly equal only beyond about 1e13 in magnitude.
        {"x", "x+1", EquivalenceVerdict::No},
        // Equal for the non-negative half of the samples: not equivalent.
        {"x", "abs(x)", EquivalenceVerdict::No},
        // Every sample divides by zero: nothing can be counted.
        {"x/(x-x)", "y/(y-y)", EquivalenceVerdict::Indeterminate},
    };
    for (const VerdictCase& c : cases) {
        EquivalenceRig rig;
        const auto outcome = rig.Run(c.first, c.second);
        ASSERT_TRUE(outcome.has_value()) << c.first;
        EXPECT_EQ(outcome->verdict, c.verdict) << c.first << " vs " << c.second << ": " << CountsText(outcome->counts);
        const EquivalenceCounts& n = outcome->counts;
        EXPECT_EQ(n.equal + n.unequal + n.uncounted, kSamples) << c.first;
        // A failing sample never opens a box.
        EXPECT_TRUE(rig.shown.empty()) << c.first;
    }
}

TEST(Equivalence, CountsBehindTheVerdicts) {
    EquivalenceRig rig;
    const auto abs = rig.Run("x", "abs(x)");
    ASSERT_TRUE(abs.has_value());
    // About half agree: a majority vote would have said "Yes".
    EXPECT_GT(abs->counts.equal, abs->counts.unequal);
    EXPECT_LT(abs->counts.equal, kSamples * 6 / 10);
    EXPECT_EQ(abs->counts.uncounted, 0);

    const auto failing = rig.Run("x/(x-x)", "1/0^x");
    ASSERT_TRUE(failing.has_value());
    EXPECT_EQ(failing->counts.uncounted, kSamples);
    EXPECT_EQ(VerdictText(failing->verdict), "Indeterminate");
}

TEST(Equivalence, TheSeedFixesTheSamples) {
    EquivalenceRig rig;
    const auto a = rig.Run("x", "abs(x)", 11);
    const auto b = rig.Run("x", "abs(x)", 11);
    const auto c = rig.Run("x", "abs(x)", 12);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(CountsText(a->counts), CountsText(b->counts));
    EXPECT_NE(CountsText(a->counts), CountsText(c->counts));
}

TEST(Equivalence, DecisionThreshold) {
    EXPECT_EQ(DecideEquivalence({0, 0, 5151}), EquivalenceVerdict::Indeterminate);
    EXPECT_EQ(DecideEquivalence({95, 5, 0}), EquivalenceVerdict::Yes);
    EXPECT_EQ(DecideEquivalence({94, 6, 0}), EquivalenceVerdict::No);
    EXPECT_EQ(DecideEquivalence({60, 40, 0}), EquivalenceVerdict::No);
    EXPECT_EQ(CountsText({1, 2, 3}), "equal=1 unequal=2 uncounted=3");
}

TEST(Equivalence, PrefixedMessagesStopTheTest) {
    EquivalenceRig rig;
    EXPECT_FALSE(rig.Run("(x+1", "x").has_value());
    EXPECT_FALSE(rig.Run("x", "x+1)").has_value());
    EXPECT_FALSE(rig.Run("x, y", "x").has_value());
    EXPECT_FALSE(rig.Run("x", "1,\r\n2").has_value());
    EXPECT_EQ(rig.shown, (std::vector<std::string>{
                             "First expression -> Mismatched parenthesis",
                             "Second expression -> Mismatched parenthesis",
                             "First expression -> Please insert only one expression",
                             "Second expression -> Please insert only one expression",
                         }));
}

}  // namespace
}  // namespace numora::tools
