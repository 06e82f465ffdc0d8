// Comparisons, logical functions and max/min.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/builtin_families.h"
#include "engine/checked_math.h"

namespace numora {
namespace {

using namespace checked;

// These repeat positions in kBuiltinNames and must move with it.
constexpr int kEq = 31, kUneq = 32, kLs = 33, kGr = 34, kLsEq = 35, kGrEq = 36;
constexpr int kAnd = 37, kOr = 38, kNot = 39, kXor = 68;
constexpr int kMax = 27, kMin = 28;

// Equal within 1e-13: absolute when either side is 0, else relative to the smaller magnitude.
bool TolerantEqual(double a, double b) {
    // Near 1000 the margin is 1e-10, so 1000 and 1000.00000000005 are equal. Tiny values get a
    // tiny margin: 1e-14 and 2e-14 differ, yet each equals 0, so equality does not carry over from
    // pair to pair.
    const double t = (a == 0.0 || b == 0.0) ? 1e-13 : 1e-13 * std::min(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= t;
}

// The flags are not exclusive, because less and greater are exact while equal may be tolerant.
struct Order {
    bool less, greater, equal;
};

// For 1 and 1 + 1e-14 both less and equal are set, so ls, eq, lseq and greq are true together and
// uneq is false. Any unlisted code is answered as greq.
bool Pick(int code, Order o) {
    switch (code) {
        case kEq: return o.equal;
        case kUneq: return !o.equal;
        case kLs: return o.less;
        case kGr: return o.greater;
        case kLsEq: return o.less || o.equal;
        default: return o.greater || o.equal;  // greq
    }
}

// Both sides must belong to one group: real-like, Complex or Boolean. A mixed pair is a type
// error, even for eq.
void Compare(int code, const EvalValue& x, const EvalValue& y, EvalValue& out) {
    if (IsRealLike(x) && IsRealLike(y)) {
        const double a = AsDouble(x);
        const double b = AsDouble(y);
        // The result is then a Real NaN instead of a Boolean, for uneq as well, and Logic would
        // refuse it as an argument.
        if (std::isnan(a) || std::isnan(b)) {
            out = EvalValue::Real(std::numeric_limits<double>::quiet_NaN());
            return;
        }
        Order o;
        // TolerantEqual would fail here: inf - inf is NaN, making inf unequal to itself, and the
        // margin for inf against -inf is infinite, making them equal.
        if (std::isinf(a) || std::isinf(b)) {
            o = {a < b, a > b, a == b};  // infinities are equal only to themselves
        } else if (x.IsCurrency() && y.IsCurrency()) {
            // Order is taken from the tick counts because doubles merge neighbouring counts above
            // 2^53; equality keeps the tolerance.
            o = {x.currency < y.currency, x.currency > y.currency, TolerantEqual(a, b)};
        } else {
            out = EvalValue::Boolean(CompareFiniteReals(code, a, b));
            return;
        }
        out = EvalValue::Boolean(Pick(code, o));
        return;
    }
    if (x.IsComplex() && y.IsComplex()) {
        if (code != kEq && code != kUneq) ThrowType(kComparativeType);
        // Each part has its own margin, so a large real part does not excuse a difference in the
        // imaginary one.
        const bool equal = TolerantEqual(x.complex.re, y.complex.re) && TolerantEqual(x.complex.im, y.complex.im);
        out = EvalValue::Boolean(code == kEq ? equal : !equal);
        return;
    }
    if (x.IsBoolean() && y.IsBoolean()) {
        const bool a = x.boolean;
        const bool b = y.boolean;
        // False ranks below true.
        out = EvalValue::Boolean(Pick(code, {!a && b, a && !b, a == b}));
        return;
    }
    ThrowType(kComparativeType);
}

// All kinds are checked before anything is combined, so a non-Boolean throws even where an earlier
// argument has settled the answer.
void Logic(int code, const EvalValue* const* args, int count, EvalValue& out) {
    for (int i = 0; i < count; ++i)
        if (!args[i]->IsBoolean()) ThrowType(kBooleanType);
    bool r = args[0]->boolean;
    if (code == kNot) r = !r;
    for (int i = 1; i < count; ++i) {
        const bool b = args[i]->boolean;
        // Folding from the left makes xor true for an odd number of true arguments: three trues
        // give true, two give false.
        r = code == kAnd ? (r && b) : code == kOr ? (r || b) : (r != b);
    }
    out = EvalValue::Boolean(r);
}

// Whether a is strictly greater than b (exact on two Currency values).
bool Greater(const EvalValue& a, double av, const EvalValue& b, double bv) {
    if (a.IsCurrency() && b.IsCurrency()) return a.currency > b.currency;
    return av > bv;
}

// Copies the winning cell whole, so the result keeps that argument's kind. Since a later argument
// must be strictly better, the earliest of equal ones wins.
void MaxMin(bool isMax, const EvalValue* const* args, int count, EvalValue& out) {
    for (int i = 0; i < count; ++i)
        if (!IsRealLike(*args[i])) ThrowType(kRealType);
    const EvalValue* best = args[0];
    double r = AsDouble(*best);
    for (int i = 1; i < count; ++i) {
        if (std::isnan(r)) break;
        const EvalValue* a = args[i];
        const double v = AsDouble(*a);
        bool take;
        if (std::isinf(v))
            take = isMax ? v > 0.0 : v < 0.0;
        else if (std::isinf(r))
            take = isMax ? r < 0.0 : r > 0.0;
        else
            take = isMax ? Greater(*a, v, *best, r) : Greater(*best, r, *a, v);  // NaN v: keep
        if (take) {
            best = a;
            r = v;
        }
    }
    out = *best;
}

}  // namespace

// Compare uses this for finite reals too, so callers holding bare doubles get the same decision.
// Infinities must be kept out, as the tolerance does not work for them.
bool CompareFiniteReals(int code, double a, double b) { return Pick(code, {a < b, a > b, TolerantEqual(a, b)}); }

// Compare reads two cells without looking at count, so the caller must have checked it. On false,
// out is left untouched.
bool EvalCompareBuiltin(int code, const EvalValue* const* args, int count, EvalValue& out) {
    switch (code) {
        case kEq: case kUneq: case kLs: case kGr: case kLsEq: case kGrEq:
            Compare(code, *args[0], *args[1], out);
            return true;
        case kAnd: case kOr: case kNot: case kXor:
            Logic(code, args, count, out);
            return true;
        case kMax: case kMin:
            MaxMin(code == kMax, args, count, out);
            return true;
        default:
            return false;
    }
}

}  // namespace numora
