// The two sweep solvers on their own: storage, limits and status texts, and
// their solutions against the systems multiplied out.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "interpolation/cyclic_tridiagonal_system.h"
#include "interpolation/tridiagonal_system.h"

namespace numora::interpolation {
namespace {

// Rows of (lower, diagonal, upper, rhs).
struct Row {
    double lower, diagonal, upper, rhs;
};

// Loads the same equations into either solver. SetSize takes the index of the last row, not the
// number of rows, so five rows need SetSize(4). It has to come before the SetValue calls because
// it clears the cells.
template <class System>
void Fill(System& system, const std::vector<Row>& rows) {
    system.SetSize(static_cast<int>(rows.size()) - 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        system.SetValue(i, 3, rows[i].lower);
        system.SetValue(i, 1, rows[i].diagonal);
        system.SetValue(i, 2, rows[i].upper);
        system.SetValue(i, 0, rows[i].rhs);
    }
}

// Columns 0 to 3 are the right side, diagonal, upper and lower coefficient. SetValue takes them as
// the equation has them, while GetValue returns the stored form, with columns 0 and 1 negated.
TEST(SweepSolvers, StoreRhsAndDiagonalNegatedAndGuardTheirRange) {
    TDiagonal system;
    system.SetSize(2);
    EXPECT_EQ(system.RowCount(), 2);
    system.SetValue(1, 0, 5);
    system.SetValue(1, 1, 4);
    system.SetValue(1, 2, 1.5);
    system.SetValue(1, 3, -2);
    EXPECT_EQ(system.GetValue(1, 0), -5);
    EXPECT_EQ(system.GetValue(1, 1), -4);
    EXPECT_EQ(system.GetValue(1, 2), 1.5);
    EXPECT_EQ(system.GetValue(1, 3), -2);
    // After SetSize(2) the rows run from 0 to 2, so row 3 is the first one outside. A write
    // outside the range is ignored, and a read there gives NaN instead of a neighbouring cell.
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{3, 0}, {-1, 0}, {0, 7}, {0, -1}}) {
        system.SetValue(row, col, 9);
        EXPECT_TRUE(std::isnan(system.GetValue(row, col))) << row << "," << col;
    }
    TCiclicDiagonal cyclic;
    cyclic.SetSize(1);
    // The cyclic solver has more work columns than the plain one: 9 is still a column here, while
    // 7 is already outside for TDiagonal.
    EXPECT_FALSE(std::isnan(cyclic.GetValue(1, 9)));
    EXPECT_TRUE(std::isnan(cyclic.GetValue(1, 10)));
}

TEST(SweepSolvers, EverySetMarksTheSystemUnsolved) {
    TDiagonal system;
    // The equations are 4·y0 + y1 = 5 and y0 + 4·y1 = 5, so both unknowns are 1.
    Fill(system, {{0, 4, 1, 5}, {1, 4, 0, 5}});
    EXPECT_TRUE(system.Failed());
    EXPECT_EQ(system.StatusText(), "NOT SOLVED");
    system.Solve();
    EXPECT_FALSE(system.Failed());
    EXPECT_EQ(system.StatusText(), "");
    EXPECT_DOUBLE_EQ(system.GetValue(0, TDiagonal::kSolutionColumn), 1);
    // Changing a single right side is enough to make the earlier solution invalid, so the status
    // goes back as well.
    system.SetValue(0, 0, 6);
    EXPECT_EQ(system.StatusText(), "NOT SOLVED");
    system.Solve();
    system.SetSize(3);
    EXPECT_TRUE(system.Failed());
    EXPECT_EQ(system.StatusText(), "NOT SOLVED");
    // SetSize drops the old coefficients too: the diagonal 4 set in row 1 now reads 0.
    EXPECT_EQ(system.GetValue(1, 1), 0);
}

// Beyond the largest size, or negative, the system has size 0.
TEST(SweepSolvers, SizeLimits) {
    TDiagonal system;
    system.SetSize(TDiagonal::kMaxSize + 1);
    EXPECT_EQ(system.RowCount(), 0);
    system.SetSize(-3);
    EXPECT_EQ(system.RowCount(), 0);
    TCiclicDiagonal cyclic;
    cyclic.SetSize(TCiclicDiagonal::kMaxSize + 1);
    EXPECT_EQ(cyclic.RowCount(), 0);
}

// With the address space limited, the largest size cannot be had.
void AllocateBeyondTheLimit() {
    // The limit is 512 · 2^20 bytes, for both the soft and the hard limit. It must be set before
    // SetSize asks for memory, and it stays for the rest of the process, which is why this runs in
    // a death test's child.
    const rlimit limit{std::size_t{512} << 20, std::size_t{512} << 20};
    setrlimit(RLIMIT_AS, &limit);
    TDiagonal system;
    system.SetSize(TDiagonal::kMaxSize);
    // The failed allocation must leave size 0, so that even cell (0, 0) is outside the range and
    // reads as NaN.
    const bool ok = system.Failed() && system.StatusText() == "Out of memory" && system.RowCount() == 0 &&
                    std::isnan(system.GetValue(0, 0));
    // The exit code carries the verdict, since a failed EXPECT in the child process would not be
    // counted by the parent.
    std::exit(ok ? 0 : 1);
}

