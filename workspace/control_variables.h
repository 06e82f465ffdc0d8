#pragma once
// The six control variables that drive the tool windows: from, to and step
// (function table), colwidth (its column widths), dettolerance (linear
// solver) and integrtolerance (numerical integration). Each setter checks its
// value and falls back to the default, so a reader always gets a usable value.

#include <array>
#include <string_view>

#include "workspace/workspace_content.h"

namespace numora::workspace {

inline constexpr int kControlVariableCount = 6;

// Index order 1..6: from, to, step, colwidth, dettolerance, integrtolerance.
inline constexpr std::array<double, kControlVariableCount> kControlVariableDefaults = {-100.0, 100.0, 0.1, 150.0,
                                                                                     1e-14, 1e-14};

class ControlVariables {
public:
    // At their defaults.
    ControlVariables();

    // The value by index 1..6; NaN for any other index.
    double Get(int index) const;
    // Applies the index's check; any other index does nothing.
    void Set(int index, double value);

    // The value `value` would be stored as at `index` (1..6), without storing it.
    static double Checked(int index, double value);

private:
    std::array<double, kControlVariableCount> values_;
};

// 1..6 for a control variable's name (letter case ignored), 0 otherwise.
int ControlVariableNumber(std::string_view name);

}  // namespace numora::workspace
