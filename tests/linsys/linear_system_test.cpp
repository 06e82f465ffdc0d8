// Building and solving systems typed as equations, as the solver's commands
// list them.

#include "linsys/linear_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/value_text.h"
#include "linsys/linsys_messages.h"
#include "tests/session/session_fixture.h"

namespace numora::linsys {
namespace {

using session_test::Lines;

constexpr int kDetTolerance = 5;  // dettolerance's index among the control variables

// Runs typed equations through one solver on the fixture's session, so a control variable set on
// the session takes effect in the next command. Listed and Refused hold the checks that go with a
// success and with a refusal, and return the text to compare.
class LinearSystemTest : public session_test::SessionTest {
protected:
    // Being a member of the derived class, the solver is built after the session it refers to and
    // destroyed before it.
    LinearSystem solver{session};

    // The Results lines of `command`, expecting it to succeed without a message.
    Lines Listed(SolverCommand command, std::string_view variables, std::string_view equations) {
        const CommandResult result = solver.Run(command, variables, equations);
        EXPECT_TRUE(result.succeeded) << result.message;
        EXPECT_EQ(result.message, "");
        EXPECT_FALSE(solver.ErrorFlag());
        return solver.Results();
    }

    // The message box of a command that the solver refuses; Results stay empty.
    std::string Refused(SolverCommand command, std::string_view variables, std::string_view equations) {
        const CommandResult result = solver.Run(command, variables, equations);
        EXPECT_FALSE(result.succeeded);
        EXPECT_TRUE(solver.ErrorFlag());
        // InverseMatrix writes its heading and the finished columns before a later one can fail,
        // so its Results need not be empty.
        if (command != SolverCommand::InverseMatrix) {
            EXPECT_EQ(solver.Results(), Lines{});
        }
        return result.message;
    }
};

TEST_F(LinearSystemTest, DefaultSystemSolvesWithDeterminantThreeMinusThreeSinE) {
    const Lines solution = Listed(SolverCommand::SystemSolve, kDefaultVariables, kDefaultEquations);
    ASSERT_EQ(solution.size(), 4u);
    EXPECT_EQ(solution[0], "Solution:");
    EXPECT_EQ(solution[1].rfind("x = ", 0), 0u);
    EXPECT_EQ(solution[2].rfind("y = ", 0), 0u);
    EXPECT_EQ(solution[3].rfind("z = ", 0), 0u);

    // The solution satisfies the three equations.
    const double s = std::sin(std::exp(1.0));
    // The solution is put back into the equations rather than compared with printed digits,
    // because sin(e) makes the unknowns unhandy numbers.
    const double x = solver.X()[0].real, y = solver.X()[1].real, z = solver.X()[2].real;
    EXPECT_NEAR(s * x + 2 * y + 3 * z + 1, 0.0, 1e-12);
    EXPECT_NEAR(4 * x + 5 * y + 6 * z - 2, 0.0, 1e-12);
    EXPECT_NEAR(7 * x + 8 * y + 9 * z + 3, 0.0, 1e-12);

    Listed(SolverCommand::Determinant, kDefaultVariables, kDefaultEquations);
    // Expanding along the first row (s, 2, 3) gives s·(45 − 48) − 2·(36 − 42) + 3·(32 − 35) = −3s
    // + 12 − 9 = 3 − 3s.
    EXPECT_NEAR(solver.Determinant().real, 3 - 3 * s, 1e-13);  // about 1.7677
}

TEST_F(LinearSystemTest, SolutionAndDeterminantLines) {
    struct Case {
        const char* variables;
        const char* equations;
        Lines solution;
        const char* determinant;
    };
    const std::vector<Case> cases = {
        // A tie for the first pivot keeps row 1: no exchange, determinant 1·(−2).
        {"x,y", "x+y-2, x-y", {"Solution:", "x = 1", "y = 1"}, "Determinant = -2"},
        // The pivot stays in row 1 (2 > 1).
        {"x,y", "2 x+4 y, x+y-1", {"Solution:", "x = 2", "y = -1"}, "Determinant = -2"},
        // One row exchange: −(3 · 2/3).
        {"x,y", "x+2 y, 3 x+4 y-1", {"Solution:", "x = 1", "y = -0.5"}, "Determinant = -2"},
        // Line breaks in both texts are removed before parsing.
        {" a,\r\nb ", "a+b-3,\r\na-b-1\r\n", {"Solution:", "a = 2", "b = 1"}, "Determinant = -2"},
        {"X,Y", "X+Y-2, X-Y", {"Solution:", "X = 1", "Y = 1"}, "Determinant = -2"},
    };
    // All five determinants are −2 but come from different pivots: 1·(−2), 2·(−1), and 3·(2/3)
    // with the sign turned by the exchange. A lost sign change would show up as 2 in the third
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equations);
        EXPECT_EQ(Listed(SolverCommand::SystemSolve, c.variables, c.equations), c.solution);
        EXPECT_EQ(Listed(SolverCommand::Determinant, c.variables, c.equations), Lines{c.determinant});
    }
}

