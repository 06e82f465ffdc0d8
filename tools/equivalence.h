#pragma once
// Whether two expressions have the same value for all values of their
// variables, decided by random sampling over magnitudes from 0 to about
// 1e15 and their reciprocals. Parse failures reach the error reporter with
// the prefix of the expression at fault; a sample that cannot be evaluated
// is silently left out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/kestro_complex_eval.h"
#include "tools/error_reporter.h"

namespace numora::tools {

inline constexpr int kEquivalenceRounds = 51;
inline constexpr int kEquivalenceSamplesPerRound = 101;

struct EquivalenceCounts {
    long equal = 0;
    long unequal = 0;
    long uncounted = 0;  // the evaluation failed
};

enum class EquivalenceVerdict { Yes, No, Indeterminate };

// "Yes" only when the unequal samples are at most 5% of the counted ones:
// true identities still disagree now and then through rounding at huge
// magnitudes, while a majority vote would call x and abs(x) equivalent.
EquivalenceVerdict DecideEquivalence(const EquivalenceCounts& counts);
std::string_view VerdictText(EquivalenceVerdict verdict);
// "equal=N unequal=N uncounted=N".
std::string CountsText(const EquivalenceCounts& counts);

struct EquivalenceOutcome {
    EquivalenceVerdict verdict;
    EquivalenceCounts counts;
};

class EquivalenceTest {
public:
    // `show` shows the reporter's prefixed messages (a modal box in the window).
    explicit EquivalenceTest(ErrorReporter::Show show);
    EquivalenceTest(const EquivalenceTest&) = delete;
    EquivalenceTest& operator=(const EquivalenceTest&) = delete;

    // The texts of the two fields. Nothing when a parse failed or either
    // field holds more than one expression (the reporter has said why), or
    // when the two together do not parse into exactly two expressions.
    std::optional<EquivalenceOutcome> Test(std::string_view firstField, std::string_view secondField);

    // The engine's generator is seeded from the clock when it is made.
    void SetSeed(std::uint32_t seed) { engine_.SetRandomSeed(seed); }
    TKestroComplexEval& Engine() { return engine_; }
    const ErrorReporter& Reporter() const { return reporter_; }

private:
    bool ParseOne(const std::string& expression, std::string_view prefix);
    EquivalenceCounts Sample();

    ErrorReporter::Show show_;
    ErrorReporter reporter_;
    TKestroComplexEval engine_;
};

}  // namespace numora::tools
