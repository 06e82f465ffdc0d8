/*
 * Exercises the six control variables on their own, without a session: what the setter stores, the
 * defaults, the index limits and the lookup by name. Each setter case starts from a new object, so
 * a refused value shows up as the untouched default, such as 0.1 after setting the step to -1.
 */
#include "workspace/control_variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace numora::workspace {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SetterCase {
    int index;
    double value;
    double stored;
};

class ControlVariableSetter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(ControlVariableSetter, StoresTheCheckedValue) {
    const SetterCase& c = GetParam();
    ControlVariables controls;
    controls.Set(c.index, c.value);
    EXPECT_EQ(controls.Get(c.index), c.stored) << "index " << c.index << " value " << c.value;
}

// For the column width the truncation comes before the range check: 200.99 becomes 200 and is
// stored, while 9.99 becomes 9 and leaves 150.
INSTANTIATE_TEST_SUITE_P(
    Checks, ControlVariableSetter,
    ::testing::Values(
        // from, to: anything finite.
        SetterCase{1, -5e300, -5e300}, SetterCase{1, kNaN, -100}, SetterCase{1, -kInf, -100},
        SetterCase{2, 0, 0}, SetterCase{2, kInf, 100},
        // step: finite, above 0 and above 1e-13.
        SetterCase{3, 0.5, 0.5}, SetterCase{3, 0, 0.1}, SetterCase{3, -1, 0.1}, SetterCase{3, 1e-13, 0.1},
        SetterCase{3, 2e-13, 2e-13}, SetterCase{3, kInf, 0.1},
        // colwidth: truncated, then 10 to 200.
        SetterCase{4, 12.9, 12}, SetterCase{4, 10, 10}, SetterCase{4, 200.99, 200}, SetterCase{4, 9.99, 150},
        SetterCase{4, 300, 150}, SetterCase{4, kNaN, 150}, SetterCase{4, -kInf, 150},
        // tolerances: finite and above 0.
        SetterCase{5, 1e-10, 1e-10}, SetterCase{5, -1, 1e-14}, SetterCase{5, 0, 1e-14},
        SetterCase{6, 1e-3, 1e-3}, SetterCase{6, kInf, 1e-14}));

TEST(ControlVariables, StartAtTheirDefaults) {
    const ControlVariables controls;
    for (int i = 1; i <= kControlVariableCount; ++i) EXPECT_EQ(controls.Get(i), kControlVariableDefaults[i - 1]);
}

TEST(ControlVariables, IndexOutsideOneToSix) {
    ControlVariables controls;
    // Tested with isnan because NaN does not compare equal even to itself. Setting an index
    // outside the range is ignored without touching the six values.
    EXPECT_TRUE(std::isnan(controls.Get(0)));
    EXPECT_TRUE(std::isnan(controls.Get(7)));
    controls.Set(0, 5);
    controls.Set(7, 5);
    for (int i = 1; i <= kControlVariableCount; ++i) EXPECT_EQ(controls.Get(i), kControlVariableDefaults[i - 1]);
}

TEST(ControlVariables, NamesByNumber) {
    EXPECT_EQ(ControlVariableNumber("from"), 1);
    EXPECT_EQ(ControlVariableNumber("STEP"), 3);
    EXPECT_EQ(ControlVariableNumber("IntegrTolerance"), 6);
    // The form with the underscore belongs to the host function, not to the variable, so it gives
    // 0, the answer for an unknown name.
    EXPECT_EQ(ControlVariableNumber("_from"), 0);
    EXPECT_EQ(ControlVariableNumber("x"), 0);
}

}  // namespace
}  // namespace numora::workspace
