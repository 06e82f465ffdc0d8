// Statistics over argument lists: checks, documented values, failures, and
// values compared with exact rational arithmetic (Python fractions; roots
// with mpmath), the moments taken directly about the mean.

#include <gtest/gtest.h>

#include "datetime_test_support.h"

namespace numora {
namespace {

using dt_test::CheckTable;
using dt_test::NumberCase;

// The message names the first argument that is not real, counted from 1: with a date and then a
// boolean, Skew reports parameter 1. A currency value is accepted, so 1.5 squared plus 4 gives
// 6.25.
TEST(Statistics, ArgumentKinds) {
    CheckTable({
        {"Norm(1, true)", "fails: Incorrect real type for the parameter 2"},
        {"Variance(1, 2, complex(1, 1))", "fails: Incorrect real type for the parameter 3"},
        {"Skew(1.1.2000, true)", "fails: Incorrect real type for the parameter 1"},
        {"Moment4(1, 2, null)", "fails: Incorrect real type for the parameter 3"},
        {"SumOfSquares(real2curr(1.5), 2)", "6.25"},
    });
}

TEST(Statistics, DocumentedValues) {
    // For 1, 2, 3, 4 the mean is 2.5 and the squared deviations add up to 5, the total variance.
    // Dividing by 3 gives the sample variance and by 4 the population variance, 1.25. The fourth
    // moment is 2.5625, and kurtosis is 2.5625 / 1.25^2 = 1.64, without subtracting 3. Three times
    // 0.1 must give exactly 0, although adding the doubles and dividing by 3 yields a mean
    // slightly above 0.1.
    CheckTable({
        {"Variance(1, 2, 3, 4)", "1.66666666666667"},
        {"StdDev(1, 2, 3, 4)", "1.29099444873581"},
        {"PopnVariance(1, 2, 3, 4)", "1.25"},
        {"PopnStdDev(1, 2, 3, 4)", "1.11803398874989"},
        {"TotalVariance(1, 2, 3, 4)", "5"},
        {"SumOfSquares(1, 2, 3, 4)", "30"},
        {"Norm(1, 2, 3, 4)", "5.47722557505166"},
        {"Kurtosis(1, 2, 3, 4)", "1.64"},
        {"Skew(1, 2, 3, 4)", "0"},
        {"Moment3(1, 2, 3, 4)", "0"},
        {"Moment4(1, 2, 3, 4)", "2.5625"},
        {"Norm(-3, 4)", "5"},
        {"SumOfSquares(7)", "49"},
        {"PopnVariance(7)", "0"},
        {"TotalVariance(0.1, 0.1, 0.1)", "0"},
        {"StdDev(0.1, 0.1, 0.1)", "0"},
    });
}

// A single value has no sample variance (0/0); equal values have no skew
// (1/0) and no kurtosis (0/0).
TEST(Statistics, DivisionFaults) {
    // Squaring 1e200 exceeds the range of a double, which is kind 1. An infinite value makes the
    // deviation from the mean inf - inf, kind 5, whereas SumOfSquares subtracts nothing and
    // returns INF. A NaN argument passes through as a result and raises no error.
    CheckTable({
        {"Variance(5)", "math 5"},
        {"StdDev(5)", "math 5"},
        {"Skew(2, 2, 2)", "math 4"},
        {"Kurtosis(2, 2, 2)", "math 5"},
        {"Skew(0.1, 0.1, 0.1)", "math 4"},
        {"SumOfSquares(1e200, 1e200)", "math 1"},
        {"Variance(inf, 1)", "math 5"},
        {"SumOfSquares(inf, 1)", "INF"},
        {"Variance(nan, 1)", "NAN"},
    });
}

TEST(Statistics, AgainstExactArithmetic) {
    // The first list is exact in binary; the second is not, so its references belong to the
    // nearest doubles and end in digits like 4.2724999999999995903. The third has a large common
    // offset: its deviations are -2.25, -1.25, -0.25 and 3.75, with squares adding up to 20.75.
    // Near 4e18, the sum of the squares, doubles are 512 apart, so subtracting the squared mean
    // from that sum would lose the result. Deviations must be formed first.
    const std::vector<NumberCase> cases = {
        {"SumOfSquares(2.5, -1, 4, 7.25, 3, 3, 10)", 1.938125e+2},
        {"Norm(2.5, -1, 4, 7.25, 3, 3, 10)", 1.3921655792325853938e+1},
        {"TotalVariance(2.5, -1, 4, 7.25, 3, 3, 10)", 7.5732142857142857143e+1},
        {"Variance(2.5, -1, 4, 7.25, 3, 3, 10)", 1.2622023809523809524e+1},
        {"StdDev(2.5, -1, 4, 7.25, 3, 3, 10)", 3.5527487681404956788},
        {"PopnVariance(2.5, -1, 4, 7.25, 3, 3, 10)", 1.0818877551020408163e+1},
        {"PopnStdDev(2.5, -1, 4, 7.25, 3, 3, 10)", 3.2892062189866430087},
        {"Moment3(2.5, -1, 4, 7.25, 3, 3, 10)", 1.3657434402332361516e+1},
        {"Moment4(2.5, -1, 4, 7.25, 3, 3, 10)", 2.8477706229175343607e+2},
        {"Skew(2.5, -1, 4, 7.25, 3, 3, 10)", 3.8379190923879594838e-1},
        {"Kurtosis(2.5, -1, 4, 7.25, 3, 3, 10)", 2.4329915171626325935},
        {"SumOfSquares(0.1, 0.7, 0.2, 1.9, -0.35)", 4.2724999999999995903},
        {"Norm(0.1, 0.7, 0.2, 1.9, -0.35)", 2.0670026608594386593},
        {"TotalVariance(0.1, 0.7, 0.2, 1.9, -0.35)", 2.9719999999999996866},
        {"Variance(0.1, 0.7, 0.2, 1.9, -0.35)", 7.4299999999999992165e-1},
        {"StdDev(0.1, 0.7, 0.2, 1.9, -0.35)", 8.6197447758039792303e-1},
        {"PopnVariance(0.1, 0.7, 0.2, 1.9, -0.35)", 5.9439999999999993732e-1},
        {"PopnStdDev(0.1, 0.7, 0.2, 1.9, -0.35)", 7.7097341069585528043e-1},
        {"Moment3(0.1, 0.7, 0.2, 1.9, -0.35)", 3.9154199999999994078e-1},
        {"Moment4(0.1, 0.7, 0.2, 1.9, -0.35)", 8.6376291999999982662e-1},
        {"Skew(0.1, 0.7, 0.2, 1.9, -0.35)", 8.5439786360301742413e-1},
        {"Kurtosis(0.1, 0.7, 0.2, 1.9, -0.35)", 2.4447640743847013829},
        {"SumOfSquares(1000000001, 1000000002, 1000000003, 1000000007)", 4.000000026000000063e+18},
        {"Norm(1000000001, 1000000002, 1000000003, 1000000007)", 2.0000000065000000052e+9},
        {"TotalVariance(1000000001, 1000000002, 1000000003, 1000000007)", 2.075e+1},
        {"Variance(1000000001, 1000000002, 1000000003, 1000000007)", 6.9166666666666666667},
        {"StdDev(1000000001, 1000000002, 1000000003, 1000000007)", 2.6299556396765833409},
        {"PopnVariance(1000000001, 1000000002, 1000000003, 1000000007)", 5.1875},
        {"PopnStdDev(1000000001, 1000000002, 1000000003, 1000000007)", 2.2776083947860747205},
        {"Moment3(1000000001, 1000000002, 1000000003, 1000000007)", 9.84375},
        {"Moment4(1000000001, 1000000002, 1000000003, 1000000007)", 5.645703125e+1},
        {"Skew(1000000001, 1000000002, 1000000003, 1000000007)", 8.331504071506616774e-1},
        {"Kurtosis(1000000001, 1000000002, 1000000003, 1000000007)", 2.0979822906082159965},
    };
    TKestroDateTimeEval e;
    for (const NumberCase& c : cases) {
        // A failed expression comes back as NaN, which also fails the comparison below.
        const double got = dt_test::Number(e, c.expr);
        // The limit is some 45 times the spacing of doubles near 1, which leaves room for a few
        // roundings but not for cancelled digits.
        EXPECT_LE(dt_test::RelativeError(got, c.expected), 1e-14) << c.expr << " = " << got;
    }
}

}  // namespace
}  // namespace numora