TEST_F(LinearSystemTest, InverseIsListedColumnByColumn) {
    // inv([[1,2],[3,4]]) = [[-2,1],[1.5,-0.5]]: line k is its k-th column.
    EXPECT_EQ(Listed(SolverCommand::InverseMatrix, "x,y", "x+2 y, 3 x+4 y"),
              (Lines{"Inverse  matrix :", "-2.00000000000000E+0   1.50000000000000E+0   ",
                     "1.00000000000000E+0   -5.00000000000000E-1   "}));
    // This divides the first listed column: (4, −3) over 1·4 − 2·3 = −2 gives −2 and 1.5.
    EXPECT_EQ(Listed(SolverCommand::Determinant, "x,y", "x+2 y, 3 x+4 y"), Lines{"Determinant = -2"});
}

TEST_F(LinearSystemTest, InitialMatrixAndRightPart) {
    EXPECT_EQ(Listed(SolverCommand::InitialMatrix, "x,y", "x+2 y-5, 3 x+4 y+0.25"),
              (Lines{"Initial matrix:", "1.00000000000000E+0   2.00000000000000E+0   ",
                     "3.00000000000000E+0   4.00000000000000E+0   "}));
    // The constant terms cross the equals sign, so −5 is listed as 5 and +0.25 as −0.25. The right
    // part uses the short number form, unlike the fixed fifteen digits of the matrix.
    EXPECT_EQ(Listed(SolverCommand::RightPart, "x,y", "x+2 y-5, 3 x+4 y+0.25"),
              (Lines{"Right part:", "5", "-0.25"}));
}

TEST_F(LinearSystemTest, ComplexCoefficientMakesEveryEntryComplex) {
    // i·x = 1 gives x = 1/i = −i.
    EXPECT_EQ(Listed(SolverCommand::SystemSolve, "x", "Complex(0,1) x - 1"), (Lines{"Solution:", "x = Complex(0, -1)"}));
    EXPECT_EQ(Listed(SolverCommand::InitialMatrix, "x", "Complex(0,1) x - 1"),
              (Lines{"Initial matrix:", "Complex(0.00000000000000E+0, 1.00000000000000E+0)   "}));
    // The constant was typed as a real number, yet it is listed as complex because one complex
    // entry converts the whole system.
    EXPECT_EQ(Listed(SolverCommand::RightPart, "x", "Complex(0,1) x - 1"), (Lines{"Right part:", "Complex(1, 0)"}));
    // A complex constant term alone makes the real coefficients complex too.
    EXPECT_EQ(Listed(SolverCommand::InitialMatrix, "x,y", "x+y-Complex(1,1), x-y"),
              (Lines{"Initial matrix:",
                     "Complex(1.00000000000000E+0, 0.00000000000000E+0)   Complex(1.00000000000000E+0, 0.00000000000000E+0)   ",
                     "Complex(1.00000000000000E+0, 0.00000000000000E+0)   Complex(-1.00000000000000E+0, 0.00000000000000E+0)   "}));
    // From x = y and x + y = 1 + i, both unknowns are (1 + i)/2.
    EXPECT_EQ(Listed(SolverCommand::SystemSolve, "x,y", "x+y-Complex(1,1), x-y"),
              (Lines{"Solution:", "x = Complex(0.5, 0.5)", "y = Complex(0.5, 0.5)"}));
}

