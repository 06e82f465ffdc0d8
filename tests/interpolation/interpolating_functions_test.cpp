// Lagrange and CubicSpline over sheets typed as cells, reached from the
// workspace's expressions as the user calls them.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "table_fixture.h"

namespace numora::interpolation {
namespace {

using InterpolatingFunctions = TableTest;

// The parabola through (0,0), (1,1), (2,4); an end point matches up to the
// tolerant equality, anything further out is outside.
TEST_F(InterpolatingFunctions, LagrangeThroughThreePoints) {
    Fill(1, {{"0", "0"}, {"1", "1"}, {"2", "4"}});
    Expect({
        {"Lagrange(1.5, 1)", "2.25"},
        {"Lagrange(0, 1)", "0"},
        {"Lagrange(2*(1+5e-14), 1)", "4.0000000000004"},
        {"Lagrange(3, 1)", "Invalid value for LAGRANGE :  not defined for this arguments: 3 : NONMATH"},
        {"Lagrange(2*(1+2e-13), 1)",
         "Invalid value for LAGRANGE :  not defined for this arguments: 2.0000000000004 : NONMATH"},
    });
    // Two points are enough for a line.
    Fill(1, {{"1", "3"}, {"3", "7"}});
    Expect({{"Lagrange(2, 1)", "5"}});
}

// (0,0), (1,1), (2,0), (3,1): the moments solve 4·M1 + M2 = -12, M1 + 4·M2 = 12.
TEST_F(InterpolatingFunctions, NaturalSplineThroughFourPoints) {
    Fill(1, {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"3", "1"}});
    Expect({{"CubicSpline(1, 1)", "1"}, {"CubicSpline(0.5, 1)", "0.75"}, {"CubicSpline(3, 1)", "1"}});
    const std::vector<double> expected = {0, -4, 4, 0};
    ASSERT_EQ(table.Sheet(1).moments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(table.Sheet(1).moments[i], expected[i], 1e-14) << i;
}

// sin at 0, π/4, ..., 2π, the cells written as expressions. scipy's periodic
// spline through the same knots has M(π/2) = -1.0523868... (sin'' is -1 there).
TEST_F(InterpolatingFunctions, PeriodicSplineOnSine) {
    std::vector<SheetRow> rows;
    for (int k = 0; k <= 8; ++k) rows.push_back({std::to_string(k) + "*pi/4", "sin(" + std::to_string(k) + "*pi/4)"});
    Fill(1, rows);
    table.SetOption(1, TCubicSplineOptions::Periodic);
    EXPECT_EQ(Line("CubicSpline(pi/2, 1)"), "1");
    const std::vector<double>& m = table.Sheet(1).moments;
    ASSERT_EQ(m.size(), 9u);
    EXPECT_NEAR(m[0], 0, 1e-14);
    EXPECT_NEAR(m[2], -1.0523868, 1e-7);
    EXPECT_EQ(m[8], m[0]);
    // Rounded sin(2π) still equals sin(0) under the tolerant equality; 0.1 does not.
    rows.back().f = "0.1";
    Fill(1, rows);
    EXPECT_EQ(Line("CubicSpline(1, 1)"),
              "Invalid value for CUBICSPLINE :  sheet1: bad condition for periodic spline: begin point <> end point "
              "value : NONMATH");
}

// Every message, with the sheet it comes from.
TEST_F(InterpolatingFunctions, Messages) {
    table.AddSheet();
    Fill(1, {{"0", "1"}, {"1", "2"}, {"2", "0"}});
    Fill(2, {{"abc", "1"}, {"1", "2"}});
    Expect({
        {"CubicSpline(1, 1)", "Invalid value for CUBICSPLINE :  sheet1: number of interpolating points must be >=4 : NONMATH"},
        {"Lagrange(1, 2)", "Invalid value for LAGRANGE :  sheet2: interpolation x[1]: undefined variable :  abc : NONMATH"},
    });
    Fill(2, {{"0", "1"}, {"1", "1/0"}});
    Expect({{"Lagrange(1, 2)", "Invalid value for LAGRANGE :  sheet2: interpolation f(x[2]): division by 0 : NONMATH"}});
    // A boolean or a complex number is no ordinate.
    Fill(2, {{"0", "1"}, {"1", "eq(1,1)"}});
    Expect({{"Lagrange(1, 2)",
             "Invalid value for LAGRANGE :  sheet2: interpolation f(x[2]): not a finite real value : NONMATH"}});
    // The same abscissa twice has no polynomial or spline through it.
    Fill(2, {{"1", "1"}, {"0", "2"}, {"2/2", "3"}, {"3", "0"}});
    Expect({
        {"Lagrange(0.5, 2)", "Invalid value for LAGRANGE :  sheet2: repeated abscissa x = 1 : NONMATH"},
        {"CubicSpline(0.5, 2)", "Invalid value for CUBICSPLINE :  sheet2: repeated abscissa x = 1 : NONMATH"},
    });
}

// Twelve points of the constant 1e308: the basis terms at 0.5 overflow to
// +inf and -inf in turn, their sum is NaN, which the function gives as Null.
TEST_F(InterpolatingFunctions, ANaNValueIsNull) {
    std::vector<SheetRow> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({std::to_string(i), "1e308"});
    Fill(1, rows);
    EXPECT_EQ(Line("Lagrange(0.5, 1)"), "Null");
    EXPECT_EQ(Line("Lagrange(1, 1)"), "1E308");
}

// A cell may hold any constant expression; pi/2 is evaluated.
TEST_F(InterpolatingFunctions, CellsHoldExpressions) {
    Fill(1, {{"0", "0"}, {"pi/2", "2*3"}});
    EXPECT_EQ(Line("Lagrange(pi/4, 1)"), "3");
}

// A cell calling the functions would read the sheets again from inside the
// cell engine; it is refused, whichever sheet it names.
TEST_F(InterpolatingFunctions, CellsCannotCallTheFunctions) {
    table.AddSheet();
    Fill(1, {{"0", "Lagrange(0.5, 1)"}, {"1", "1"}});
    Fill(2, {{"0", "0"}, {"1", "CubicSpline(0.5, 1)"}});
    EXPECT_EQ(Line("Lagrange(0.5, 1)"),
              "Invalid value for LAGRANGE :  sheet1: interpolation f(x[1]): invalid value for lagrange :  sheet1: "
              "lagrange and cubicspline cannot be called from the cells of an interpolation sheet : nonmath : NONMATH");
    EXPECT_EQ(Line("Lagrange(0.5, 2)").substr(0, 66),
              "Invalid value for LAGRANGE :  sheet2: interpolation f(x[2]): inval");
    EXPECT_NE(Line("Lagrange(0.5, 2)").find("cannot be called"), std::string::npos);
}

// The points are sorted, so rows typed in any order give the same values.
TEST_F(InterpolatingFunctions, RowOrderDoesNotMatter) {
    table.AddSheet();
    Fill(1, {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"3", "1"}});
    Fill(2, {{"2", "0"}, {"3", "1"}, {"0", "0"}, {"1", "1"}});
    for (const std::string x : {"0.25", "1.5", "2.75"}) {
        EXPECT_EQ(Line("CubicSpline(" + x + ", 2)"), Line("CubicSpline(" + x + ", 1)")) << x;
        EXPECT_EQ(Line("Lagrange(" + x + ", 2)"), Line("Lagrange(" + x + ", 1)")) << x;
    }
}

// The cache serves until a cell, the rows or the option change.
TEST_F(InterpolatingFunctions, StaleFlagsRefreshTheCache) {
    Fill(1, {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"3", "1"}});
    EXPECT_TRUE(table.Sheet(1).record.PolynomialStale);
    EXPECT_EQ(Line("Lagrange(1, 1)"), "1");
    EXPECT_FALSE(table.Sheet(1).record.PolynomialStale);
    EXPECT_TRUE(table.Sheet(1).record.SplineStale);
    EXPECT_EQ(Line("CubicSpline(1, 1)"), "1");
    EXPECT_FALSE(table.Sheet(1).record.SplineStale);

