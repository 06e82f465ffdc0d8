#include "tools/adaptive_integration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tools/analysis_messages.h"
#include "tools/epsilon_extrapolation.h"
#include "tools/gauss_kronrod_rule.h"

namespace numora::tools {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kSmallest = std::numeric_limits<double>::min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kHuge = std::numeric_limits<double>::max();
// Rounding in one rule's sum (21 products and the integrand's own last
// bits), as a share of the integral of |f| over the piece; no estimate is
// smaller. Twice that over the whole range is the accuracy doubles allow.
constexpr double kRoundingFloor = 20 * kEpsilon;
constexpr double kRoundingLimit = 2 * kRoundingFloor;
// Extrapolation amplifies the rounding in the totals it works on: its
// result is trusted to this share of the integral of |f| at best.
constexpr double kExtrapolationLimit = 1000 * kEpsilon;
// Extrapolation is used only where the smallest pieces show an integrable
// singular point, level after level (kSingularLevels in a row): the largest
// value of |f| on them grows, and the integral of |f| over them shrinks.
// Where f stays bounded, a kink or a jump is found by halving alone, and
// totals that step past a jump can look like a sequence with a limit that
// is not the integral. At a pole the integral of |f| stays (1/x near 0
// looks the same at every scale) or grows, and the limit found would be a
// principal value or a finite part, not the integral.
constexpr double kGrowthPerLevel = 1.01;
constexpr double kShrinkPerLevel = 0.99;
constexpr int kSingularLevels = 3;

struct Piece {
    double a = 0.0;
    double b = 0.0;
    double value = 0.0;
    double error = 0.0;
    double absValue = 0.0;    // the rule applied to |f|
    double peak = 0.0;        // the largest |f| at the nodes
    bool saturated = false;   // the rules disagree so much the estimate is the whole spread of f
    bool unresolved = false;  // some node failed: `value` means nothing
    std::optional<double> fa;  // f at the ends, for the check of the margins
    std::optional<double> fb;

    double Width() const { return b - a; }
};

// Neumaier's summation: the pieces' values may cancel to far below their size.
double CompensatedSum(const std::vector<Piece>& pieces) {
    double sum = 0.0;
    double compensation = 0.0;
    for (const Piece& p : pieces) {
        const double t = sum + p.value;
        compensation += std::fabs(sum) >= std::fabs(p.value) ? (sum - t) + p.value : (p.value - t) + sum;
        sum = t;
    }
    return sum + compensation;
}

class Integrator {
public:
    Integrator(const Integrand& f, double eps) : f_(f), eps_(eps), rule_(GaussKronrod21()) {}

    // False when f failed at x or gave no finite value.
    bool Evaluate(double x, double& y) {
        ++evaluations_;
        const std::optional<double> value = f_(x);
        if (!value || !std::isfinite(*value)) return false;
        y = *value;
        return true;
    }

    // f at the end of a piece, which serves only the check of the margins:
    // no value, or one that is no real number, leaves that end unchecked.
    std::optional<double> EndValue(double x) {
        double y = 0.0;
        try {
            if (!Evaluate(x, y)) return std::nullopt;
        } catch (const IntegrationError&) {
            return std::nullopt;
        }
        return y;
    }

    Piece Apply(double a, double b, std::optional<double> fa, std::optional<double> fb);

    double Tolerance(double value, double absSum) const {
        return std::max(eps_ * std::fabs(value), kRoundingLimit * absSum);
    }