// These errors arise while the system is built, before any elimination. Their text goes to Results
// and the message stays empty, the reverse of a system that is refused as ill conditioned.
TEST_F(LinearSystemTest, BuildFailuresAreWrittenInResults) {
    struct Case {
        const char* variables;
        const char* equations;
        const char* message;
    };
    // A product and a quotient of unknowns are both not linear; the other two cases have one
    // equation too few and one too many.
    const std::vector<Case> cases = {
        {"x,y", "x*y-1, x+y", "System of equations is not linear"},
        {"x,y", "x/y, x+y", "System of equations is not linear"},
        {"x,y", "x+y", "Number of variables do not corespond with number of equations"},
        {"x", "x+1, x-1", "Number of variables do not corespond with number of equations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equations);
        // Listing the matrix needs the same build as solving, so both commands must fail with the
        // same line.
        for (const SolverCommand command : {SolverCommand::SystemSolve, SolverCommand::InitialMatrix}) {
            const CommandResult result = solver.Run(command, c.variables, c.equations);
            EXPECT_FALSE(result.succeeded);
            EXPECT_EQ(result.message, "");
            EXPECT_TRUE(solver.ErrorFlag());
            EXPECT_EQ(solver.Results(), Lines{c.message});
        }
    }
}

TEST_F(LinearSystemTest, EngineErrorsUseTheWorkspaceMessages) {
    // Implicit multiplication takes blanks only: "2x" is no number and no name.
    const CommandResult unknown = solver.Run(SolverCommand::SystemSolve, "x,y", "2x+4 y, x+y-1");
    EXPECT_FALSE(unknown.succeeded);
    EXPECT_EQ(solver.Results(), Lines{"Invalid identifier :  2x"});
    // New variables are not allowed.
    solver.Run(SolverCommand::SystemSolve, "x", "x+w");
    EXPECT_EQ(solver.Results(), Lines{"Undefined variable :  w"});
    // Variables are protected from assignment.
    solver.Run(SolverCommand::SystemSolve, "x", "x=2");
    // The wording is left open here; the test asks for one line of error text and the flag.
    ASSERT_EQ(solver.Results().size(), 1u);
    EXPECT_TRUE(solver.ErrorFlag());
}

TEST_F(LinearSystemTest, SingularAndIllConditionedSystemsGiveMessages) {
    // The second row is twice the first, so with pivot 2 the remaining one is 1 − 0.5·2 = 0
    // exactly. The equations agree with each other and have endlessly many solutions, but the
    // system is refused all the same.
    EXPECT_EQ(Refused(SolverCommand::SystemSolve, "x,y", "x+y-1, 2 x+2 y-2"),
              "System is ill conditioned: Determinat is zero");
    // The determinant can still be read after a refusal.
    EXPECT_EQ(solver.Determinant().real, 0.0);
    EXPECT_EQ(Refused(SolverCommand::Determinant, "x,y", "x+y-1, 2 x+2 y-2"),
              "System is ill conditioned: Determinat is zero");
    // Zero column: the first pivot is already 0.
    EXPECT_EQ(Refused(SolverCommand::SystemSolve, "x,y", "0 x+y-1, 0 x+2 y"),
              "System is ill conditioned: Determinat is zero");

    // Regular, but the threshold is absolute: −5e-16 is below 1e-14.
    const std::string small =
        Refused(SolverCommand::SystemSolve, "x,y", "1e-8 x + 2e-8 y - 1e-8, 3e-8 x + 1e-8 y");
    // The determinant is 1e-8·1e-8 − 2e-8·3e-8 = 1e-16 − 6e-16 = −5e-16. Its last digits depend on
    // rounding, so the text is compared with the solver's own value and the number separately.
    const std::string prefix = "System is ill conditioned: Determinat is ";
    ASSERT_EQ(small.rfind(prefix, 0), 0u) << small;
    EXPECT_EQ(small.substr(prefix.size()), ValueToText(solver.Determinant()));
    // The tolerance has to be far below the value itself: 1e-28 against 5e-16 still asks for about
    // twelve correct digits.
    EXPECT_NEAR(std::strtod(small.c_str() + prefix.size(), nullptr), -5e-16, 1e-28);
}

// The heading is written before the first column is solved, and a zero determinant already stops
// that one, so no column follows.
TEST_F(LinearSystemTest, InverseOfSingularSystemKeepsOnlyItsHeading) {
    const CommandResult result = solver.Run(SolverCommand::InverseMatrix, "x,y", "x+y-1, 2 x+2 y-2");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, "System is ill conditioned: Determinat is zero");
    EXPECT_EQ(solver.Results(), Lines{"Inverse  matrix :"});
}

