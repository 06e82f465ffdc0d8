/*
 * Checks the arguments of the two interpolation functions, calls the sheets and stores the answer.
 * The empty sheets throw the too-few-points message instead of computing anything.
 */
#include "workspace/interpolation_sheets.h"

#include <cmath>
#include <string>

#include "engine/engine_error.h"
#include "workspace/host_function_messages.h"

namespace numora::workspace {
namespace {

std::string SheetMessage(int sheet, std::string_view text) {
    return std::string(kSheetPrefix) + std::to_string(sheet) + std::string(text);
}

// x and the sheet number, checked in the functions' order.
struct Arguments {
    double x;
    int sheet;
};

// Expects two arguments, as the host function table registers them; both are read whatever `count`
// is. Types are checked first, and the message numbers them from 1.
Arguments Check(const InterpolationSheets& sheets, EvalValue* const* args, int count) {
    for (int i = 0; i < count; ++i) {
        if (!args[i]->IsReal() && !args[i]->IsCurrency()) {
            throw EvalError(std::string(kIncorrectRealTypeForParameter) + std::to_string(i + 1));
        }
    }
    const double number = AsDouble(*args[1]);
    const double whole = std::trunc(number);
    // A number just above a whole one passes, such as 2.00000000000005 for sheet 2, but
    // 1.99999999999995 truncates to 1 and is refused. The negated test also refuses NaN, including
    // the one infinity gives.
    if (!(std::fabs(number - whole) <= kIdTolerance)) throw EvalError(std::string(kSheetNumberNotInteger));
    const int sheetCount = sheets.SheetCount();
    // Compared as doubles, so the cast to int below only sees a number within range.
    if (!(whole >= 1 && whole <= sheetCount)) {
        throw EvalError(std::string(kSheetNumberRange) + std::to_string(sheetCount));
    }
    return {AsDouble(*args[0]), static_cast<int>(whole)};
}

void Store(double value, EvalValue& result) { result = std::isnan(value) ? EvalValue::Null() : EvalValue::Real(value); }

}  // namespace

double EmptyInterpolationSheets::Lagrange(double, int sheet) {
    throw EvalError(SheetMessage(sheet, kTooFewLagrangePoints));
}

double EmptyInterpolationSheets::CubicSpline(double, int sheet) {
    throw EvalError(SheetMessage(sheet, kTooFewSplinePoints));
}

void LagrangeRoutine(InterpolationSheets& sheets, EvalValue* const* args, int count, EvalValue& result) {
    // Set before the checks, so the result is already Null if one of them throws.
    result = EvalValue::Null();
    const Arguments a = Check(sheets, args, count);
    Store(sheets.Lagrange(a.x, a.sheet), result);
}

void CubicSplineRoutine(InterpolationSheets& sheets, EvalValue* const* args, int count, EvalValue& result) {
    result = EvalValue::Null();
    const Arguments a = Check(sheets, args, count);
    Store(sheets.CubicSpline(a.x, a.sheet), result);
}

}  // namespace numora::workspace
