#include "linsys/gaussian_elimination.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "engine/value_text.h"
#include "linsys/linsys_messages.h"

namespace numora::linsys {

struct GaussFactors::Impl {
    virtual ~Impl() = default;
    virtual Solution Solve(const TVector& rhs, double detTolerance) const = 0;
};

namespace {

using Complex = std::complex<double>;

double From(const EvalValue& v, double) { return v.kind == ValueKind::Complex ? v.complex.re : AsDouble(v); }
Complex From(const EvalValue& v, Complex) {
    return v.kind == ValueKind::Complex ? Complex(v.complex.re, v.complex.im) : Complex(AsDouble(v), 0.0);
}
EvalValue ToValue(double v) { return EvalValue::Real(v); }
EvalValue ToValue(Complex v) { return EvalValue::Complex(v.real(), v.imag()); }

bool Finite(double v) { return std::isfinite(v); }
bool Finite(Complex v) { return std::isfinite(v.real()) && std::isfinite(v.imag()); }

// x - p keeps x whenever p is a zero, except that -0 - (-0) is +0: a
// negative zero is the one value that a zero term can change.
bool NegativeZero(double v) { return v == 0.0 && std::signbit(v); }
bool NegativeZero(Complex v) { return NegativeZero(v.real()) || NegativeZero(v.imag()); }

// A refusal that does not depend on the right-hand side.
class Refusal final : public GaussFactors::Impl {
public:
    Refusal(EvalValue determinant, std::string message)
        : determinant_(std::move(determinant)), message_(std::move(message)) {}
    Solution Solve(const TVector&, double) const override {
        Solution s;
        s.determinant = determinant_;
        s.message = message_;
        return s;
    }

private:
    EvalValue determinant_;
    std::string message_;
};

template <class T>
class Factors final : public GaussFactors::Impl {
public:
    explicit Factors(const TMatrix& matrix) : n_(matrix.size()), a_(n_, std::vector<T>(n_)), swap_(n_), active_(n_),
                                              upper_(n_) {
        // Negative zeros per row, over the columns still to be eliminated.
        std::vector<std::size_t> negative(n_, 0);
        for (std::size_t i = 0; i < n_; ++i) {
            for (std::size_t j = 0; j < n_; ++j) {
                a_[i][j] = From(matrix[i][j], T{});
                negative[i] += NegativeZero(a_[i][j]) ? 1 : 0;
            }
        }
        T det{1.0};
        const auto refuse = [&](std::string message) {
            failed_ = true;
            det_ = det;
            message_ = std::move(message);
        };
        const auto zeroPivot = [&] {
            det = T{0.0};
            refuse(std::string(kDeterminantZero));
        };
        const auto notFinite = [&] { refuse(std::string(kDeterminantNotFinitePrefix) + ValueToText(ToValue(det))); };

        for (std::size_t i = 0; i + 1 < n_; ++i) {
            auto& pivotRow = a_[i];
            std::size_t g = i;
            double largest = std::abs(pivotRow[i]);
            for (std::size_t r = i + 1; r < n_; ++r) {
                // Strictly larger: on a tie the first row keeps the pivot.
                if (const double m = std::abs(a_[r][i]); m > largest) {
                    largest = m;
                    g = r;
                }
            }
            swap_[i] = g;
            if (g == i) {
                det = det * pivotRow[i];
            } else {
                for (std::size_t k = i; k < n_; ++k) std::swap(pivotRow[k], a_[g][k]);
                std::swap(negative[i], negative[g]);
                det = -det * pivotRow[i];
            }
            // Floating division by zero does not fail by itself: the pivot is tested.
            if (pivotRow[i] == T{0.0}) {
                zeroPivot();
                return;
            }
            if (!Finite(pivotRow[i]) || !Finite(det)) {
                notFinite();
                return;
            }
            const bool pivotRowFinite =
                std::all_of(pivotRow.begin() + static_cast<std::ptrdiff_t>(i), pivotRow.end(),
                            [](const T& v) { return Finite(v); });
            for (std::size_t j = i + 1; j < n_; ++j) {
                auto& row = a_[j];
                const T f = row[i] / pivotRow[i];
                // A zero multiplier over a finite pivot row subtracts only
                // zeros, which change nothing but a negative zero.
                if (!(f == T{0.0} && pivotRowFinite && negative[j] == 0)) {
                    std::size_t count = 0;
                    for (std::size_t k = i; k < n_; ++k) {
                        row[k] = row[k] - f * pivotRow[k];
                        count += NegativeZero(row[k]) ? 1 : 0;
                    }
                    negative[j] = count;
                }
                // Column i is done with: it keeps the multiplier for the
                // right-hand sides (later exchanges move only later columns).
                if (NegativeZero(row[i])) --negative[j];
                row[i] = f;
                if (f != T{0.0}) active_[i].push_back(j);
            }
        }
        det = det * a_[n_ - 1][n_ - 1];
        if (a_[n_ - 1][n_ - 1] == T{0.0}) {
            zeroPivot();
            return;
        }
        if (!Finite(det)) {
            notFinite();
            return;
        }
        det_ = det;
        for (std::size_t i = 0; i < n_; ++i) {
            for (std::size_t j = i + 1; j < n_; ++j) {
                if (a_[i][j] != T{0.0}) upper_[i].push_back(j);
            }
        }
    }

