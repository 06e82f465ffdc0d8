// The splines and the interpolating polynomial over generated tables,
// against scipy's CubicSpline (values and second derivatives at the knots)
// and exact rational Lagrange interpolation, computed by
// interpolation_oracle.py.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "table_fixture.h"

// POSIX leaves the declaration of environ to the program. It is passed to posix_spawn so that the
// oracle inherits this process's environment.
extern char** environ;

namespace numora::interpolation {
namespace {

struct Case {
    std::string kind;  // "spline natural", "spline periodic", "lagrange"
    std::vector<double> x, f, queries;
};

// Shortest text that reads back as the same double.
std::string Text(double v) {
    // 17 significant digits are enough for any finite double to survive the trip through text, so
    // 0.1 is written as 0.10000000000000001. The oracle and the sheet cells therefore start from
    // the same values. The longest such text has 24 characters, which fits the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

std::string Joined(const std::vector<double>& values) {
    std::string text;
    for (const double v : values) text += Text(v) + " ";
    return text;
}

// Knots with uneven gaps, ordinates of either sign, queries inside.
Case Generate(std::mt19937& random, const std::string& kind, int n) {
    // A gap of at least 0.2 keeps the knots ascending and distinct, as the table refuses a
    // repeated abscissa.
    std::uniform_real_distribution<double> gap(0.2, 2.0);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    Case c{kind, {}, {}, {}};
    double x = value(random);
    for (int i = 0; i < n; ++i) {
        c.x.push_back(x);
        c.f.push_back(value(random));
        x += gap(random);
    }
    // The periodic spline is refused unless both end ordinates agree, so the last one is made a
    // copy of the first.
    if (kind == "spline periodic") c.f.back() = c.f.front();
    std::uniform_real_distribution<double> inside(c.x.front(), c.x.back());
    for (int q = 0; q < 12; ++q) c.queries.push_back(inside(random));
    // Both ends and the second knot join the 12 random points, 15 queries in all. Reading x[1]
    // needs n to be at least 2.
    c.queries.push_back(c.x.front());
    c.queries.push_back(c.x.back());
    c.queries.push_back(c.x[1]);
    return c;
}

// The oracle's lines, one per case.
std::vector<std::vector<double>> RunOracle(const std::filesystem::path& folder, const std::vector<Case>& cases) {
    const std::filesystem::path input = folder / "cases.txt";
    const std::filesystem::path output = folder / "reference.txt";
    {
        // The stream lives in its own block, so the file is flushed and closed before the oracle
        // is started.
        std::ofstream out(input);
        for (const Case& c : cases) out << c.kind << " ; " << Joined(c.x) << "; " << Joined(c.f) << "; " << Joined(c.queries) << "\n";
    }
    std::vector<std::string> args = {NUMORA_PYTHON3, NUMORA_INTERPOLATION_ORACLE, input.string(), output.string()};
    // argv points into the strings of args, which must stay alive and unchanged until the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, NUMORA_PYTHON3, nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << NUMORA_PYTHON3;
        return {};
    }
    int status = 0;
    // The output file is complete only after the child has exited, so this wait comes before the
    // reading.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the oracle failed (is python3-scipy installed?)";
    std::vector<std::vector<double>> lines;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<double> values;
        for (std::string field; fields >> field;) values.push_back(std::stod(field));
        lines.push_back(std::move(values));
    }
    return lines;
}

using OracleTest = TableTest;

TEST_F(OracleTest, SplinesAndPolynomialsMatchTheReferences) {
    std::mt19937 random(20261215);
    std::vector<Case> cases;
    // Splines start at 4 knots, the fewest CubicSpline accepts, while two points are enough for
    // the polynomial.
    for (const int n : {4, 5, 7, 10, 16, 25}) {
        cases.push_back(Generate(random, "spline natural", n));
        cases.push_back(Generate(random, "spline periodic", n));
    }
    for (const int n : {2, 3, 5, 8}) cases.push_back(Generate(random, "lagrange", n));
    const std::vector<std::vector<double>> reference = RunOracle(folder.path(), cases);
    // Also stops the test after a failed oracle run, since RunOracle reports its failures without
    // ending the test.
    ASSERT_EQ(reference.size(), cases.size());

    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        // The table starts with one sheet, which the first case takes. Each later case adds its
        // own.
        const int sheet = k == 0 ? 1 : table.AddSheet();
        std::vector<SheetRow> rows;
        for (std::size_t i = 0; i < c.x.size(); ++i) rows.push_back({Text(c.x[i]), Text(c.f[i])});
        // Reversed: the table must sort them.
        table.SetRows(sheet, std::vector<SheetRow>(rows.rbegin(), rows.rend()));
        if (c.kind == "spline periodic") table.SetOption(sheet, TCubicSplineOptions::Periodic);
        const bool spline = c.kind != "lagrange";
        const std::vector<double>& expected = reference[k];
        // A spline line holds the 15 query values followed by one second derivative per knot, so 4
        // knots give 19 numbers. A polynomial line has only the 15.
        ASSERT_EQ(expected.size(), c.queries.size() + (spline ? c.x.size() : 0)) << c.kind;
        for (std::size_t q = 0; q < c.queries.size(); ++q) {
            const double got = spline ? table.CubicSpline(c.queries[q], sheet) : table.Lagrange(c.queries[q], sheet);
            // The tolerance is absolute for values up to 1 and relative above: an expected 500
            // allows 5e-8, an expected 0.3 allows 1e-10.
            EXPECT_NEAR(got, expected[q], 1e-10 * std::max(1.0, std::fabs(expected[q])))
                << c.kind << " n=" << c.x.size() << " x=" << Text(c.queries[q]);
        }
        if (!spline) continue;
        // The moments are read after the queries because CubicSpline fills them. They follow the
        // sorted knots, not the reversed rows, so index i matches c.x[i].
        const std::vector<double>& m = table.Sheet(sheet).moments;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            const double want = expected[c.queries.size() + i];
            EXPECT_NEAR(m[i], want, 1e-10 * std::max(1.0, std::fabs(want))) << c.kind << " n=" << c.x.size() << " knot " << i;
        }
    }
}

}  // namespace
}  // namespace numora::interpolation
