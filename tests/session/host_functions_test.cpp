// The 65-entry host-function table and the routines the workspace owns:
// the control-variable defaults, Conv and the two interpolation functions
// in front of their families.

#include "workspace/host_function_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "session_fixture.h"

namespace numora::workspace {
namespace {

// The order matters as much as the names, because the engines address host functions by position.
// A new entry in the middle would shift every one behind it.
TEST(HostFunctionTable, SixtyFiveEntriesInTheirOrder) {
    UncheckedUnitConverter converter;
    EmptyInterpolationSheets sheets;
    // Holds the addresses of the two local objects, which are declared before the table and so
    // outlive it.
    const HostServices services{&converter, &sheets};
    const TUserFuncArray table = WorkspaceHostFunctions(services);
    const std::vector<std::string> names = {
        "_from", "_to", "_step", "_colwidth", "_dettolerance", "_integrtolerance", "Conv", "InverseGamma", "Gamma",
        "LnGamma", "IncompleteGamma", "IncompleteGamma2", "Beta", "LnBeta", "IncompleteBeta", "Hermite", "Lagrange",
        "CubicSpline", "NormalZ", "NormalPDF", "NormalLess", "NormalGreater", "InvNormalGreater", "InvNormalLess",
        "NormalDistLess", "NormalDistGreater", "NormalDistBetween", "InvNormalDistLess", "InvNormalDistGreater",
        "ZAlpha", "LogNormalPDF", "LogNormalLess", "LogNormalBetween", "LogNormalGreater", "InvLogNormalLess",
        "InvLogNormalGreater", "ChiSquareLess", "ChiSquareGreater", "ChiSquareBetween", "InvChiSquareLess",
        "InvChiSquareGreater", "InvChiSquare", "FDistLess", "FDistGreater", "FDistBetween", "InvFDistLess",
        "InvFDistGreater", "StudentTLess", "StudentTGreater", "StudentTBetween", "InvStudentTLess",
        "InvStudentTGreater", "BinomialEq", "BinomialLess", "BinomialGreater", "BinomialBetween", "PoissonEq",
        "PoissonLess", "PoissonGreater", "PoissonBetween", "ExponentialLess", "ExponentialGreater",
        "ExponentialBetween", "Permutation", "BinomialCoeff"};
    // Fatal, so that the loop below does not index a table of another size.
    ASSERT_EQ(table.size(), kWorkspaceHostFunctionCount);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table[i].Name, names[i]) << i;
        EXPECT_EQ(table[i].CallKind, 1) << names[i];
    }
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(table[i].ArgCount, 0) << names[i];
    // Conv takes category, from unit, to unit and value; the two interpolation functions below
    // take the point and the sheet number.
    EXPECT_EQ(table[6].ArgCount, 4);
    EXPECT_EQ(table[16].ArgCount, 2);
    EXPECT_EQ(table[17].ArgCount, 2);
}

using SessionEngines = session_test::SessionTest;

// The engines count from 0 with the date/time functions in front, so entry i of the table is found
// at 112 + i: Conv, entry 6, is at 118, and the last, entry 64, at 176. All four engines must
// agree on this.
TEST_F(SessionEngines, HostFunctionsFollowTheDateTimeFunctions) {
    for (TKestroDateTimeEval* engine : {&session.DefinitionsEngine(), &session.ExpressionsEngine(),
                                        &session.CellEngine(), &session.ConstantsEngine()}) {
        ASSERT_EQ(engine->HostFunctionCount(), 177);
        EXPECT_EQ(engine->HostFunctionName(112), "_from");
        EXPECT_EQ(engine->HostFunctionName(118), "Conv");
        EXPECT_EQ(engine->HostFunctionName(128), "Lagrange");
        EXPECT_EQ(engine->HostFunctionName(129), "CubicSpline");
        EXPECT_EQ(engine->HostFunctionName(130), "NormalZ");
        EXPECT_EQ(engine->HostFunctionName(176), "BinomialCoeff");
    }
    EXPECT_EQ(Evaluate("_from, _to, _step, _colwidth, _dettolerance, _integrtolerance"),
              (session_test::Lines{"-100", "100", "0.1", "150", "1E-14", "1E-14"}));
}

// Conv while no conversion table has been checked, as the program starts.
TEST_F(SessionEngines, ConvOfAnUncheckedConverter) {
    // The ids are tested for being integers before the converter is asked, so 1.5 gets its own
    // message, while category 9 only reports the unchecked conversions. 1e-14+2 is near enough to
    // 2 to pass as an integer. With constant arguments the call already fails as an invalid value;
    // with a variable it becomes an execution error.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Conv(9,1,2,100)", "Invalid value for CONV :  please check conversions : NONMATH"},
        {"Conv(1.5,1,2,1)", "Invalid value for CONV :  id of unit category must be un integer : 1.5 : NONMATH"},
        {"Conv(1,2.5,2,1)", "Invalid value for CONV :  id of convert from unit must be un integer : 2.5 : NONMATH"},
        {"Conv(1,1,1e-14+2,1)", "Invalid value for CONV :  please check conversions : NONMATH"},
        {"Conv(1,1,eq(1,1),1)", "Invalid value for CONV :  incorrect real type : NONMATH"},
        // With a variable argument the call runs at evaluation time.
        {"a=9, Conv(a,1,2,100)", "Execution error :  please check conversions : conv"},
    };
    for (const auto& [expression, message] : cases) EXPECT_EQ(Evaluate(expression), session_test::Lines{message}) << expression;
}

