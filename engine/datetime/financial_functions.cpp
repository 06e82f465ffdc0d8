// Time value of money, cash flows and depreciation. Amounts received are
// positive, amounts paid out negative; every time-value function satisfies
// PV*C + PMT*A + FV = 0 with the growth factor C and annuity factor A below.
// The arithmetic runs in long double (80-bit extended on x86).

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/datetime/routines.h"

namespace numora::datetime {

namespace {

using Real = long double;

// Growth beyond this counts as infinite: FutureValue refuses it, PresentValue
// and Payment take the limit of their formula instead.
constexpr Real kGrowthLimit = 1e16L;
// Below this rate the annuity factor (C - 1)/r loses its digits to cancellation.
constexpr Real kSmallRate = 6.1e-5L;
constexpr int kNewtonSteps = 15;

// base^n by repeated squaring; a negative n gives the reciprocal.
Real IntPower(Real base, std::int64_t n) {
    std::int64_t k = n < 0 ? -n : n;
    Real result = 1.0L;
    Real square = base;
    while (k > 0) {
        if (k & 1) result *= square;
        square *= square;
        k >>= 1;
    }
    return n < 0 ? 1.0L / result : result;
}

struct Factors {
    Real growth;   // C = (1 + r)^n
    Real annuity;  // A
};

Factors GrowthAndAnnuity(Real rate, std::int32_t periods, int paymentTime) {
    const Real n = periods;
    if (rate == 0.0L) return {1.0L, n};
    Factors f{};
    if (std::fabs(rate) < kSmallRate) {
        f.growth = std::exp(n * std::log1p(rate));
        f.annuity = n * (1.0L + (n - 1.0L) * rate / 2.0L);
    } else {
        f.growth = IntPower(1.0L + rate, periods);
        f.annuity = (f.growth - 1.0L) / rate;
    }
    if (paymentTime == 1) f.annuity *= 1.0L + rate;
    return f;
}

// The checked arguments of one fixed-argument function.
struct FixedArgs {
    double v[6];
    ArgSummary summary;
};

// Kind check of all arguments, then the whole-number check of those at
// `wholeIndices` (one message for all of them).
FixedArgs CheckFixed(Args args, int count, const char* kindMessage, std::initializer_list<int> wholeIndices,
                     const char* integerMessage) {
    FixedArgs a{};
    RealArgs(args, count, a.v, kindMessage);
    for (const int i : wholeIndices) {
        if (!IsWhole(a.v[i])) throw EvalError(integerMessage);
    }
    for (int i = 0; i < count; ++i) a.summary.Add(a.v[i]);
    return a;
}

void RefuseRate(Real rate, const char* functionName) {
    if (rate <= -1.0L) FailInvalidArgument(functionName);
}

void SetResult(EvalValue& result, Real value, const ArgSummary& summary) {
    result = EvalValue::Real(Finish(value, summary));
}

constexpr const char* kNPeriodsOrPaymentTime = "Incorrect integer type: NPeriods or PaymentTime";

// Rate, NPeriods, X, Y, PaymentTime: the common layout of PresentValue,
// FutureValue and Payment.
struct RateTerm {
    Real rate;
    std::int32_t periods;
    Real x, y;
    int paymentTime;
    ArgSummary summary;
};

RateTerm CheckRateTerm(Args args, int count, const char* kindMessage, const char* functionName) {
    const FixedArgs a = CheckFixed(args, count, kindMessage, {1, 4}, kNPeriodsOrPaymentTime);
    RateTerm t{a.v[0], RoundedCount(a.v[1]), a.v[2], a.v[3], PaymentTimeArg(a.v[4]), a.summary};
    RefuseRate(t.rate, functionName);
    return t;
}

// Rate, Period, NPeriods, PresentValue, FutureValue, PaymentTime: the layout
// of InterestPayment and PeriodPayment. Also gives the factors.
struct PeriodTerm {
    Real rate;
    std::int32_t period, periods;
    Real presentValue, futureValue;
    Factors f;
    Real periodGrowth;  // (1 + r)^(period - 1)
    ArgSummary summary;
};

PeriodTerm CheckPeriodTerm(Args args, int count, const char* functionName) {
    const FixedArgs a = CheckFixed(args, count,
                                   "Incorrect real type: Rate, Period, NPeriods, PresentValue, FutureValue, PaymentTime",
                                   {1, 2, 5}, "Incorrect integer type: Period, NPeriods or PaymentTime");
    PeriodTerm t{};
    t.rate = a.v[0];
    t.period = RoundedCount(a.v[1]);
    t.periods = RoundedCount(a.v[2]);
    t.presentValue = a.v[3];
    t.futureValue = a.v[4];
    const int paymentTime = PaymentTimeArg(a.v[5]);
    t.summary = a.summary;
    RefuseRate(t.rate, functionName);
    if (t.period < 1 || t.period > t.periods) FailInvalidArgument(functionName);
    t.f = GrowthAndAnnuity(t.rate, t.periods, paymentTime);
    t.periodGrowth = IntPower(1.0L + t.rate, static_cast<std::int64_t>(t.period) - 1);
    return t;
}

// Newton's method converges when the step is below this.
bool Converged(Real step, Real t) { return std::fabs(step) < 1e-15L + 1e-12L * std::fabs(t); }

}  // namespace

// --- Time value of money ------------------------------------------------------

void FutureValue(Args args, int count, EvalValue& result) {
    const RateTerm t = CheckRateTerm(args, count,
                                     "Incorrect real type: Rate, NPeriods, Payment, PresentValue, PaymentTime",
                                     "FutureValue");
    const Real payment = t.x, presentValue = t.y;
    const Factors f = GrowthAndAnnuity(t.rate, t.periods, t.paymentTime);
    if (f.growth > kGrowthLimit) FailInvalidArgument("FutureValue");
    SetResult(result, -payment * f.annuity - presentValue * f.growth, t.summary);
}

void PresentValue(Args args, int count, EvalValue& result) {
    const RateTerm t = CheckRateTerm(args, count,
                                     "Incorrect real type: Rate, NPeriods, Payment, FutureValue, PaymentTime",
                                     "PresentValue");
    const Real payment = t.x, futureValue = t.y;
    const Factors f = GrowthAndAnnuity(t.rate, t.periods, t.paymentTime);
    if (f.growth > kGrowthLimit) {
        // The perpetuity: the formula's limit for an unbounded growth factor.
        SetResult(result, Divide(-payment * (1.0L + t.rate * t.paymentTime), t.rate), t.summary);
        return;
    }
    SetResult(result, Divide(-payment * f.annuity - futureValue, f.growth), t.summary);
}

void Payment(Args args, int count, EvalValue& result) {
    const RateTerm t = CheckRateTerm(args, count,
                                     "Incorrect real type: Rate, NPeriods, PresentValue, FutureValue, PaymentTime",
                                     "Payment");
    const Real presentValue = t.x, futureValue = t.y;
    const Factors f = GrowthAndAnnuity(t.rate, t.periods, t.paymentTime);
    if (f.growth > kGrowthLimit) {
        SetResult(result, Divide(-presentValue * t.rate, t.rate * t.paymentTime + 1.0L), t.summary);
        return;
    }
    SetResult(result, Divide(-presentValue * f.growth - futureValue, f.annuity), t.summary);
}

void InterestPayment(Args args, int count, EvalValue& result) {
    const PeriodTerm t = CheckPeriodTerm(args, count, "InterestPayment");
    const Real value = t.futureValue * (t.periodGrowth - 1.0L) - t.presentValue * (t.f.growth - t.periodGrowth);
    SetResult(result, Divide(value, t.f.annuity), t.summary);
}

void PeriodPayment(Args args, int count, EvalValue& result) {
    const PeriodTerm t = CheckPeriodTerm(args, count, "PeriodPayment");
    SetResult(result, Divide((-t.futureValue - t.presentValue) * t.periodGrowth, t.f.annuity), t.summary);
}

void NumberOfPeriods(Args args, int count, EvalValue& result) {
    const FixedArgs a = CheckFixed(args, count,
                                   "Incorrect real type: Rate, Payment, PresentValue, FutureValue, PaymentTime", {4},
                                   "Incorrect integer type: PaymentTime");
    const Real rate = a.v[0], presentValue = a.v[2], futureValue = a.v[3];
    const int paymentTime = PaymentTimeArg(a.v[4]);
    RefuseRate(rate, "NumberOfPeriods");
    const Real payment = paymentTime == 1 ? a.v[1] * (1.0L + rate) : a.v[1];
    const Real d = presentValue * rate + payment;
    if (d == 0.0L) FailInvalidArgument("NumberOfPeriods");
    if (std::fabs(rate) < kSmallRate) {
        SetResult(result, -(presentValue + futureValue) / d, a.summary);
        return;
    }
    const Real f = -(presentValue + futureValue) * rate / d;
    if (f <= -1.0L) FailInvalidArgument("NumberOfPeriods");
    SetResult(result, std::log1p(f) / std::log1p(rate), a.summary);
}

// Newton's method on T = ln(1/(1 + rate)): with x = e^T the equation reads
// First + Pmt*(x + ... + x^(N-1)) + Last*x^N = 0.
void InterestRate(Args args, int count, EvalValue& result) {
    const FixedArgs a = CheckFixed(args, count,
                                   "Incorrect real type: NPeriods, Payment, PresentValue, FutureValue, PaymentTime",
                                   {0, 4}, kNPeriodsOrPaymentTime);
    const std::int32_t periods = RoundedCount(a.v[0]);
    const int paymentTime = PaymentTimeArg(a.v[4]);
    if (periods <= 0) FailInvalidArgument("InterestRate");
    const Real n = periods;
    const Real payment = a.v[1], presentValue = a.v[2], futureValue = a.v[3];
    Real first = paymentTime == 0 ? presentValue : presentValue + payment;
    Real last = paymentTime == 0 ? futureValue + payment : futureValue;
    Real pmt = payment;
    // Payments of the same sign as the first amount: solve the reversed
    // sequence, whose rate r' gives r = 1/(1 + r') - 1.
    const bool reverse = first * pmt > 0.0L;
    if (reverse) std::swap(first, last);
    if (first > 0.0L) {
        first = -first;
        pmt = -pmt;
        last = -last;
    }
    if (first == 0.0L || last < 0.0L) FailInvalidArgument("InterestRate");

    Real t = 0.0L;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const Real en = std::exp(n * t);
        if (en + 1.0L == en) {
            const Real r = Divide(-pmt, first);
            SetResult(result, reverse ? 1.0L / (1.0L + r) - 1.0L : r, a.summary);
            return;
        }
        const Real e = std::exp(t);
        Real x, y;  // sums of x^k and of k*x^k for k = 1 .. N-1
        if (e - 1.0L == 0.0L) {
            x = n - 1.0L;
            y = n * (n - 1.0L) / 2.0L;
        } else {
            x = e * (std::exp((n - 1.0L) * t) - 1.0L) / (e - 1.0L);
            y = (n * en - e - e * x) / (e - 1.0L);
        }
        const Real u = pmt * x + last * en;
        const Real delta = Divide(Log(Divide(u, -first)), Divide(pmt * y + n * last * en, u));
        t -= delta;
        if (Converged(delta, t)) {
            SetResult(result, reverse ? std::expm1(t) : std::expm1(-t), a.summary);
            return;
        }
    }
    FailInvalidArgument("InterestRate");
}

