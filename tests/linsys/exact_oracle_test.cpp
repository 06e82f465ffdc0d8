// Generated systems solved through the whole command path (typed equations,
// Results lines) against exact rational elimination in python3's fractions:
// determinant, solution and inverse to 1e-12, relative to the size of the
// exact value (of the whole vector for a solution or an inverse column).

#include <gtest/gtest.h>

#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "linsys/linear_system.h"
#include "tests/session/session_fixture.h"

namespace numora::linsys {
namespace {

using Value = std::complex<double>;

// Quarters up to ±10: exact in binary, so the oracle sees the solver's very coefficients.
struct Quarter {
    int q = 0;
    double value() const { return q / 4.0; }
    // The fraction is left unreduced, so q = -6 becomes "-6/4" for the oracle, while value() gives
    // the solver's side of the same number, -1.5.
    std::string text() const { return std::to_string(q) + "/4"; }
};

// One coefficient in the two spellings the test needs: decimal text for the solver's equations and
// a fraction for the oracle. Both come from the same integers, so the two sides solve the same
// system.
struct Entry {
    Quarter re, im;
    Value value() const { return {re.value(), im.value()}; }
    // std::to_string writes six decimals and a quarter needs two, so nothing is rounded. The
    // parentheses let a negative number follow the "+" or "-" that Equations puts before it, as in
    // "+(-1.750000)*x2".
    std::string EquationText(bool complex) const {
        if (!complex) return "(" + std::to_string(re.value()) + ")";
        return "Complex(" + std::to_string(re.value()) + "," + std::to_string(im.value()) + ")";
    }
    // A complex entry is written as "re:im", for example "3/4:-5/4", without blanks, because
    // blanks separate the entries of a row.
    std::string OracleText(bool complex) const { return complex ? re.text() + ":" + im.text() : re.text(); }
};

// A square system a·x = b, whose size is taken from b. In a real system the imaginary parts are 0
// and are left out of both texts.
struct System {
    bool complex = false;
    std::vector<std::vector<Entry>> a;
    std::vector<Entry> b;

    std::size_t size() const { return b.size(); }
    std::string Variables() const {
        std::string text;
        for (std::size_t j = 0; j < size(); ++j) text += (j ? ",x" : "x") + std::to_string(j + 1);
        return text;
    }
    // Equation i: Σ a(i,j)·xj − b(i), one equation per line.
    std::string Equations() const {
        std::string text;
        for (std::size_t i = 0; i < size(); ++i) {
            for (std::size_t j = 0; j < size(); ++j)
                text += (j ? "+" : "") + a[i][j].EquationText(complex) + "*x" + std::to_string(j + 1);
            // The typed form is an expression equal to zero, so b is subtracted here and the
            // solver must turn its sign back when it takes out the right side. The last equation
            // gets no comma, as that would begin another one.
            text += "-" + b[i].EquationText(complex) + (i + 1 < size() ? ",\r\n" : "");
        }
        return text;
    }
};

// The fixed seed makes the same systems on each run with the same standard library. The results of
// uniform_int_distribution are not laid down by the standard, so another library may generate
// other systems from that seed.
std::vector<System> GenerateSystems(unsigned seed, bool complex, int count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> quarter(-40, 40);
    std::uniform_int_distribution<int> size(1, 6);
    // Numerators from -40 to 40 give values from -10 to 10. For a real system the second draw is
    // not made, so an entry uses up one random number instead of two.
    const auto entry = [&] { return Entry{{quarter(random)}, {complex ? quarter(random) : 0}}; };
    std::vector<System> systems;
    for (int s = 0; s < count; ++s) {
        System system;
        system.complex = complex;
        const int n = size(random);
        system.a.assign(n, {});
        for (auto& row : system.a)
            for (int j = 0; j < n; ++j) row.push_back(entry());
        for (int i = 0; i < n; ++i) system.b.push_back(entry());
        systems.push_back(std::move(system));
    }
    return systems;
}

// The oracle's answer for one system.
struct Exact {
    // A singular system has no further answer: det stays 0 and both x and columns stay empty, so
    // this flag must be looked at before they are indexed.
    bool singular = false;
    Value det;
    std::vector<Value> x;
    // The inverse by columns, as the solver lists it, so columns[k] can be compared directly with
    // the k-th matrix line.
    std::vector<std::vector<Value>> columns;
};

Value ParseOracleValue(const std::string& token) {
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos) return {std::strtod(token.c_str(), nullptr), 0.0};
    return {std::strtod(token.substr(0, colon).c_str(), nullptr), std::strtod(token.substr(colon + 1).c_str(), nullptr)};
}

// Sends all systems to python3 in one run and returns the answers in the same order. An empty
// result stands for a failure to start or a non-zero exit; the caller notices it by comparing the
// sizes.
std::vector<Exact> RunOracle(const std::vector<System>& systems, const std::filesystem::path& folder) {
    const std::filesystem::path input = folder / "systems.txt";
    {
        // The stream lives in a block of its own, so the file is flushed and closed before the
        // command below reads it.
        std::ofstream out(input);
        for (const System& s : systems) {
            // A system is its size, then n rows of the matrix, then one line with the right side.
            out << "system " << s.size() << '\n';
            for (const auto& row : s.a) {
                for (const Entry& e : row) out << e.OracleText(s.complex) << ' ';
                out << '\n';
            }
            for (const Entry& e : s.b) out << e.OracleText(s.complex) << ' ';
            out << '\n';
        }
    }
    // The quotes keep a path with blanks in one piece for the shell.
    const std::string command =
        std::string(NUMORA_PYTHON3) + " '" + NUMORA_EXACT_ELIMINATION + "' < '" + input.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    // A non-zero exit discards the output read so far, so half a set of answers is never compared.
    if (::pclose(pipe) != 0) return {};

    std::vector<Exact> answers;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, token;
        words >> tag;
        std::vector<Value> values;
        while (words >> token) values.push_back(ParseOracleValue(token));
        // A "singular" or "det" line begins a new answer, and the "x" and "col" lines that follow
        // add to the last one. The order matters, because answers.back() needs an answer to be
        // there already.
        if (tag == "singular") answers.push_back(Exact{true, {}, {}, {}});
        if (tag == "det") answers.push_back(Exact{false, values.at(0), {}, {}});
        if (tag == "x") answers.back().x = values;
        if (tag == "col") answers.back().columns.push_back(values);
    }
    return answers;
}

