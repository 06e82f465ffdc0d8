/*
 * Turns the text of linear equations into a matrix and a right-hand side by probing, then answers
 * commands from them. Complectare compiles the text and evaluates it with the unknowns at zero,
 * then once per unknown set to 1; the differences give the coefficients. Execute needs a
 * successful Complectare first and writes its answer to results_, while Solve keeps the
 * elimination in factors_ for later commands. A failed build explains itself in results_, a
 * refused solve through the message it returns.
 */
#include "linsys/linear_system.h"

#include <algorithm>
#include <utility>

#include "common/ascii_text.h"
#include "engine/value_text.h"
#include "linsys/linsys_messages.h"
#include "linsys/matrix_line.h"
#include "workspace/control_variables.h"
#include "workspace/message_table.h"
#include "workspace/workspace_session.h"

namespace numora::linsys {

namespace {

// Outer blanks, then every CR, outer blanks again, then every LF: the
// equations' lines are joined with nothing between them.
std::string JoinedText(std::string_view text) {
    std::string t = common::RemoveChar(common::TrimBlanks(text), '\r');
    return common::RemoveChar(common::TrimBlanks(t), '\n');
}

// The names of a variables text, without compiling it: its non-blank
// comma-separated pieces.
std::size_t UnknownCount(std::string_view vars) {
    std::size_t count = 0;
    // A missing comma is clamped to the end of the text, so the last piece sets start to size + 1
    // and ends the loop. "x,,y" gives the pieces "x", "" and "y" and counts 2; an empty text
    // counts 0.
    for (std::size_t start = 0; start <= vars.size();) {
        const std::size_t comma = std::min(vars.find(',', start), vars.size());
        if (!common::TrimBlanks(vars.substr(start, comma - start)).empty()) ++count;
        start = comma + 1;
    }
    return count;
}

bool IsNumber(const EvalValue& v) {
    return v.IsReal() || v.IsComplex() || v.IsCurrency() || v.IsDateTime();
}

// With complex false the value must not be complex; callers ensure this by looking for complex
// values beforehand. Currency and date values become plain reals here.
EvalValue AsKind(const EvalValue& v, bool complex) {
    if (complex) return v.IsComplex() ? v : EvalValue::Complex(AsDouble(v), 0.0);
    return EvalValue::Real(AsDouble(v));
}

// value(i) + b(i): the coefficient, in the kind the sum needs.
EvalValue Sum(const EvalValue& p, const EvalValue& q) {
    if (p.IsComplex() || q.IsComplex()) {
        const EvalValue a = AsKind(p, true), b = AsKind(q, true);
        return EvalValue::Complex(a.complex.re + b.complex.re, a.complex.im + b.complex.im);
    }
    return EvalValue::Real(AsDouble(p) + AsDouble(q));
}

EvalValue Negated(const EvalValue& v) {
    if (v.IsComplex()) return EvalValue::Complex(-v.complex.re, -v.complex.im);
    return EvalValue::Real(-AsDouble(v));
}

}  // namespace

LinearSystem::LinearSystem(const workspace::WorkspaceSession& session) : session_(session) {
    engine_.SetImplicitMultiplication(true);
    engine_.SetProtectVariables(true);
    engine_.SetProtectIndexedVariables(true);
    // The handlers write the engine's error text into results_ while the engine call is still
    // running, so the code that sees the call fail must not overwrite it.
    engine_.OnParseError = [this](TKestroComplexEval& e) {
        results_ = {workspace::ErrorMessage(workspace::ErrorHandler::Parse, e)};
    };
    engine_.OnExecuteError = [this](TKestroComplexEval& e) {
        results_ = {workspace::ErrorMessage(workspace::ErrorHandler::Execute, e)};
    };
}

void LinearSystem::Fail(std::string_view message) {
    error_ = true;
    results_ = {std::string(message)};
}

// Copies the values out of the engine's cells, so one pass does not depend on pointers during the
// next. On failure the vector is left as it was.
bool LinearSystem::Evaluate(std::vector<EvalValue>& values) {
    const std::vector<EvalValue*>* cells = engine_.DoVectorOfMathExpressions();
    if (cells == nullptr) return false;
    values.clear();
    for (const EvalValue* cell : *cells) values.push_back(*cell);
    return true;
}

bool LinearSystem::Complectare(std::string_view variables, std::string_view equations) {
    error_ = false;
    results_.clear();
    a_.clear();
    b_.clear();
    x_.clear();
    // The factors belong to the old matrix and have to go with it, or Solve would reuse them for
    // the new system.
    factors_.reset();
    names_.clear();

    const std::string vars = JoinedText(variables);
    const std::string eqs = JoinedText(equations);
    // Both limits are tested before the engine sees the text, since the work grows with the
    // unknowns: n of them need n + 1 evaluations and n × n coefficients. A count equal to the
    // limit passes.
    if (const std::size_t names = UnknownCount(vars); names > kUnknownLimit) {
        Fail(std::string(kTooManyUnknowns) + std::to_string(names) + std::string(kLimitIs) +
             std::to_string(kUnknownLimit));
        return false;
    }
    if (eqs.size() > kEquationsTextLimit) {
        Fail(std::string(kEquationsTooLong) + std::to_string(eqs.size()) + std::string(kCharactersWord) +
             std::string(kLimitIs) + std::to_string(kEquationsTextLimit) + std::string(kCharactersWord));
        return false;
    }
    if (!engine_.VerifySyntaxSemantics(eqs, vars, false)) {
        // Only the flag is set: Fail would replace the text that OnParseError put in results_.
        error_ = true;
        return false;
    }
    if (!engine_.IsLinear()) {
        Fail(kNotLinear);
        return false;
    }

    const int n = engine_.VarCount();
    std::vector<EvalValue*> cells;
    for (int j = 1; j <= n; ++j) {
        names_.push_back(engine_.VarName(j));
        // These pointers lead to the engine's own variables; writing through them sets the
        // unknowns for the next evaluation. VarName counts from 1, Vars from 0.
        cells.push_back((*engine_.Vars())[static_cast<std::size_t>(j - 1)].Value);
    }
    const auto setUnit = [&](int unit) {
        for (int j = 0; j < n; ++j) *cells[static_cast<std::size_t>(j)] = EvalValue::Real(j == unit ? 1.0 : 0.0);
    };

    // No index equals -1, so every unknown becomes 0 and each expression yields its constant term.
    setUnit(-1);
    std::vector<EvalValue> constants;
    if (!Evaluate(constants)) {
        error_ = true;
        return false;
    }
    // As many equations as unknowns make the matrix square, which the elimination requires.
    if (engine_.ExpressionCount() != n) {
        Fail(kCountMismatch);
        return false;
    }
    const auto checkNumbers = [&](const std::vector<EvalValue>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!IsNumber(values[i])) {
                Fail(std::string(kNotNumericPrefix) + std::to_string(i + 1));
                return false;
            }
        }
        return true;
    };
    if (!checkNumbers(constants)) return false;

    bool complex = false;
    for (const EvalValue& c : constants) {
        complex = complex || c.IsComplex();
        // The constant moves to the other side of the equation: 2x + y - 5 evaluates to -5 at
        // zero, so b is 5.
        b_.push_back(Negated(c));
    }
    a_.assign(static_cast<std::size_t>(n), TVector(static_cast<std::size_t>(n)));
    std::vector<EvalValue> values;
    for (int j = 0; j < n; ++j) {
        setUnit(j);
        if (!Evaluate(values)) {
            error_ = true;
            return false;
        }
        if (!checkNumbers(values)) return false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            complex = complex || values[i].IsComplex();
            // b already holds the negated constant, so adding it leaves the coefficient alone. For
            // 2x + y - 5 with x = 1 and y = 0 the value is -3, and -3 + 5 = 2.
            a_[i][static_cast<std::size_t>(j)] = Sum(values[i], b_[i]);
        }
    }

    // A complex value may turn up only in the last equation, after earlier entries were stored as
    // real. Converting everything to one kind lets Solve and Execute judge the whole system by
    // b_.front().
    for (EvalValue& v : b_) v = AsKind(v, complex);
    for (TVector& row : a_)
        for (EvalValue& v : row) v = AsKind(v, complex);
    return true;
}

