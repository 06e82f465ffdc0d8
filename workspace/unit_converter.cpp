/*
 * Validates the arguments of a unit conversion and hands them to a UnitConverter, reporting each
 * refusal as an EvalError. The order of the checks decides which message the user sees when
 * several things are wrong.
 */
#include "workspace/unit_converter.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/engine_error.h"
#include "engine/value_text.h"
#include "workspace/host_function_messages.h"

namespace numora::workspace {
namespace {

[[noreturn]] void Fail(std::string_view text, const EvalValue& argument) {
    throw EvalError(std::string(text) + ValueToText(argument));
}

// An id: a whole number (within the tolerance), truncated.
double WholeId(const EvalValue& argument, std::string_view notInteger) {
    const double value = AsDouble(argument);
    const double whole = std::trunc(value);
    // The negated comparison also rejects NaN and infinity, whose difference is NaN and compares
    // false.
    if (!(std::fabs(value - whole) <= kIdTolerance)) Fail(notInteger, argument);
    return whole;
}

// Compares as double, so a huge id is refused before the cast to int could overflow.
bool InRange(double id, int count) { return id >= 1 && id <= count; }

}  // namespace

double UncheckedUnitConverter::Convert(int, int, int, double) { throw EvalError(std::string(kCheckConversions)); }

void ConvRoutine(UnitConverter& converter, EvalValue* const* args, int count, EvalValue& result) {
    // The result is NaN from the start and stays so when a later check or the conversion throws.
    result = EvalValue::Real(std::numeric_limits<double>::quiet_NaN());
    for (int i = 0; i < count; ++i) {
        if (!args[i]->IsReal() && !args[i]->IsCurrency()) throw EvalError(std::string(kIncorrectRealType));
    }
    // Reads four arguments whatever count says, so the caller must supply at least four.
    const double category = WholeId(*args[0], kCategoryIdNotInteger);
    const double from = WholeId(*args[1], kFromUnitIdNotInteger);
    const double to = WholeId(*args[2], kToUnitIdNotInteger);
    if (!converter.Checked()) throw EvalError(std::string(kCheckConversions));
    if (!InRange(category, converter.CategoryCount())) Fail(kIncorrectCategoryId, *args[0]);
    const int categoryId = static_cast<int>(category);
    // Asked for after the category check, since the unit count is defined for categories 1 to
    // count.
    const int units = converter.UnitCount(categoryId);
    if (!InRange(from, units)) Fail(kIncorrectFromUnitId, *args[1]);
    if (!InRange(to, units)) Fail(kIncorrectToUnitId, *args[2]);
    result = EvalValue::Real(converter.Convert(categoryId, static_cast<int>(from), static_cast<int>(to),
                                               AsDouble(*args[3])));
}

}  // namespace numora::workspace
