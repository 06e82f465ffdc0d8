// Every function against values computed once with mpmath at high precision
// (reference_values.h, written by make_reference_values.py): 1e-13 relative,
// 1e-13 absolute beside a zero, across each domain and into the tails.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/value_text.h"
#include "host_call.h"
#include "reference_values.h"
#include "statistics/statistical_host_functions.h"

using namespace numora;

TEST(StatisticalAccuracy, AgreesWithHighPrecisionReference) {
    for (const ReferenceCase& c : kReferenceCases) {
        const int count = test::HostRecord(c.name).ArgCount;
        std::vector<EvalValue> args;
        std::string call = std::string(c.name) + "(";
        for (int i = 0; i < count; ++i) {
            args.push_back(EvalValue::Real(c.args[i]));
            call += (i ? ", " : "") + RealToText(c.args[i]);
        }
        call += ")";
        const test::Outcome o = test::CallHost(c.name, args);
        ASSERT_TRUE(o.ok) << call << ": " << test::Describe(o);
        const double tolerance = c.absolute ? 1e-13 : 1e-13 * std::fabs(c.value);
        EXPECT_NEAR(o.value, c.value, tolerance)
            << call << " relative error " << std::fabs(o.value - c.value) / std::fabs(c.value);
    }
}

TEST(StatisticalAccuracy, ReferenceSampleCoversEveryFunction) {
    std::set<std::string> sampled;
    for (const ReferenceCase& c : kReferenceCases) sampled.insert(c.name);
    for (const TUserFuncRec& rec : stats::StatisticalHostFunctions())
        EXPECT_TRUE(sampled.count(rec.Name)) << rec.Name << " has no reference values";
}