    long Evaluations() const { return evaluations_; }

private:
    const Integrand& f_;
    double eps_;
    const GaussKronrodRule& rule_;
    long evaluations_ = 0;
};

Piece Integrator::Apply(double a, double b, std::optional<double> fa, std::optional<double> fb) {
    constexpr int kHalf = GaussKronrodRule::kHalf;
    const double h = (b - a) / 2;
    const double c = a + h;
    // A failed node counts as 0 in the sums below, which then mean nothing.
    double f0 = 0.0;
    double plus[kHalf + 1] = {};
    double minus[kHalf + 1] = {};
    int failures = Evaluate(c, f0) ? 0 : 1;
    for (int j = 1; j <= kHalf; ++j) {
        const double dx = h * rule_.nodes[j];
        failures += (Evaluate(c + dx, plus[j]) ? 0 : 1) + (Evaluate(c - dx, minus[j]) ? 0 : 1);
    }
    if (failures == 2 * kHalf + 1) throw IntegrationError(std::string(kNoConvergence));

    Piece piece;
    piece.a = a;
    piece.b = b;
    piece.fa = fa;
    piece.fb = fb;
    double kronrod = rule_.kronrodWeights[0] * f0;
    double gauss = 0.0;
    double absSum = rule_.kronrodWeights[0] * std::fabs(f0);
    piece.peak = std::fabs(f0);
    for (int j = 1; j <= kHalf; ++j) {
        const double pair = plus[j] + minus[j];
        kronrod += rule_.kronrodWeights[j] * pair;
        if (j % 2 == 1) gauss += rule_.gaussWeights[j / 2] * pair;
        absSum += rule_.kronrodWeights[j] * (std::fabs(plus[j]) + std::fabs(minus[j]));
        piece.peak = std::max({piece.peak, std::fabs(plus[j]), std::fabs(minus[j])});
    }
    const double width = std::fabs(h);
    piece.value = kronrod * h;
    if (failures > 0) {
        // What did evaluate, as a best guess; the piece is halved first.
        piece.error = kInfinity;
        piece.unresolved = true;
        return piece;
    }
    const double mean = kronrod / 2;
    double spread = rule_.kronrodWeights[0] * std::fabs(f0 - mean);
    for (int j = 1; j <= kHalf; ++j) {
        spread += rule_.kronrodWeights[j] * (std::fabs(plus[j] - mean) + std::fabs(minus[j] - mean));
    }
    piece.absValue = absSum * width;
    spread *= width;
    double error = std::fabs((kronrod - gauss) * h);
    // The Gauss rule's error dwarfs the Kronrod rule's on a smooth piece:
    // the difference, scaled down as it shrinks, estimates the latter.
    if (spread != 0.0 && error != 0.0) {
        const double scaled = spread * std::min(1.0, std::pow(200 * error / spread, 1.5));
        piece.saturated = scaled == spread;
        error = scaled;
    }
    if (piece.absValue > kSmallest / kRoundingFloor) error = std::max(kRoundingFloor * piece.absValue, error);

    // Between the outermost nodes and the ends neither rule looks: a kink or
    // a jump there leaves both rules on one smooth side. The value at each
    // end against the polynomial through the nodes shows it; the gap times
    // the mismatch bounds the area it can hide.
    double atB = rule_.atEnd[0] * f0;
    double atA = rule_.atEnd[0] * f0;
    for (int j = 1; j <= kHalf; ++j) {
        atB += rule_.atEnd[j] * plus[j] + rule_.atOppositeEnd[j] * minus[j];
        atA += rule_.atEnd[j] * minus[j] + rule_.atOppositeEnd[j] * plus[j];
    }
    const double gap = (1 - rule_.nodes[kHalf]) * width;
    if (fa) error += gap * std::fabs(*fa - atA);
    if (fb) error += gap * std::fabs(*fb - atB);
    piece.error = error;
    return piece;
}

struct Totals {
    double area = 0.0;
    double error = 0.0;
    double absSum = 0.0;
    int unresolved = 0;
};

Totals Sum(const std::vector<Piece>& pieces) {
    Totals t;
    t.area = CompensatedSum(pieces);
    for (const Piece& p : pieces) {
        t.absSum += p.absValue;
        if (p.unresolved) {
            ++t.unresolved;
        } else {
            t.error += p.error;
        }
    }
    if (t.unresolved > 0) t.error = kInfinity;
    return t;
}

// The next piece to halve: one without a value first; else the largest
// estimate, among the pieces wider than `minWidth` when that is given.
int NextPiece(const std::vector<Piece>& pieces, double minWidth) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const Piece& p = pieces[i];
        if (p.unresolved) return i;
        if (p.Width() <= minWidth) continue;
        if (best < 0 || p.error > pieces[best].error) best = i;
    }
    return best;
}

