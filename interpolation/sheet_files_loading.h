#pragma once
// Sheets filled from files named on a command line: "FILE" or
// "FILE:periodic", one sheet each, in order.

#include <string>
#include <vector>

#include "interpolation/interpolation_table.h"

namespace numora::interpolation {

// A sheet file named with its spline option.
struct SheetFileArgument {
    std::string file;
    TCubicSplineOptions option = TCubicSplineOptions::Natural;
};

// "FILE:periodic" is FILE with the periodic spline; anything else is a file name.
SheetFileArgument ParseSheetFileArgument(const std::string& text);

// Reads each file into its own sheet: the first into sheet 1, each later one
// into a new sheet after it, with the named option. The message of the first
// file that could not be read, else empty.
std::string LoadSheetFiles(InterpolationTable& table, const std::vector<std::string>& arguments);

}  // namespace numora::interpolation
