#pragma once
// The linear systems solver without its window: builds the system from the
// variables text and the equations text (`Complectare`), solves it, and
// writes the Results lines of each command. The window and numora-calc call
// the same commands, so both show the same lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kestro_complex_eval.h"
#include "linsys/gaussian_elimination.h"
#include "linsys/linear_system_types.h"

namespace numora::workspace {
class WorkspaceSession;
}

namespace numora::linsys {

enum class SolverCommand { SystemSolve, Determinant, InverseMatrix, InitialMatrix, RightPart };

// A system of dense equations over 1,000 unknowns takes about half a minute
// to build and solve, and its text about 12 MB; beyond these it is refused.
inline constexpr std::size_t kUnknownLimit = 1000;
inline constexpr std::size_t kEquationsTextLimit = 16 * 1024 * 1024;

struct CommandResult {
    bool succeeded = false;
    // A message box to show (the solver's refusals); empty when none.
    std::string message;
};

class LinearSystem {
public:
    // The session's "dettolerance" is read at every solve.
    explicit LinearSystem(const workspace::WorkspaceSession& session);
    LinearSystem(const LinearSystem&) = delete;
    LinearSystem& operator=(const LinearSystem&) = delete;

    // Builds A and b from the texts. On failure the Results lines hold the
    // message (the engine's, "not linear", or the count mismatch).
    bool Complectare(std::string_view variables, std::string_view equations);

    // Builds, then runs `command`; the Results lines are replaced.
    CommandResult Run(SolverCommand command, std::string_view variables, std::string_view equations);
    // Runs `command` on the system as last built (after a Complectare that
    // succeeded); the Results lines are replaced.
    CommandResult Execute(SolverCommand command);

    const std::vector<std::string>& Results() const { return results_; }
    bool ErrorFlag() const { return error_; }
    const TMatrix& A() const { return a_; }
    const TVector& B() const { return b_; }
    const TVector& X() const { return x_; }
    const EvalValue& Determinant() const { return determinant_; }

private:
    // Solves the built A with `rhs`; x and the determinant keep the outcome.
    bool Solve(const TVector& rhs, std::string& message);
    bool Evaluate(std::vector<EvalValue>& values);
    void Fail(std::string_view message);

    const workspace::WorkspaceSession& session_;
    TKestroComplexEval engine_;
    TMatrix a_;
    TVector b_;
    TVector x_;
    // The elimination of A, made at the first solve after a build.
    std::optional<GaussFactors> factors_;
    EvalValue determinant_ = EvalValue::Real(1.0);
    std::vector<std::string> names_;
    std::vector<std::string> results_;
    bool error_ = false;
};

// What numora-calc prints for a system: the Results lines of System Solve,
// Determinant and Inverse matrix in turn, up to the first that fails.
struct FullSolveReport {
    bool solved = false;
    std::vector<std::string> lines;
    std::string message;  // the failing command's message box, if any
};
FullSolveReport FullSolve(LinearSystem& system, std::string_view variables, std::string_view equations);

}  // namespace numora::linsys
