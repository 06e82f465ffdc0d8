/*
 * Holds six numeric settings under indexes 1 to 6 and keeps each within its limits. Set passes a
 * value through Checked, which returns either a usable value or that index's default, so Get needs
 * no checks beyond the index.
 */
#include "workspace/control_variables.h"

#include <cmath>

#include "common/ascii_text.h"

namespace numora::workspace {

ControlVariables::ControlVariables() : values_(kControlVariableDefaults) {}

double ControlVariables::Get(int index) const {
    if (index < 1 || index > kControlVariableCount) return std::nan("");
    return values_[static_cast<std::size_t>(index - 1)];
}

void ControlVariables::Set(int index, double value) {
    if (index < 1 || index > kControlVariableCount) return;
    values_[static_cast<std::size_t>(index - 1)] = Checked(index, value);
}

// `index` must be 1 to 6, because the default is read from the array before the switch. Set makes
// sure of this first.
double ControlVariables::Checked(int index, double value) {
    const double fallback = kControlVariableDefaults[static_cast<std::size_t>(index - 1)];
    const bool finite = std::isfinite(value);
    switch (index) {
        case 1:  // from
        case 2:  // to
            return finite ? value : fallback;
        case 3:  // step
            // Zero, negative and tiny steps become 0.1.
            return finite && value > 0 && std::fabs(value) > 1e-13 ? value : fallback;
        case 4: {  // colwidth: a whole number of pixels
            if (!finite) return fallback;
            // The fraction is cut before the range test: 200.7 is kept as 200, while 9.9 becomes 9
            // and falls back to 150.
            const double whole = std::trunc(value);
            return whole >= 10 && whole <= 200 ? whole : fallback;
        }
        case 5:  // dettolerance
        case 6:  // integrtolerance
            return finite && value > 0 ? value : fallback;
        default:
            return std::nan("");
    }
}

// Array position plus one, which leaves 0 free to mean no match.
int ControlVariableNumber(std::string_view name) {
    for (std::size_t i = 0; i < kControlVariableNames.size(); ++i) {
        if (common::EqualsIgnoreCase(name, kControlVariableNames[i])) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace numora::workspace