    Solution Solve(const TVector& rhs, double detTolerance) const override {
        Solution s;
        s.x.assign(n_, ToValue(T{std::numeric_limits<double>::quiet_NaN()}));
        s.determinant = ToValue(det_);
        if (failed_) {
            s.message = message_;
            return s;
        }
        if (std::abs(det_) < detTolerance) {
            s.message = std::string(kDeterminantSmallPrefix) + ValueToText(s.determinant);
            return s;
        }
        std::vector<T> b(n_);
        std::size_t negative = 0;
        for (std::size_t i = 0; i < n_; ++i) {
            b[i] = From(rhs[i], T{});
            negative += NegativeZero(b[i]) ? 1 : 0;
        }
        for (std::size_t i = 0; i + 1 < n_; ++i) {
            if (swap_[i] != i) std::swap(b[i], b[swap_[i]]);
            if (negative > 0 || !Finite(b[i])) {
                for (std::size_t j = i + 1; j < n_; ++j) {
                    const bool was = NegativeZero(b[j]);
                    b[j] = b[j] - a_[j][i] * b[i];
                    negative = negative + (NegativeZero(b[j]) ? 1 : 0) - (was ? 1 : 0);
                }
            } else {
                // No negative zero to change, and none can appear: x - p is
                // -0 only when x is.
                for (const std::size_t j : active_[i]) b[j] = b[j] - a_[j][i] * b[i];
            }
        }
        std::vector<T> x(n_);
        for (std::size_t i = n_; i-- > 0;) {
            T sum = b[i];
            // Every x[j] here is finite, so a zero entry adds a zero term.
            if (NegativeZero(sum)) {
                for (std::size_t j = i + 1; j < n_; ++j) sum = sum - a_[i][j] * x[j];
            } else {
                for (const std::size_t j : upper_[i]) sum = sum - a_[i][j] * x[j];
            }
            x[i] = sum / a_[i][i];
            if (!Finite(x[i])) {
                s.message = std::string(kSolutionNotFinitePrefix) + std::to_string(i + 1);
                return s;
            }
        }
        for (std::size_t i = 0; i < n_; ++i) s.x[i] = ToValue(x[i]);
        s.solved = true;
        return s;
    }

private:
    std::size_t n_;
    // The upper triangle as eliminated; below the diagonal, the multipliers.
    std::vector<std::vector<T>> a_;
    std::vector<std::size_t> swap_;                 // row exchanged with row i at step i
    std::vector<std::vector<std::size_t>> active_;  // rows with a nonzero multiplier at step i
    std::vector<std::vector<std::size_t>> upper_;   // nonzero columns right of the diagonal, by row
    T det_{1.0};
    bool failed_ = false;
    std::string message_;
};

bool AnyComplex(const TVector& values) {
    return std::any_of(values.begin(), values.end(), [](const EvalValue& v) { return v.IsComplex(); });
}

bool AnyComplex(const TMatrix& a) {
    return std::any_of(a.begin(), a.end(), [](const TVector& row) { return AnyComplex(row); });
}

std::unique_ptr<GaussFactors::Impl> Factor(const TMatrix& a, bool complex) {
    try {
        if (a.empty()) return std::make_unique<Refusal>(EvalValue::Real(0.0), std::string(kDeterminantZero));
        if (complex || AnyComplex(a)) return std::make_unique<Factors<Complex>>(a);
        return std::make_unique<Factors<double>>(a);
    } catch (const std::exception& e) {
        return std::make_unique<Refusal>(EvalValue::Real(0.0), e.what());
    }
}

}  // namespace

GaussFactors::GaussFactors(const TMatrix& a, bool complex) : impl_(Factor(a, complex)) {}
GaussFactors::~GaussFactors() = default;
GaussFactors::GaussFactors(GaussFactors&&) noexcept = default;
GaussFactors& GaussFactors::operator=(GaussFactors&&) noexcept = default;

Solution GaussFactors::Solve(const TVector& b, double detTolerance) const {
    try {
        return impl_->Solve(b, detTolerance);
    } catch (const std::exception& e) {
        Solution s;
        s.determinant = EvalValue::Real(0.0);
        s.message = e.what();
        return s;
    }
}

Solution GaussSolve(const TMatrix& a, const TVector& b, double detTolerance) {
    if (b.empty()) {
        Solution s;
        s.determinant = EvalValue::Real(0.0);
        s.message = std::string(kDeterminantZero);
        return s;
    }
    return GaussFactors(a, AnyComplex(b)).Solve(b, detTolerance);
}

}  // namespace numora::linsys