TEST_F(LinearSystemTest, InverseStopsAtTheFirstFailingColumnKeepingEarlierLines) {
    // Column 1 of diag(1, 1e-320)⁻¹ is (1, 0); column 2 would hold 1e320, beyond the doubles.
    session.SetControlVariable(kDetTolerance, 1e-322);
    // The determinant is 1e-320, so the tolerance had to be lowered to 1e-322; with the usual
    // 1e-14 the command would stop at the determinant and never reach the second column.
    const CommandResult result = solver.Run(SolverCommand::InverseMatrix, "x,y", "x, 1e-320 y");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message, "System cannot be solved: no finite value for unknown number 2");
    EXPECT_EQ(solver.Results(), (Lines{"Inverse  matrix :", "1.00000000000000E+0   0.00000000000000E+0   "}));
}

TEST_F(LinearSystemTest, DetToleranceIsReadAtEverySolve) {
    const char* tiny = "1e-8 x + 2e-8 y - 1e-8, 3e-8 x + 1e-8 y";
    // 1e-20 lies below the determinant's size of 5e-16, so the system refused under the default
    // threshold is now solved. Divided by 1e-8 it reads x + 2y = 1 and 3x + y = 0, which gives x =
    // −0.2 and y = 0.6.
    session.SetControlVariable(kDetTolerance, 1e-20);
    const Lines solved = Listed(SolverCommand::SystemSolve, "x,y", tiny);
    ASSERT_EQ(solved.size(), 3u);
    EXPECT_NEAR(solver.X()[0].real, -0.2, 1e-14);
    EXPECT_NEAR(solver.X()[1].real, 0.6, 1e-14);

    // The size of the determinant is compared, without its sign: 2 < 3 is refused.
    session.SetControlVariable(kDetTolerance, 3);
    EXPECT_EQ(Refused(SolverCommand::SystemSolve, "x,y", "x+y-2, x-y"), "System is ill conditioned: Determinat is -2");
    // A determinant whose size equals the tolerance is accepted, so the comparison is a strict
    // "less than".
    session.SetControlVariable(kDetTolerance, 2);
    EXPECT_EQ(Listed(SolverCommand::Determinant, "x,y", "x+y-2, x-y"), Lines{"Determinant = -2"});
}

TEST_F(LinearSystemTest, DetToleranceFollowsTheUsersConstant) {
    // The constant is stored under the control variable's own index, and the solver picks up its
    // value 5 without being told: 2 < 5 is refused.
    ASSERT_TRUE(constants.AddConst(kDetTolerance, "DETTOLERANCE", "5", "").stored);
    EXPECT_EQ(Refused(SolverCommand::SystemSolve, "x,y", "x+y-2, x-y"), "System is ill conditioned: Determinat is -2");
}

// An infinite determinant is larger than any tolerance, so the ill-conditioned test lets it
// through and a separate test for a finite value has to stop it.
TEST_F(LinearSystemTest, OverflowIsRefusedNotListed) {
    // 1e200 · 1e200 overflows: the determinant is not a number to show.
    EXPECT_EQ(Refused(SolverCommand::Determinant, "x,y", "1e200 x - 1, 1e200 y - 1"),
              "System cannot be solved: Determinant is INF");
}