// --- Cash flows ------------------------------------------------------------------

void NetPresentValue(Args args, int count, EvalValue& result) {
    if (count < 3) throw EvalError("Parameter count must be >= 3");
    std::vector<double> v(static_cast<std::size_t>(count));
    RealListArgs(args, count, v.data());
    if (!IsWhole(v.back())) throw EvalError("Incorrect integer type: PaymentTime");
    const int paymentTime = PaymentTimeArg(v.back());
    ArgSummary summary;
    for (const double x : v) summary.Add(x);
    const Real rate = v[0];
    RefuseRate(rate, "NetPresentValue");
    const Real discount = 1.0L / (1.0L + rate);
    // Horner's rule from the last flow: CF1 + v*(CF2 + v*(...)).
    Real sum = 0.0L;
    for (int i = count - 2; i >= 1; --i) sum = sum * discount + v[static_cast<std::size_t>(i)];
    if (paymentTime == 0) sum *= discount;
    SetResult(result, sum, summary);
}

// Newton's method on T = ln(1/(1 + rate)) over x = e^T, with the flows split by
// sign so that the equation reads ln(-Neg(x)) = ln(Pos(x)).
void InternalRateOfReturn(Args args, int count, EvalValue& result) {
    if (count < 2) throw EvalError("Parameter count must be >= 2");
    std::vector<double> v(static_cast<std::size_t>(count));
    RealListArgs(args, count, v.data());
    ArgSummary summary;
    for (const double x : v) summary.Add(x);
    const int flows = count - 1;
    const Real guess = v.back();

    // With every negative flow inside a prefix whose running sums stay
    // negative, the root is unique and T = 0 is a safe start.
    int k = 0;
    for (int i = 0; i < flows; ++i) {
        if (v[static_cast<std::size_t>(i)] < 0.0) k = i + 1;
    }
    bool signCondition = k > 0;
    Real running = 0.0L;
    for (int i = 0; i < k && signCondition; ++i) {
        running += v[static_cast<std::size_t>(i)];
        signCondition = running < 0.0L;
    }
    Real t = 0.0L;
    if (!signCondition) {
        if (!(guess > -1.0L)) FailInvalidArgument("InternalRateOfReturn");
        t = -std::log1p(guess);
    }

    for (int step = 0; step < kNewtonSteps; ++step) {
        const Real x = std::exp(t);
        Real pos = 0.0L, neg = 0.0L, dpos = 0.0L, dneg = 0.0L;
        for (int i = flows - 1; i >= 0; --i) {
            // Horner's rule for sum(cf*x^i) and for x times its derivative, sum(i*cf*x^i).
            const Real cf = v[static_cast<std::size_t>(i)];
            const bool positive = cf >= 0.0L;
            pos = pos * x + (positive ? cf : 0.0L);
            dpos = dpos * x + (positive ? i * cf : 0.0L);
            neg = neg * x + (positive ? 0.0L : cf);
            dneg = dneg * x + (positive ? 0.0L : i * cf);
        }
        if (pos <= neg) FailInvalidArgument("InternalRateOfReturn");
        if (neg >= 0.0L || pos <= 0.0L) {
            SetResult(result, -1.0L, summary);
            return;
        }
        const Real delta = Divide(Log(-neg / pos), Divide(dneg, neg) - Divide(dpos, pos));
        t -= delta;
        if (Converged(delta, t)) {
            SetResult(result, std::expm1(-t), summary);
            return;
        }
    }
    FailInvalidArgument("InternalRateOfReturn");
}