// Halving stops when the halves are down to a few units in the last place:
// a jump is placed no finer than that by the integrand's own arithmetic.
bool TooNarrow(double a, double mid, double b) {
    return !(a < mid && mid < b) ||
           std::max(std::fabs(a), std::fabs(b)) <= (1 + 4 * kEpsilon) * (std::fabs(mid) + 1000 * kSmallest);
}

// Where halving piled up pieces at one point, the pieces around it double
// in width outwards, ring by ring. At an integrable singular point the
// integral of |f| over a ring shrinks towards the point; at a pole it does
// not (each ring of 1/x holds ln 2) or grows.
bool LooksLikePole(std::vector<Piece> pieces) {
    constexpr int kRings = 8;
    if (pieces.size() < 2 * kRings) return false;
    std::sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) { return x.a < y.a; });
    const auto narrowest = std::min_element(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) {
        return x.Width() < y.Width();
    });
    const int centre = static_cast<int>(narrowest - pieces.begin());
    std::vector<double> rings(kRings + 1, 0.0);
    int deepest = 0;
    for (const int step : {-1, 1}) {
        double width = narrowest->Width();
        int ring = 0;
        for (int i = centre + step; i >= 0 && i < static_cast<int>(pieces.size()) && ring < kRings; i += step) {
            const double w = pieces[i].Width();
            if (w < 1.5 * width && ring > 0) break;  // the doubling chain ends
            if (w > 2.5 * width) break;
            width = w;
            rings[++ring] += pieces[i].absValue;
        }
        deepest = std::max(deepest, ring);
    }
    return deepest == kRings && rings[1] >= 0.97 * rings[kRings];
}

}  // namespace

