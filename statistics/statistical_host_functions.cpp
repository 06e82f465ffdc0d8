/*
 * Publishes the statistical functions to the expression engine as a table of host functions. A
 * constexpr array pairs each function's name with a uniform wrapper, made at compile time from the
 * function's own signature, and with the rules for checking its arguments. The registration
 * function turns each row into an engine record whose callback leads back to that row. Every call
 * then takes one path: check the arguments, compute, translate exceptions, classify NaN and
 * infinity, and store the value.
 */
#include "statistics/statistical_host_functions.h"

#include <cmath>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/engine_error.h"
#include "statistics/argument_checks.h"
#include "statistics/distributions.h"
#include "statistics/special_functions.h"

namespace numora::stats {

namespace {

// Left undefined, so a function that takes or returns anything but double fails to compile when
// put in the table.
template <class F>
struct Arity;
template <class... A>
struct Arity<double (*)(A...)> {
    static constexpr int value = sizeof...(A);
};

template <auto F, std::size_t... I>
double ApplyTo(const Arguments& a, std::index_sequence<I...>) {
    return F(a[I]...);
}

// F is a template argument, so each function gets its own instance with one common signature,
// which a plain function pointer can hold.
template <auto F>
double Apply(const Arguments& a) {
    return ApplyTo<F>(a, std::make_index_sequence<Arity<decltype(F)>::value>{});
}

struct Entry {
    const char* name;
    int argCount;
    double (*compute)(const Arguments&);
    unsigned integerMask;  // bit i: parameter i + 1 must be an integer
    IntegerText integerText;
    bool infiniteLimit;    // at a probability (first argument) of 0 or 1 the value is an infinite limit
};

// Bit mask of 1-based parameter positions.
template <class... P>
constexpr unsigned Integers(P... positions) {
    // Integers(2, 3) gives binary 10 | 100 = 6. Positions start at 1, as 0 would shift by a
    // negative amount.
    return ((1u << (positions - 1)) | ... | 0u);
}

// The argument count comes from F's signature and cannot drift from it; the mask positions are not
// compared with it and must be kept in step by hand.
template <auto F>
constexpr Entry Make(const char* name, unsigned integerMask = 0, IntegerText text = IntegerText::Common,
                    bool infiniteLimit = false) {
    return {name, Arity<decltype(F)>::value, &Apply<F>, integerMask, text, infiniteLimit};
}

// Mask positions follow each C++ signature, so the degrees of freedom are parameter 2 in
// ChiSquareLess but 3 in ChiSquareBetween.
constexpr Entry kEntries[] = {
    Make<InverseGamma>("InverseGamma"),
    Make<Gamma>("Gamma"),
    Make<LnGamma>("LnGamma"),
    Make<IncompleteGamma>("IncompleteGamma"),
    Make<IncompleteGamma2>("IncompleteGamma2"),
    Make<Beta>("Beta"),
    Make<LnBeta>("LnBeta"),
    Make<IncompleteBeta>("IncompleteBeta"),
    Make<Hermite>("Hermite", Integers(2), IntegerText::HermiteOrder),
    Make<NormalZ>("NormalZ"),
    Make<NormalPDF>("NormalPDF"),
    Make<NormalLess>("NormalLess"),
    Make<NormalGreater>("NormalGreater"),
    Make<InvNormalGreater>("InvNormalGreater"),
    Make<InvNormalLess>("InvNormalLess"),
    Make<NormalDistLess>("NormalDistLess"),
    Make<NormalDistGreater>("NormalDistGreater"),
    Make<NormalDistBetween>("NormalDistBetween"),
    Make<InvNormalDistLess>("InvNormalDistLess"),
    Make<InvNormalDistGreater>("InvNormalDistGreater"),
    Make<ZAlpha>("ZAlpha"),
    Make<LogNormalPDF>("LogNormalPDF"),
    Make<LogNormalLess>("LogNormalLess"),
    Make<LogNormalBetween>("LogNormalBetween"),
    Make<LogNormalGreater>("LogNormalGreater"),
    Make<InvLogNormalLess>("InvLogNormalLess"),
    Make<InvLogNormalGreater>("InvLogNormalGreater"),
    Make<ChiSquareLess>("ChiSquareLess", Integers(2)),
    Make<ChiSquareGreater>("ChiSquareGreater", Integers(2)),
    Make<ChiSquareBetween>("ChiSquareBetween", Integers(3)),
    Make<InvChiSquareLess>("InvChiSquareLess", Integers(2)),
    Make<InvChiSquareGreater>("InvChiSquareGreater", Integers(2)),
    Make<InvChiSquare>("InvChiSquare", Integers(2)),
    Make<FDistLess>("FDistLess", Integers(2, 3)),
    Make<FDistGreater>("FDistGreater", Integers(2, 3)),
    Make<FDistBetween>("FDistBetween", Integers(3, 4)),
    Make<InvFDistLess>("InvFDistLess", Integers(2, 3), IntegerText::Common, true),
    Make<InvFDistGreater>("InvFDistGreater", Integers(2, 3), IntegerText::Common, true),
    Make<StudentTLess>("StudentTLess", Integers(2)),
    Make<StudentTGreater>("StudentTGreater", Integers(2)),
    Make<StudentTBetween>("StudentTBetween", Integers(3)),
    Make<InvStudentTLess>("InvStudentTLess", Integers(2), IntegerText::Common, true),
    Make<InvStudentTGreater>("InvStudentTGreater", Integers(2), IntegerText::Common, true),
    Make<BinomialEq>("BinomialEq", Integers(2, 3)),
    Make<BinomialLess>("BinomialLess", Integers(2, 3)),
    Make<BinomialGreater>("BinomialGreater", Integers(2, 3)),
    Make<BinomialBetween>("BinomialBetween", Integers(2, 3, 4)),
    Make<PoissonEq>("PoissonEq", Integers(2)),
    Make<PoissonLess>("PoissonLess", Integers(2)),
    Make<PoissonGreater>("PoissonGreater", Integers(2)),
    Make<PoissonBetween>("PoissonBetween", Integers(2, 3)),
    Make<ExponentialLess>("ExponentialLess"),
    Make<ExponentialGreater>("ExponentialGreater"),
    Make<ExponentialBetween>("ExponentialBetween"),
    Make<Permutation>("Permutation", Integers(1, 2)),
    Make<BinomialCoeff>("BinomialCoeff", Integers(1, 2)),
};

static_assert(std::size(kEntries) == 56);

// Checking stays outside the try block, so its exceptions reach the caller unchanged. The result
// is Null until the last line, so a call that throws leaves no stale value.
void Call(const Entry& entry, EvalValue* const* args, int count, EvalValue& result) {
    result = EvalValue::Null();
    const Arguments a = CheckArguments(args, count, entry.integerMask, entry.integerText);
    // The policy makes Boost return its errors as values; anything that still
    // escapes as an exception becomes a math error, never Boost's own text.
    double value;
    try {
        value = entry.compute(a);
    } catch (const EvalError&) {
        // These rethrows must come before the std::exception handler, which would turn bad_alloc,
        // and any other type derived from it, into an invalid operation.
        throw;
    } catch (const MathError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::overflow_error&) {
        throw MathError(kOverflow);
    } catch (const std::exception&) {
        throw MathError(kInvalidOp);
    }
    // No argument is NaN, so a NaN value is an undefined operation (an infinite
    // argument where the function has no limit); an infinite value from finite
    // arguments is an overflow.
    if (std::isnan(value)) throw MathError(kInvalidOp);
    // Student's inverse at p = 0 may return an infinity, but the same infinity at p = 0.5 is an
    // overflow. Unflagged functions get no such exemption.
    if (std::isinf(value) && !(entry.infiniteLimit && (a[0] == 0 || a[0] == 1))) {
        bool finiteArguments = true;
        for (int i = 0; i < count; ++i) finiteArguments = finiteArguments && std::isfinite(a[i]);
        if (finiteArguments) throw MathError(kOverflow);
    }
    result = EvalValue::Real(value);
}

}  // namespace

TUserFuncArray StatisticalHostFunctions() {
    TUserFuncArray table;
    table.reserve(std::size(kEntries));
    // Iterating by reference matters: the callback keeps the address of the row, which is static
    // and outlives the returned table, while a copy would die with each pass.
    for (const Entry& entry : kEntries) {
        TUserFuncRec rec;
        rec.Name = entry.name;
        rec.CallKind = 1;
        rec.Bound = [s = &entry](EvalValue* const* args, int count, EvalValue& result) {
            Call(*s, args, count, result);
        };
        rec.ArgCount = entry.argCount;
        table.push_back(std::move(rec));
    }
    return table;
}

}  // namespace numora::stats
