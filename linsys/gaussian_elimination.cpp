#include "linsys/gaussian_elimination.h"

#include <cmath>
#include <complex>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "engine/value_text.h"
#include "linsys/linsys_messages.h"

namespace numora::linsys {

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

template <class T>
Solution Eliminate(const TMatrix& matrix, const TVector& rhs, double detTolerance) {
    const std::size_t n = rhs.size();
    std::vector<std::vector<T>> a(n, std::vector<T>(n));
    std::vector<T> b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = From(rhs[i], T{});
        for (std::size_t j = 0; j < n; ++j) a[i][j] = From(matrix[i][j], T{});
    }

    Solution s;
    s.x.assign(n, ToValue(T{std::numeric_limits<double>::quiet_NaN()}));
    T det{1.0};
    const auto refuse = [&](std::string message) {
        s.determinant = ToValue(det);
        s.message = std::move(message);
        return s;
    };
    const auto zeroPivot = [&] {
        det = T{0.0};
        return refuse(std::string(kDeterminantZero));
    };
    const auto notFinite = [&] { return refuse(std::string(kDeterminantNotFinitePrefix) + ValueToText(ToValue(det))); };

    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t g = i;
        double largest = std::abs(a[i][i]);
        for (std::size_t r = i + 1; r < n; ++r) {
            // Strictly larger: on a tie the first row keeps the pivot.
            if (const double m = std::abs(a[r][i]); m > largest) {
                largest = m;
                g = r;
            }
        }
        if (g == i) {
            det = det * a[i][i];
        } else {
            for (std::size_t k = i; k < n; ++k) std::swap(a[i][k], a[g][k]);
            std::swap(b[i], b[g]);
            det = -det * a[i][i];
        }
        // Floating division by zero does not fail by itself: the pivot is tested.
        if (a[i][i] == T{0.0}) return zeroPivot();
        if (!Finite(a[i][i]) || !Finite(det)) return notFinite();
        for (std::size_t j = i + 1; j < n; ++j) {
            const T f = a[j][i] / a[i][i];
            b[j] = b[j] - f * b[i];
            for (std::size_t k = i; k < n; ++k) a[j][k] = a[j][k] - f * a[i][k];
        }
    }
    det = det * a[n - 1][n - 1];
    if (a[n - 1][n - 1] == T{0.0}) return zeroPivot();
    if (!Finite(det)) return notFinite();
    s.determinant = ToValue(det);
    if (std::abs(det) < detTolerance) {
        s.message = std::string(kDeterminantSmallPrefix) + ValueToText(s.determinant);
        return s;
    }

    std::vector<T> x(n);
    for (std::size_t i = n; i-- > 0;) {
        T sum = b[i];
        for (std::size_t j = i + 1; j < n; ++j) sum = sum - a[i][j] * x[j];
        x[i] = sum / a[i][i];
        if (!Finite(x[i])) {
            s.message = std::string(kSolutionNotFinitePrefix) + std::to_string(i + 1);
            return s;
        }
    }
    for (std::size_t i = 0; i < n; ++i) s.x[i] = ToValue(x[i]);
    s.solved = true;
    return s;
}

bool AnyComplex(const TMatrix& a, const TVector& b) {
    for (const EvalValue& v : b)
        if (v.IsComplex()) return true;
    for (const TVector& row : a)
        for (const EvalValue& v : row)
            if (v.IsComplex()) return true;
    return false;
}

}  // namespace

Solution GaussSolve(const TMatrix& a, const TVector& b, double detTolerance) {
    try {
        if (b.empty()) {
            Solution s;
            s.determinant = EvalValue::Real(0.0);
            s.message = std::string(kDeterminantZero);
            return s;
        }
        return AnyComplex(a, b) ? Eliminate<Complex>(a, b, detTolerance) : Eliminate<double>(a, b, detTolerance);
    } catch (const std::exception& e) {
        Solution s;
        s.determinant = EvalValue::Real(0.0);
        s.message = e.what();
        return s;
    }
}

}  // namespace numora::linsys