    table.SetF(1, 2, "5");
    EXPECT_TRUE(table.Sheet(1).record.PolynomialStale);
    EXPECT_TRUE(table.Sheet(1).record.SplineStale);
    EXPECT_EQ(Line("Lagrange(1, 1)"), "5");
    EXPECT_EQ(Line("CubicSpline(1, 1)"), "5");

    table.SetOption(1, TCubicSplineOptions::Periodic);
    EXPECT_TRUE(table.Sheet(1).record.SplineStale);
    EXPECT_NE(Line("CubicSpline(1, 1)").find("periodic"), std::string::npos);
}

// Ordination sorts the rows by x, moving both cells, and fills the cache
// without touching the stale flags.
TEST_F(InterpolatingFunctions, OrdinationSortsTheRows) {
    Fill(1, {{"3", "c"}, {"1", "a"}, {"2", "b"}});
    EXPECT_EQ(table.Ordination(1), "Sheet1: Interpolation f(x[1]): Undefined variable :  c");
    EXPECT_EQ(table.Rows(1)[0], (SheetRow{"3", "c"}));
    Fill(1, {{"3", "30"}, {"1", "10"}, {"4/2", "20"}});
    EXPECT_EQ(table.Ordination(1), "");
    EXPECT_EQ(table.Rows(1), (std::vector<SheetRow>{{"1", "10"}, {"4/2", "20"}, {"3", "30"}}));
    EXPECT_EQ(table.Sheet(1).points.x, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(table.Sheet(1).record.PolynomialStale);
}

// The table's exchange sort does not keep equal abscissae in their order:
// 3, 2a, 2b, 1 becomes 1, 2b, 2a, 3.
TEST(ExchangeSort, EqualAbscissaeMayChangeOrder) {
    EXPECT_EQ(ExchangeSortOrder({3, 2, 2, 1}), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(ExchangeSortOrder({2, 0, 1}), (std::vector<int>{1, 2, 0}));
}

// The exchange sort itself, step by step, to compare the fast order with.
std::vector<int> PlainExchangeSort(std::vector<double> x) {
    std::vector<int> order(x.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = i; j < x.size(); ++j) {
            if (x[i] > x[j]) {
                std::swap(x[i], x[j]);
                std::swap(order[i], order[j]);
            }
        }
    }
    return order;
}

// Random sheets: values drawn from a few (many ties) or many (few or none),
// of every length up to a few dozen rows; -0 and 0 are equal.
TEST(ExchangeSort, SameOrderAsTheExchanges) {
    struct Case {
        std::vector<double> values;
        int maxRows;
    };
    std::vector<double> distinct(200);
    for (std::size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<double>(i) * 0.5 - 37;
    const std::vector<Case> cases = {
        {{1}, 8},
        {{1, 2}, 12},
        {{-0.0, 0.0, 1}, 12},
        {{3, 1, 4, 1.5, 9}, 20},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 40},
        {distinct, 60},
    };
    std::mt19937 random(29);
    for (const Case& c : cases) {
        std::uniform_int_distribution<std::size_t> pick(0, c.values.size() - 1);
        for (int rows = 0; rows <= c.maxRows; ++rows) {
            for (int trial = 0; trial < 200; ++trial) {
                std::vector<double> x(static_cast<std::size_t>(rows));
                for (double& v : x) v = c.values[pick(random)];
                ASSERT_EQ(ExchangeSortOrder(x), PlainExchangeSort(x)) << ::testing::PrintToString(x);
            }
        }
    }
    // Long runs of one value among smaller and larger rows.
    std::vector<double> x(3000);
    for (double& v : x) v = std::uniform_int_distribution<int>(0, 2)(random);
    EXPECT_EQ(ExchangeSortOrder(x), PlainExchangeSort(x));
}

}  // namespace
}  // namespace numora::interpolation
