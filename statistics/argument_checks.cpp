/*
 * Turns evaluator arguments into plain doubles or throws at the first one that fails. Each check
 * passes over all arguments before the next begins, so a wrong kind in the second is reported
 * ahead of a NaN in the first.
 */
#include "statistics/argument_checks.h"

#include <cmath>
#include <string>

#include "engine/engine_error.h"

namespace numora::stats {

namespace {

[[noreturn]] void Raise(const char* text, int position) {
    throw EvalError(text + std::to_string(position));
}

}  // namespace

Arguments CheckArguments(const EvalValue* const* args, int count, unsigned integerMask, IntegerText text) {
    // Slots beyond count stay 0.
    Arguments values{};
    for (int i = 0; i < count; ++i) {
        const EvalValue& v = *args[i];
        if (v.kind != ValueKind::Real && v.kind != ValueKind::Currency)
            Raise("Incorrect real type for the parameter ", i + 1);
        values[i] = AsDouble(v);
    }
    for (int i = 0; i < count; ++i)
        if (std::isnan(values[i])) Raise("Value is NAN (Not A Number) for the parameter ", i + 1);
    for (int i = 0; i < count; ++i) {
        // A mask of 5 (binary 101) checks parameters 1 and 3.
        if (!(integerMask & (1u << i))) continue;
        // An infinity has no fractional part and passes; the functions bound it.
        double whole = 0.0;
        // 3 + 1e-14 passes and becomes 3; 2.5 leaves 0.5 and throws.
        const double fraction = std::modf(values[i], &whole);
        if (std::fabs(fraction) > kIntegerTolerance) {
            if (text == IntegerText::HermiteOrder) throw EvalError("Incorrect integer type: Order of Hermite");
            Raise("Incorrect  integer for the parameter ", i + 1);
        }
        values[i] = whole;
    }
    return values;
}

}  // namespace numora::stats
