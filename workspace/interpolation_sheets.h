#pragma once
// What the host functions `Lagrange` and `CubicSpline` need from the
// interpolation sheets. The interpolation family implements it over its
// sheets and caches; the calculator starts with one sheet holding one empty
// row, which is too few points for either function.

#include "engine/host_function.h"

namespace numora::workspace {

class InterpolationSheets {
public:
    virtual ~InterpolationSheets() = default;

    virtual int SheetCount() const = 0;
    // The value at x over sheet 1..SheetCount() (checked by the caller); NaN
    // is allowed and becomes Null. Throws EvalError with the sheet's message.
    virtual double Lagrange(double x, int sheet) = 0;
    virtual double CubicSpline(double x, int sheet) = 0;
};

// One sheet with a single data row and no points in it.
class EmptyInterpolationSheets final : public InterpolationSheets {
public:
    int SheetCount() const override { return 1; }
    double Lagrange(double x, int sheet) override;
    double CubicSpline(double x, int sheet) override;
};

// The routines of the two host functions (x, sheet): argument checks, then the
// sheets. Throw EvalError with the functions' texts.
void LagrangeRoutine(InterpolationSheets& sheets, EvalValue* const* args, int count, EvalValue& result);
void CubicSplineRoutine(InterpolationSheets& sheets, EvalValue* const* args, int count, EvalValue& result);

}  // namespace numora::workspace
