/*
 * Decides by sampling whether two expressions agree. Each is first parsed alone, so that a failure
 * is reported under its own prefix, then both are parsed joined by a comma, so that one evaluation
 * yields both values from the same variable cells. Sample fills those cells at random and tallies
 * the results, and the tallies decide the verdict. The joined parse has to be the last one before
 * Sample, which reads the variables the engine holds at that moment.
 */
#include "tools/equivalence.h"

#include <cmath>
#include <vector>

#include "tools/analysis_messages.h"
#include "tools/tool_text.h"
#include "workspace/tolerant_equality.h"

namespace numora::tools {

EquivalenceVerdict DecideEquivalence(const EquivalenceCounts& counts) {
    const long counted = counts.equal + counts.unequal;
    // With nothing counted, the test below would read 0 <= 0 and answer Yes without any evidence.
    if (counted == 0) return EquivalenceVerdict::Indeterminate;
    // The 5% limit in whole numbers: 5 unequal of 100 counted gives 100 <= 100, so Yes; 6 of 100
    // gives 120, so No.
    return counts.unequal * 20 <= counted ? EquivalenceVerdict::Yes : EquivalenceVerdict::No;
}

std::string_view VerdictText(EquivalenceVerdict verdict) {
    switch (verdict) {
        case EquivalenceVerdict::Yes: return kVerdictYes;
        case EquivalenceVerdict::No: return kVerdictNo;
        case EquivalenceVerdict::Indeterminate: break;
    }
    return kVerdictIndeterminate;
}

std::string CountsText(const EquivalenceCounts& counts) {
    return "equal=" + std::to_string(counts.equal) + " unequal=" + std::to_string(counts.unequal) +
           " uncounted=" + std::to_string(counts.uncounted);
}

// The callback is copied into show_ before it is moved into the reporter, because ParseOne shows
// one message itself.
EquivalenceTest::EquivalenceTest(ErrorReporter::Show show) : show_(show), reporter_(std::move(show)) {
    engine_.SetImplicitMultiplication(true);
    // A sample that fails is not counted; only parse failures are worth a box.
    reporter_.BindParseError(engine_);
}

bool EquivalenceTest::ParseOne(const std::string& expression, std::string_view prefix) {
    reporter_.SetMessagePrefix(std::string(prefix));
    if (!engine_.VerifySyntaxSemantics(expression, "", true)) return false;
    // A comma list parses without an error, so the count has to be checked separately.
    if (engine_.ExpressionCount() > 1) {
        show_(reporter_.MessagePrefix() + std::string(kOnlyOneExpression));
        return false;
    }
    return true;
}

std::optional<EquivalenceOutcome> EquivalenceTest::Test(std::string_view firstField, std::string_view secondField) {
    const std::string first = ToolExpressionText(firstField);
    const std::string second = ToolExpressionText(secondField);
    if (!ParseOne(first, kFirstExpressionPrefix)) return std::nullopt;
    if (!ParseOne(second, kSecondExpressionPrefix)) return std::nullopt;
    if (!engine_.VerifySyntaxSemantics(first + "," + second, "", true) || engine_.ExpressionCount() != 2) {
        return std::nullopt;
    }
    const EquivalenceCounts counts = Sample();
    return EquivalenceOutcome{DecideEquivalence(counts), counts};
}

EquivalenceCounts EquivalenceTest::Sample() {
    // The cells of the union of both expressions' variables, in the engine's order.
    std::vector<EvalValue*> cells;
    if (const std::vector<TRecord3>* vars = engine_.Vars()) {
        for (const TRecord3& var : *vars) cells.push_back(var.Value);
    }
    RandomGenerator& random = engine_.Random();
    EquivalenceCounts counts;
    for (int k = 0; k < kEquivalenceRounds; ++k) {
        // The scale doubles each round, from 1 up to 2^50, about 1.1e15.
        const double scale = std::ldexp(1.0, k);
        for (int sample = 0; sample < kEquivalenceSamplesPerRound; ++sample) {
            for (EvalValue* cell : cells) {
                const double sign = random.NextBelow(10) >= 5 ? 1.0 : -1.0;
                const bool reciprocal = random.NextBelow(10) >= 5;
                // With scale 8 and u 0.5 the cell gets 3.5 or 0.25 in size, by the direct or the
                // reciprocal form. In round 0 the factor scale - 1 is 0, so the direct form
                // samples zero.
                const double u = random.NextUnit();
                *cell = EvalValue::Real(reciprocal ? 1.0 / (sign * scale * u) : sign * (scale - 1.0) * u);
            }
            const std::vector<EvalValue*>* values = engine_.DoVectorOfMathExpressions();
            if (values == nullptr || values->size() != 2) {
                ++counts.uncounted;
            } else if (workspace::TolerantEqual(*(*values)[0], *(*values)[1])) {
                ++counts.equal;
            } else {
                ++counts.unequal;
            }
        }
    }
    return counts;
}

}  // namespace numora::tools