// --- Depreciation ------------------------------------------------------------

void SLNDepreciation(Args args, int count, EvalValue& result) {
    const FixedArgs a = CheckFixed(args, count, "Incorrect real type: Cost, Salvage, Life", {2},
                                   "Incorrect integer type: Life ");
    const std::int32_t life = RoundedCount(a.v[2]);
    if (life < 1) FailInvalidArgument("SLNDepreciation");
    SetResult(result, (static_cast<Real>(a.v[0]) - a.v[1]) / life, a.summary);
}

void SYDDepreciation(Args args, int count, EvalValue& result) {
    const FixedArgs a = CheckFixed(args, count, "Incorrect real type: Cost, Salvage, Life, Period", {2, 3},
                                   "Incorrect integer type: Life or Period");
    const Real cost = a.v[0], salvage = a.v[1];
    const Real life = RoundedCount(a.v[2]);
    const Real period = RoundedCount(a.v[3]);
    if (period < 1 || period > life || salvage >= cost) {
        SetResult(result, 0.0L, a.summary);
        return;
    }
    SetResult(result, (cost - salvage) * 2.0L * (life - period + 1.0L) / (life * (life + 1.0L)), a.summary);
}

void DoubleDecliningBalance(Args args, int count, EvalValue& result) {
    const FixedArgs a = CheckFixed(args, count, "Incorrect real type: Cost, Salvage, Life, Period", {2, 3},
                                   "Incorrect integer type: Life or Period");
    const Real cost = a.v[0], salvage = a.v[1];
    const std::int32_t life = RoundedCount(a.v[2]);
    const std::int32_t period = RoundedCount(a.v[3]);
    Real d = 0.0L;
    if (period < 1 || period > life || life < 1 || salvage >= cost) {
        d = 0.0L;
    } else if (life <= 2) {
        d = period == 1 ? cost - salvage : 0.0L;
    } else {
        const Real rate = 2.0L / life;
        const Real book = cost * IntPower(1.0L - rate, static_cast<std::int64_t>(period) - 1);
        d = rate * book;
        if (d > book - salvage) d = book - salvage;
        if (d < 0.0L) d = 0.0L;
    }
    SetResult(result, d, a.summary);
}

}  // namespace numora::datetime