TEST(GaussSolve, SolutionBeyondTheDoublesIsRefused) {
    // Equations typed as text cannot reach this (a coefficient far below the
    // constant term is lost when it is taken out), so the matrix is given.
    const Solution s = GaussSolve({{EvalValue::Real(1e-200)}}, {EvalValue::Real(1e200)}, 1e-300);
    // The determinant 1e-200 is above the given tolerance 1e-300, so the failure comes from the
    // division: 1e200 / 1e-200 = 1e400 is beyond the largest double, about 1.8e308.
    EXPECT_FALSE(s.solved);
    EXPECT_EQ(s.message, "System cannot be solved: no finite value for unknown number 1");
    // The vector keeps its full length after a failure, and the unknown without a finite value is
    // marked with NaN.
    ASSERT_EQ(s.x.size(), 1u);
    EXPECT_TRUE(std::isnan(s.x[0].real));
}

TEST(GaussSolve, ZeroTermsLeaveNegativeZerosAsTheFullEliminationDoes) {
    // -0 - 0·(-1) is -0 + 0 = +0: the zero multiplier of row 2 still turns
    // its negative zero positive, which the inverse's lines would show.
    const EvalValue one = EvalValue::Real(1), zero = EvalValue::Real(0);
    // The matrix is the identity, so the solution is the right side itself and a changed sign of
    // zero can come from the elimination alone.
    const Solution s = GaussSolve({{one, zero}, {zero, one}}, {EvalValue::Real(-1), EvalValue::Real(-0.0)}, 1e-14);
    ASSERT_TRUE(s.solved) << s.message;
    EXPECT_EQ(s.x[0].real, -1.0);
    // The sign bit is tested because 0.0 == -0.0 holds, and EXPECT_EQ would accept either zero.
    EXPECT_FALSE(std::signbit(s.x[1].real));
    // Without a negative zero on the way, -0 divided by 1 stays -0.
    const Solution t = GaussSolve({{one, zero}, {zero, one}}, {EvalValue::Real(-0.0), zero}, 1e-14);
    EXPECT_TRUE(std::signbit(t.x[0].real));
}

TEST_F(LinearSystemTest, SizeLimitsAreRefusedBeforeCompiling) {
    // For n = 2 this returns "v1,v2" and "v1-1,v2-2", so the k-th unknown must come out as k.
    const auto system = [](int n) {
        std::string variables, equations;
        for (int i = 1; i <= n; ++i) {
            variables += (i > 1 ? "," : "") + ("v" + std::to_string(i));
            equations += (i > 1 ? "," : "") + ("v" + std::to_string(i) + "-" + std::to_string(i));
        }
        return std::pair{variables, equations};
    };
    // At the limit: one term per equation, solved.
    const auto [variables, equations] = system(1000);
    const Lines solved = Listed(SolverCommand::SystemSolve, variables, equations);
    ASSERT_EQ(solved.size(), 1001u);
    EXPECT_EQ(solved[1000], "v1000 = 1000");

    struct Case {
        std::string variables, equations;
        const char* message;
    };
    const auto [over, overEquations] = system(1001);
    // The long text is "x+" followed by the limit less one digits: 2 + 16777215 = 16777217
    // characters, one too many. The first case is likewise a single unknown over its limit.
    const Case cases[] = {
        {over, overEquations, "Too many unknowns: 1001, the limit is 1000"},
        {"x", "x+" + std::string(kEquationsTextLimit - 1, '1'),
         "The equations are too long: 16777217 characters, the limit is 16777216 characters"},
    };
    for (const auto& c : cases) {
        const CommandResult result = solver.Run(SolverCommand::SystemSolve, c.variables, c.equations);
        EXPECT_FALSE(result.succeeded);
        // A size refusal behaves like a failed build: the flag is set and the text is the one line
        // in Results.
        EXPECT_TRUE(solver.ErrorFlag());
        EXPECT_EQ(solver.Results(), Lines{c.message});
    }
}

TEST_F(LinearSystemTest, NonNumericEquationIsRefused) {
    // The first equation is a proper one, and the number in the message counts from 1, so it must
    // name the second.
    const CommandResult result = solver.Run(SolverCommand::SystemSolve, "x,y", "x+y, eq(1,1)");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(solver.Results(), Lines{"Not a number in equation 2"});
}

}  // namespace
}  // namespace numora::linsys
