#pragma once
// Texts the workspace's own host functions raise: `Conv` and the two
// interpolation functions. Their families raise their further texts themselves.

#include <string_view>

namespace numora::workspace {

// Conv
inline constexpr std::string_view kIncorrectRealType = "Incorrect real type";
inline constexpr std::string_view kCategoryIdNotInteger = "Id of unit category must be un integer : ";
inline constexpr std::string_view kFromUnitIdNotInteger = "Id of convert from unit must be un integer : ";
inline constexpr std::string_view kToUnitIdNotInteger = "Id of convert to unit must be un integer : ";
inline constexpr std::string_view kCheckConversions = "Please check conversions";
inline constexpr std::string_view kIncorrectCategoryId = "Incorrect id of unit category  : ";
inline constexpr std::string_view kIncorrectFromUnitId = "Incorrect id of convert from unit : ";
inline constexpr std::string_view kIncorrectToUnitId = "Incorrect id of convert to unit : ";
inline constexpr std::string_view kNoConversionDefinition = "No unit converion definition";

// Lagrange, CubicSpline
inline constexpr std::string_view kIncorrectRealTypeForParameter = "Incorrect real type for the parameter ";
inline constexpr std::string_view kSheetNumberNotInteger = "Incorrect integer type: Sheet number";
inline constexpr std::string_view kSheetNumberRange = "Sheet number must be between 1 and ";
inline constexpr std::string_view kSheetPrefix = "Sheet";
inline constexpr std::string_view kTooFewLagrangePoints = ": Number of interpolating points must be >=2";
inline constexpr std::string_view kTooFewSplinePoints = ": Number of interpolating points must be >=4";

// An id or a sheet number may carry a fractional part up to this size.
inline constexpr double kIdTolerance = 1e-13;

}  // namespace numora::workspace
