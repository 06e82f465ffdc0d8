#pragma once
// The linear systems solver's own texts: its default system, the Results
// headings, its messages and its file's titles and filter.

#include <string_view>

namespace numora::linsys {

inline constexpr std::string_view kWindowCaption = "System of linear equations solver";
// The system's line in the list of unsaved changes, followed by its file name.
inline constexpr std::string_view kUnsavedSystem = "Linear system";

// A new window's system.
inline constexpr std::string_view kDefaultVariables = "x,y,z";
inline constexpr std::string_view kDefaultEquations = "sin(e) x+ 2 y+ 3 z+1,\r\n4 x + 5 y+6 z-2,\r\n7 x+ 8 y+ 9 z+3";

// Results headings.
inline constexpr std::string_view kSolutionHeading = "Solution:";
inline constexpr std::string_view kSolutionSeparator = " = ";
inline constexpr std::string_view kDeterminantHeading = "Determinant = ";
inline constexpr std::string_view kInverseHeading = "Inverse  matrix :";
inline constexpr std::string_view kInitialMatrixHeading = "Initial matrix:";
inline constexpr std::string_view kRightPartHeading = "Right part:";

// Building the system (shown in Results).
inline constexpr std::string_view kNotLinear = "System of equations is not linear";
inline constexpr std::string_view kCountMismatch = "Number of variables do not corespond with number of equations";
// An equation whose value is neither real nor complex (a boolean, say) has no coefficients.
inline constexpr std::string_view kNotNumericPrefix = "Not a number in equation ";

// Size limits, checked before the equations are compiled: building
// evaluates every equation once per unknown, the matrix and the inverse hold
// unknowns squared entries, and compiling takes tens of bytes per character.
// "Too many unknowns: " + count + ", the limit is " + limit.
inline constexpr std::string_view kTooManyUnknowns = "Too many unknowns: ";
inline constexpr std::string_view kEquationsTooLong = "The equations are too long: ";
inline constexpr std::string_view kLimitIs = ", the limit is ";
inline constexpr std::string_view kCharactersWord = " characters";

// Solving (shown in a message box).
inline constexpr std::string_view kDeterminantZero = "System is ill conditioned: Determinat is zero";
inline constexpr std::string_view kDeterminantSmallPrefix = "System is ill conditioned: Determinat is ";
// Floating-point arithmetic overflows silently; these stop a NaN or an
// infinity from being listed as if it were a result.
inline constexpr std::string_view kDeterminantNotFinitePrefix = "System cannot be solved: Determinant is ";
inline constexpr std::string_view kSolutionNotFinitePrefix = "System cannot be solved: no finite value for unknown number ";

// The system file.
inline constexpr std::string_view kVariablesTitle = "List of variables";
inline constexpr std::string_view kEquationsTitle = "System of linear equatins";
inline constexpr std::string_view kBadFileFormat = "Bad file format";
inline constexpr std::string_view kFileFilter =
    "System of linear equatins files (*.sle)|*.sle|Text files (*.txt)|*.txt|All files (*.)|*.";
inline constexpr std::string_view kFileExtension = "sle";
// A brace in either text would end its section early when the file is read back.
inline constexpr std::string_view kBraceNotSaved =
    "The system was not saved: a brace '{' or '}' in the variables or the equations would not read back";

}  // namespace numora::linsys