IntegrationResult IntegrateAdaptive(const Integrand& f, double from, double to, double eps, int maxPieces) {
    if (!(from < to)) throw IntegrationError(std::string(kIncorrectLimits));
    Integrator in(f, eps);
    const std::optional<double> fFrom = in.EndValue(from);
    const std::optional<double> fTo = in.EndValue(to);
    std::vector<Piece> pieces{in.Apply(from, to, fFrom, fTo)};

    IntegrationResult out;
    const auto finish = [&](bool converged, double value, double error) {
        out.converged = converged;
        out.value = value;
        out.error = error;
        out.evaluations = in.Evaluations();
        return out;
    };
    const Piece& first = pieces.front();
    if (!first.unresolved &&
        ((first.error <= in.Tolerance(first.value, first.absValue) && !first.saturated) || first.error == 0.0)) {
        return finish(true, first.value, first.error);
    }

    EpsilonExtrapolation table;
    if (!first.unresolved) table.Add(first.value);
    bool started = false;       // the levels are counted from the first split with every piece valued
    bool extrapolating = false; // the largest errors sit on the smallest pieces
    bool noExtrapolation = false;
    bool roundoffWhileExtrapolating = false;
    int roundoffSame = 0;       // halving changed neither value nor error: rounding dominates
    int roundoffExtrapolating = 0;
    int roundoffGrowth = 0;     // halving made the error larger
    int sinceImprovement = 0;
    double small = 0.0;         // the width below which a piece counts as small
    double extrapolated = 0.0;
    double extrapolatedError = kHuge;
    double testTolerance = 0.0;
    bool trusted = false;  // the extrapolation passed the checks against a pole
    // Nothing to compare with before the second extrapolation.
    double previousSmallAbs = std::numeric_limits<double>::quiet_NaN();
    double previousSmallPeak = std::numeric_limits<double>::quiet_NaN();
    int growingLevels = 0;
    int shrinkingLevels = 0;
    Totals totals = Sum(pieces);

    while (static_cast<int>(pieces.size()) < maxPieces) {
        const int index = NextPiece(pieces, extrapolating ? small : -1.0);
        if (index < 0) break;
        const Piece parent = pieces[index];
        const double mid = parent.a + parent.Width() / 2;
        if (TooNarrow(parent.a, mid, parent.b)) break;
        const std::optional<double> fMid = in.EndValue(mid);
        const Piece left = in.Apply(parent.a, mid, parent.fa, fMid);
        const Piece right = in.Apply(mid, parent.b, fMid, parent.fb);
        if (!parent.unresolved && !left.unresolved && !right.unresolved && !left.saturated && !right.saturated) {
            const double both = left.value + right.value;
            const double bothError = left.error + right.error;
            if (std::fabs(parent.value - both) <= 1e-5 * std::fabs(both) && bothError >= 0.99 * parent.error) {
                ++(extrapolating ? roundoffExtrapolating : roundoffSame);
            }
            if (pieces.size() > 10 && bothError > parent.error) ++roundoffGrowth;
        }
        pieces[index] = left;
        pieces.push_back(right);
        totals = Sum(pieces);
        if (totals.error <= in.Tolerance(totals.area, totals.absSum)) {
            return finish(true, totals.area, totals.error);
        }
        if (roundoffSame + roundoffExtrapolating >= 10 || roundoffGrowth >= 20) break;
        if (roundoffExtrapolating >= 5) roundoffWhileExtrapolating = true;
        if (totals.unresolved > 0) continue;
        if (!started) {
            started = true;
            small = 0.375 * (to - from);
            testTolerance = in.Tolerance(totals.area, totals.absSum);
            table.Add(totals.area);
            continue;
        }
        if (noExtrapolation) continue;
        if (!extrapolating) {
            if (pieces[NextPiece(pieces, -1.0)].Width() > small) continue;
            extrapolating = true;
        }
        double largeError = 0.0;
        double smallAbs = 0.0;
        double smallPeak = 0.0;
        for (const Piece& p : pieces) {
            if (p.Width() > small) {
                largeError += p.error;
            } else {
                smallAbs += p.absValue;
                smallPeak = std::max(smallPeak, p.peak);
            }
        }
        // Bring the error on the larger pieces down before extrapolating.
        if (!roundoffWhileExtrapolating && largeError > testTolerance && NextPiece(pieces, small) >= 0) continue;

        const EpsilonExtrapolation::Estimate estimate = table.Add(totals.area);
        shrinkingLevels = smallAbs <= kShrinkPerLevel * previousSmallAbs ? shrinkingLevels + 1 : 0;
        previousSmallAbs = smallAbs;
        growingLevels = smallPeak >= kGrowthPerLevel * previousSmallPeak ? growingLevels + 1 : 0;
        previousSmallPeak = smallPeak;
        // Extrapolation that has long stopped improving while the error on
        // the pieces stays large: the totals run away.
        const bool singular = growingLevels >= kSingularLevels;
        const bool stalled = singular && ++sinceImprovement > 5 && extrapolatedError < 1e-3 * totals.error;
        if (singular && estimate.error < extrapolatedError) {
            sinceImprovement = 0;
            extrapolated = estimate.value;
            extrapolatedError = estimate.error;
            // A limit far from the totals it came from, for an integrand of
            // one sign, is a sign of divergence too.
            const bool oneSign = std::fabs(totals.area) >= (1 - 50 * kEpsilon) * totals.absSum;
            const bool smallResult =
                !oneSign && std::max(std::fabs(extrapolated), std::fabs(totals.area)) <= 0.01 * totals.absSum;
            const double ratio = extrapolated / totals.area;
            // The raw totals' own error bar must hold the limit too.
            const bool withinTotals = std::fabs(extrapolated - totals.area) <= totals.error;
            trusted = shrinkingLevels >= kSingularLevels && withinTotals && !roundoffWhileExtrapolating &&
                      (smallResult || (ratio >= 0.01 && ratio <= 100 && totals.error <= std::fabs(totals.area)));
            testTolerance = in.Tolerance(extrapolated, totals.absSum);
            if (trusted &&
                extrapolatedError <= std::max(testTolerance, kExtrapolationLimit * totals.absSum)) {
                // Its own estimate judges only how the last limits agree.
                return finish(true, extrapolated, std::max(extrapolatedError, kExtrapolationLimit * totals.absSum));
            }
        }
        if (stalled) break;
        if (table.Size() == 1) noExtrapolation = true;
        extrapolating = false;
        small /= 2;
    }
    out.diverging = LooksLikePole(pieces);
    const double trustedError = std::max(extrapolatedError, kExtrapolationLimit * totals.absSum);
    if (trusted && trustedError < totals.error) return finish(false, extrapolated, trustedError);
    return finish(false, totals.area, totals.error);
}

}  // namespace numora::tools