// A checked converter: 2 categories of 3 units; the conversion scales by the ids.
class FakeConverter final : public UnitConverter {
public:
    bool Checked() const override { return true; }
    int CategoryCount() const override { return 2; }
    // Category 1 has units 1 to 3 and category 2 only unit 1, so the same unit id can be valid in
    // one and refused in the other.
    int UnitCount(int category) const override { return category == 1 ? 3 : 1; }
    double Convert(int category, int from, int to, double value) override {
        // Lets a test see how an error thrown by the converter is reported: its text comes back in
        // lower case inside the message for CONV.
        if (from == to) throw EvalError("No unit converion definition");
        // Puts every argument into its own place in the result, so swapped ids would show:
        // category 1, units 2 to 3 and value 5 give 500+20+3 = 523.
        return value * category * 100 + from * 10 + to;
    }
};

TEST_F(SessionEngines, ConvChecksIdsAgainstThePluggedInConverter) {
    FakeConverter converter;
    session.SetUnitConverter(&converter);
    // The second case shows that a category within rounding distance of 1 is taken as 1. Ids count
    // from 1, so 0 is refused like one past the end, and the category is checked before the units.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Conv(1,2,3,5)", "523"},
        {"Conv(1.00000000000001,2,3,5)", "523"},
        {"Conv(3,1,1,5)", "Invalid value for CONV :  incorrect id of unit category  : 3 : NONMATH"},
        {"Conv(0,1,1,5)", "Invalid value for CONV :  incorrect id of unit category  : 0 : NONMATH"},
        {"Conv(2,2,1,5)", "Invalid value for CONV :  incorrect id of convert from unit : 2 : NONMATH"},
        {"Conv(1,1,4,5)", "Invalid value for CONV :  incorrect id of convert to unit : 4 : NONMATH"},
        {"Conv(1,2,2,5)", "Invalid value for CONV :  no unit converion definition : NONMATH"},
    };
    for (const auto& [expression, message] : cases) EXPECT_EQ(Evaluate(expression), session_test::Lines{message}) << expression;
    // Null takes the converter out again, and Conv answers as it did before one was plugged in.
    session.SetUnitConverter(nullptr);
    EXPECT_EQ(Evaluate("Conv(1,2,3,5)"),
              session_test::Lines{"Invalid value for CONV :  please check conversions : NONMATH"});
}

// The single empty sheet the program starts with.
TEST_F(SessionEngines, InterpolationOverTheEmptySheet) {
    // The argument types and the sheet number are checked before the points of the sheet are
    // counted. Only sheet 1 exists here, so 0 and 2 are out of range, and sheet 1 itself fails for
    // having fewer than 2 points for Lagrange or 4 for CubicSpline.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Lagrange(1,1)", "Invalid value for LAGRANGE :  sheet1: number of interpolating points must be >=2 : NONMATH"},
        {"CubicSpline(0.5,1)",
         "Invalid value for CUBICSPLINE :  sheet1: number of interpolating points must be >=4 : NONMATH"},
        {"Lagrange(1,2)", "Invalid value for LAGRANGE :  sheet number must be between 1 and 1 : NONMATH"},
        {"Lagrange(1,0)", "Invalid value for LAGRANGE :  sheet number must be between 1 and 1 : NONMATH"},
        {"Lagrange(1,1.5)", "Invalid value for LAGRANGE :  incorrect integer type: sheet number : NONMATH"},
        {"CubicSpline(eq(1,1),1)",
         "Invalid value for CUBICSPLINE :  incorrect real type for the parameter 1 : NONMATH"},
        {"Lagrange(1,complex(1,1))", "Invalid value for LAGRANGE :  incorrect real type for the parameter 2 : NONMATH"},
    };
    for (const auto& [expression, message] : cases) EXPECT_EQ(Evaluate(expression), session_test::Lines{message}) << expression;
}

class FakeSheets final : public InterpolationSheets {
public:
    int SheetCount() const override { return 2; }
    double Lagrange(double x, int sheet) override { return x * sheet; }
    // Returns NaN to show what the caller makes of it: the expression lists Null and reports no
    // error.
    double CubicSpline(double, int) override { return std::numeric_limits<double>::quiet_NaN(); }
};

TEST_F(SessionEngines, InterpolationThroughPluggedInSheets) {
    FakeSheets sheets;
    session.SetInterpolationSheets(&sheets);
    // The first result is 1.5*2, which shows that the point and the sheet number both arrive.
    EXPECT_EQ(Evaluate("Lagrange(1.5,2), CubicSpline(1,1)"), (session_test::Lines{"3", "Null"}));
    // The upper limit in the message follows SheetCount(), so it now says 2 instead of the 1 of
    // the empty sheet.
    EXPECT_EQ(Evaluate("Lagrange(1,3)"),
              session_test::Lines{"Invalid value for LAGRANGE :  sheet number must be between 1 and 2 : NONMATH"});
}

}  // namespace
}  // namespace numora::workspace