// A value as the Results lines write it: a real text or "Complex(re, im)".
Value ParseListed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.rfind("Complex(", 0) == 0) {
        const std::size_t comma = text.find(',');
        // The 8 skips "Complex(". strtod stops at the comma or the closing parenthesis and skips
        // the blank after the comma, so neither part has to be cut out first.
        return {std::strtod(text.c_str() + 8, nullptr), std::strtod(text.c_str() + comma + 1, nullptr)};
    }
    return {std::strtod(text.c_str(), nullptr), 0.0};
}

// The entries of a matrix line, separated by three blanks.
std::vector<Value> ParseMatrixLine(const std::string& line) {
    std::vector<Value> values;
    std::size_t start = 0;
    while (start < line.size()) {
        // Three blanks are looked for because "Complex(re, im)" contains one blank itself and must
        // not be split there.
        const std::size_t end = line.find("   ", start);
        values.push_back(ParseListed(line.substr(start, end - start)));
        start = end + 3;
    }
    return values;
}

double LargestMagnitude(const std::vector<Value>& v) {
    double m = 0;
    for (const Value& e : v) m = std::max(m, std::abs(e));
    return m;
}

// The allowed error comes from the largest entry, not from each entry's own size: for an exact
// (100, 0.001) both may be off by 1e-10. An exact vector of zeros allows no error at all. The
// failing ASSERT leaves just this helper, and the test goes on.
void ExpectClose(const std::vector<Value>& got, const std::vector<Value>& exact) {
    ASSERT_EQ(got.size(), exact.size());
    const double scale = LargestMagnitude(exact);
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_LE(std::abs(got[i] - exact[i]), 1e-12 * scale) << "entry " << i + 1 << ": " << got[i] << " vs " << exact[i];
}

// The parameter chooses the coefficients: false for real ones, true for complex ones.
class ExactOracle : public session_test::SessionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExactOracle, DeterminantSolutionAndInverseMatchExactElimination) {
    const bool complex = GetParam();
    const std::vector<System> systems = GenerateSystems(complex ? 1813u : 1812u, complex, 60);
    const std::vector<Exact> exact = RunOracle(systems, folder.path());
    // This has to stop the test, since the loop below indexes exact by the same s as systems.
    ASSERT_EQ(exact.size(), systems.size()) << "python3 with fractions did not answer";

    LinearSystem solver(session);
    int solved = 0;
    for (std::size_t s = 0; s < systems.size(); ++s) {
        const System& system = systems[s];
        // A failure inside the loop then prints the equations, which can be typed in again to
        // repeat it.
        SCOPED_TRACE(system.Equations());
        const FullSolveReport report = FullSolve(solver, system.Variables(), system.Equations());
        // There is nothing to compare for a singular system; the solver just has to refuse it.
        if (exact[s].singular) {
            EXPECT_FALSE(report.solved);
            continue;
        }
        ASSERT_TRUE(report.solved) << report.message;
        ++solved;
        const std::size_t n = system.size();
        // "Solution:", n lines, "Determinant = ...", "Inverse  matrix :", n lines.
        ASSERT_EQ(report.lines.size(), 2 * n + 3);
        std::vector<Value> x;
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& line = report.lines[1 + i];
            const std::string name = "x" + std::to_string(i + 1) + " = ";
            ASSERT_EQ(line.rfind(name, 0), 0u) << line;
            x.push_back(ParseListed(line.substr(name.size())));
        }
        ExpectClose(x, exact[s].x);

        const std::string& detLine = report.lines[1 + n];
        ASSERT_EQ(detLine.rfind("Determinant = ", 0), 0u) << detLine;
        // 14 is the length of "Determinant = ", which the line above has checked.
        const Value det = ParseListed(detLine.substr(14));
        // The determinant is a single number, so it is measured against its own size.
        EXPECT_LE(std::abs(det - exact[s].det), 1e-12 * std::abs(exact[s].det)) << det << " vs " << exact[s].det;

        EXPECT_EQ(report.lines[2 + n], "Inverse  matrix :");
        for (std::size_t k = 0; k < n; ++k) ExpectClose(ParseMatrixLine(report.lines[3 + n + k]), exact[s].columns[k]);
    }
    // The generated systems are regular but for rare accidents.
    EXPECT_GE(solved, 50);
}

// The generator gives the two runs readable names instead of numbers.
INSTANTIATE_TEST_SUITE_P(RealAndComplex, ExactOracle, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GaussianRationals" : "Rationals"; });

}  // namespace
}  // namespace numora::linsys