TEST(SweepSolversDeathTest, FailedAllocationSaysOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    EXPECT_EXIT(AllocateBeyondTheLimit(), ::testing::ExitedWithCode(0), "");
}

// Row 0 escapes the test; a row whose diagonal does not dominate, or only
// equals its neighbours' sum up to rounding, is refused.
TEST(SweepSolvers, DominanceTest) {
    struct Case {
        std::vector<Row> rows;
        bool failed;
    };
    // The middle row decides the first three cases: 3 > 1 + 1 passes, 2 = 1 + 1 does not, and
    // 0.30000000000000016 exceeds the computed 0.1 + 0.2 by about 1e-16, which counts as equal. In
    // the fourth the last row fails, with 1.9 < 2.
    const std::vector<Case> cases = {
        {{{0, 1, 5, 1}, {1, 3, 1, 1}, {1, 3, 0, 1}}, false},
        {{{0, 4, 1, 1}, {1, 2, 1, 1}, {1, 3, 0, 1}}, true},
        {{{0, 4, 1, 1}, {0.1, 0.30000000000000016, 0.2, 1}, {1, 3, 0, 1}}, true},
        {{{0, 4, 1, 1}, {1, 3, 1, 1}, {2, 1.9, 0, 1}}, true},
    };
    for (const Case& c : cases) {
        TDiagonal plain;
        Fill(plain, c.rows);
        plain.Solve();
        EXPECT_EQ(plain.Failed(), c.failed);
        EXPECT_EQ(plain.StatusText(), c.failed ? "BAD SYSTEM" : "");
        // The first lower and the last upper coefficient are 0 in these cases, so nothing wraps
        // around and the cyclic solver must reach the same verdict as the plain one.
        TCiclicDiagonal cyclic;
        Fill(cyclic, c.rows);
        cyclic.Solve();
        EXPECT_EQ(cyclic.Failed(), c.failed);
        EXPECT_EQ(cyclic.StatusText(), c.failed ? "BAD SYSTEM" : "");
    }
}

// A zero diagonal in row 0 is not tested, and its division gives no error:
// the infinite solution must not pass for one.
TEST(SweepSolvers, ANonFiniteSolutionIsABadSystem) {
    TDiagonal system;
    // Row 1 passes the dominance test with 3 > 1, so the refusal has to come from looking at the
    // solution itself.
    Fill(system, {{0, 0, 1, 1}, {1, 3, 0, 1}});
    system.Solve();
    EXPECT_TRUE(system.Failed());
    EXPECT_EQ(system.StatusText(), "BAD SYSTEM");
}

// The solutions satisfy their equations, with the cyclic neighbours wrapping around.
TEST(SweepSolvers, SolutionsSatisfyTheEquations) {
    // The lower 1.5 of the first row and the upper 1.5 of the last are not zero on purpose: the
    // plain solver has to ignore them, and the cyclic one has to use them as the links between the
    // two ends. The rows are dominant for both, for example 6 > 1.5 + 2 in row 0.
    const std::vector<Row> rows = {{1.5, 6, 2, 3}, {1, 5, -2, -1}, {0.5, -4, 1, 7}, {2, 7, 3, 0.25}, {-1, 4, 1.5, 2}};
    const int n = static_cast<int>(rows.size());
    TDiagonal plain;
    Fill(plain, rows);
    plain.Solve();
    ASSERT_FALSE(plain.Failed());
    TCiclicDiagonal cyclic;
    Fill(cyclic, rows);
    cyclic.Solve();
    ASSERT_FALSE(cyclic.Failed());
    // The two solvers keep their solution in columns of their own, so the column is passed along
    // with the system.
    const auto y = [](const SweepRows& s, int column, int i) { return s.GetValue(i, column); };
    for (int i = 0; i < n; ++i) {
        const double before = i > 0 ? y(plain, TDiagonal::kSolutionColumn, i - 1) : 0;
        const double after = i < n - 1 ? y(plain, TDiagonal::kSolutionColumn, i + 1) : 0;
        EXPECT_NEAR(rows[i].lower * before + rows[i].diagonal * y(plain, TDiagonal::kSolutionColumn, i) +
                        rows[i].upper * after,
                    rows[i].rhs, 1e-13)
            << i;
        const int c = TCiclicDiagonal::kSolutionColumn;
        // With n = 5, row 0 takes y4 as its lower neighbour, (0 + 4) % 5, and row 4 takes y0 as
        // its upper one, (4 + 1) % 5.
        EXPECT_NEAR(rows[i].lower * y(cyclic, c, (i + n - 1) % n) + rows[i].diagonal * y(cyclic, c, i) +
                        rows[i].upper * y(cyclic, c, (i + 1) % n),
                    rows[i].rhs, 1e-13)
            << i;
    }
}

}  // namespace
}  // namespace numora::interpolation
