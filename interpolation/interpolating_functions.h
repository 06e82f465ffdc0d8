#pragma once
// The interpolating polynomial and the cubic splines over a sheet's sorted
// points. Failures throw EvalError with the functions' texts, as host
// routines report them.

#include <vector>

#include "interpolation/sheet_points.h"

namespace numora::interpolation {

// The spline option of a sheet.
enum class TCubicSplineOptions { Natural = 1, Periodic = 2 };

// Whether x lies within [x0, x(n-1)], the ends taken with the workspace's
// tolerant equality.
bool InsideRange(const SheetPoints& points, double x);

// The interpolating polynomial through all points at x, summed in index
// order: F[i] times the product over m != i of (x - X[m]) / (X[i] - X[m]).
// Throws "Not defined for this arguments: " + x outside the range.
double LagrangeValue(const SheetPoints& points, double x);

// The second derivatives M at the knots of the natural or periodic spline
// (at least 4 points, abscissae distinct). Throws "Sheet" + k + ": " + the
// solver's status, or the periodic condition's message.
std::vector<double> SplineMoments(const SheetPoints& points, TCubicSplineOptions option, int sheet);

// The spline with moments `m` at x, in the first interval holding x.
// Throws "Not defined for this arguments: " + x outside the range.
double SplineValue(const SheetPoints& points, const std::vector<double>& m, double x);

}  // namespace numora::interpolation
