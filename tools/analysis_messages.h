/*
 * Holds fixed texts as compile-time string views, with one shared definition for every source that
 * includes them. Some are whole messages; others are prefixes or tail fragments that a value is
 * joined to, so their blanks and punctuation are part of the layout. IntegrateAdaptive copies two
 * of them into the IntegrationError it throws.
 */
#pragma once
// The texts of the differentiation, equivalence and integration tools, as
// their windows and numora-calc show them.

#include <string_view>

namespace numora::tools {

// Window captions.
inline constexpr std::string_view kDifferentiationCaption = "Symbolic Differentiate";
inline constexpr std::string_view kEquivalenceCaption = "Are expressions equivalent?";
inline constexpr std::string_view kIntegrationCaption = "Numerical Integration";

// Differentiation.
inline constexpr std::string_view kExpressionCaption = "Mathematical expression";
inline constexpr std::string_view kDiffVariableCaption = "Diff Variable:";
inline constexpr std::string_view kInitialDiffVariable = "x";
inline constexpr std::string_view kDifferentiateButton = "&Differentiate";
inline constexpr std::string_view kDerivativeCaption = "Derivative";

// Equivalence test.
inline constexpr std::string_view kFirstExpressionCaption = "First expression";
inline constexpr std::string_view kSecondExpressionCaption = "Second expression";
inline constexpr std::string_view kTestMenu = "&Test";
inline constexpr std::string_view kFirstExpressionPrefix = "First expression -> ";
inline constexpr std::string_view kSecondExpressionPrefix = "Second expression -> ";
inline constexpr std::string_view kOnlyOneExpression = "Please insert only one expression";
inline constexpr std::string_view kVerdictYes = "Yes";
inline constexpr std::string_view kVerdictNo = "No";
inline constexpr std::string_view kVerdictIndeterminate = "Indeterminate";

// Integration: captions, labels and result prefixes.
inline constexpr std::string_view kFunctionCaption = "Function to Integrate:";
inline constexpr std::string_view kIntegrateButton = "&Integrate";
inline constexpr std::string_view kResultCaption = "Result:";
inline constexpr std::string_view kFromLabel = "From:";
inline constexpr std::string_view kToLabel = "To:";
// Ends in a blank, unlike kFromLabel, so a value can follow directly: with 0 it reads "From: 0".
inline constexpr std::string_view kFromPrefix = "From: ";
inline constexpr std::string_view kToPrefix = "To: ";
inline constexpr std::string_view kFunctionPrefix = "Function: ";
inline constexpr std::string_view kOnlyOneFunction = "Please enter only one function to Integrate!";
// A limit has to be a number the rule can step between.
inline constexpr std::string_view kLimitNotFinite = "The limit is not a finite real number";

// The integration rule's own failures (DGAINT).
inline constexpr std::string_view kIncorrectLimits = "DGAINT-> Incorrect Integral limits: From >= To";
// Ends in a colon and a blank, so it needs text after it; kNoConvergence is the form that stands
// alone.
inline constexpr std::string_view kNoConvergenceToAccuracy =
    "DGAINT->Integral failed to converge to prescribed accuracy: ";
inline constexpr std::string_view kRuleOnlyOneFunction = "DGAINT-> Please enter only one function to Integrate!";
// Thrown when f gives no finite value at any of a piece's 21 nodes; with even one good node the
// piece is kept and put first in line for halving.
inline constexpr std::string_view kNoConvergence = "DGAINT->Integral failed to converge";
inline constexpr std::string_view kInvalidDoubleType = "DGAINT-> Invalid Double Type";
// After the accuracy message: how far the rule got.
inline constexpr std::string_view kBestEstimate = "; best estimate ";
// The tail fragments bring their own separators: joined with 0.5 and 0.01 they read "; best
// estimate 0.5, estimated error 0.01".
inline constexpr std::string_view kEstimatedError = ", estimated error ";
// Matches IntegrationResult::diverging, which is set only on a result that did not converge.
inline constexpr std::string_view kSeemsToDiverge = "; the integral seems to diverge";

}  // namespace numora::tools