bool LinearSystem::Solve(const TVector& rhs, std::string& message) {
    determinant_ = EvalValue::Real(1.0);
    // The tolerance is read at each solve, so a changed control variable takes effect without a
    // new elimination.
    const double tolerance = session_.ControlVariable(workspace::ControlVariableNumber("dettolerance"));
    // The elimination is made at the first solve and shared by later right-hand sides until
    // Complectare resets it.
    if (!factors_) factors_.emplace(a_, !b_.empty() && b_.front().IsComplex());
    Solution s = factors_->Solve(rhs, tolerance);
    x_ = std::move(s.x);
    determinant_ = s.determinant;
    if (!s.solved) {
        error_ = true;
        message = std::move(s.message);
    }
    return s.solved;
}

CommandResult LinearSystem::Run(SolverCommand command, std::string_view variables, std::string_view equations) {
    // The reason for a failed build is in results_, not in the returned result.
    if (!Complectare(variables, equations)) return {};
    return Execute(command);
}

CommandResult LinearSystem::Execute(SolverCommand command) {
    CommandResult result;
    error_ = false;
    results_.clear();
    const bool complex = !b_.empty() && b_.front().IsComplex();
    switch (command) {
        case SolverCommand::SystemSolve:
            if (!Solve(b_, result.message)) return result;
            results_.emplace_back(kSolutionHeading);
            for (std::size_t i = 0; i < x_.size(); ++i)
                results_.push_back(names_[i] + std::string(kSolutionSeparator) + ValueToText(x_[i]));
            break;
        case SolverCommand::Determinant:
            // The determinant comes from a full solve with b_, so a singular matrix ends in a
            // refusal message instead of a printed 0.
            if (!Solve(b_, result.message)) return result;
            results_.push_back(std::string(kDeterminantHeading) + ValueToText(determinant_));
            break;
        case SolverCommand::InverseMatrix:
            results_.emplace_back(kInverseHeading);
            // Line k is the inverse times the k-th unit vector: a column of the inverse.
            for (std::size_t k = 0; k < b_.size(); ++k) {
                TVector unit(b_.size());
                for (std::size_t i = 0; i < unit.size(); ++i) unit[i] = AsKind(EvalValue::Real(i == k ? 1.0 : 0.0), complex);
                // A refusal here leaves the heading and any finished lines in results_. For the
                // matrix with rows (1, 2) and (0, 1) the lines hold 1, 0 and then -2, 1.
                if (!Solve(unit, result.message)) return result;
                results_.push_back(MatrixLine(x_));
            }
            break;
        // This command and RightPart only print what was built, so they also work for a system
        // that cannot be solved.
        case SolverCommand::InitialMatrix:
            results_.emplace_back(kInitialMatrixHeading);
            for (const TVector& row : a_) results_.push_back(MatrixLine(row));
            break;
        case SolverCommand::RightPart:
            results_.emplace_back(kRightPartHeading);
            for (const EvalValue& v : b_) results_.push_back(ValueToText(v));
            break;
    }
    result.succeeded = true;
    return result;
}

FullSolveReport FullSolve(LinearSystem& system, std::string_view variables, std::string_view equations) {
    FullSolveReport report;
    // One build serves the three commands: building evaluates every equation
    // once per unknown.
    if (!system.Complectare(variables, equations)) {
        report.lines = system.Results();
        return report;
    }
    for (const SolverCommand command :
         {SolverCommand::SystemSolve, SolverCommand::Determinant, SolverCommand::InverseMatrix}) {
        CommandResult result = system.Execute(command);
        // Execute clears results_ on entry, so the lines are collected after each command. They
        // are taken before the success test, which keeps the output of earlier commands and the
        // partial lines of a refused one.
        report.lines.insert(report.lines.end(), system.Results().begin(), system.Results().end());
        if (!result.succeeded) {
            report.message = std::move(result.message);
            return report;
        }
    }
    report.solved = true;
    return report;
}

}  // namespace numora::linsys
