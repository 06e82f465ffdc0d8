#pragma once
// Gamma and beta families, Hermite polynomials and the counting functions,
// on arguments that have passed the common checks (integer arguments arrive
// truncated). Domain errors throw EvalError with the function's text; a
// result beyond the double range comes back infinite (or, where the function
// has a text for it, throws that text).
//
// Choices of our own: the poles of Γ (0 and the negative integers) are
// recognised exactly, so an argument beside one gets its large value; a
// negative Hermite order raises "Not defined for that value"; a negative count
// in Permutation or BinomialCoeff raises that function's "Invalid ..." text;
// counts too large for the double range end, after a bounded number of steps,
// in the function's "... Overflowed" text, and Hermite in an overflow.

namespace numora::stats {

double InverseGamma(double x);                     // 1/Γ(x), 0 at the poles of Γ
double Gamma(double x);
double LnGamma(double x);                          // ln |Γ(x)|
double IncompleteGamma(double a, double x);        // P(a, x)
double IncompleteGamma2(double a, double x);       // Γ(a)·Q(m/2, x), m = 2a rounded half to even
double Beta(double p, double q);
double LnBeta(double p, double q);
double IncompleteBeta(double x, double p, double q);  // I_x(p, q)
double Hermite(double x, double n);                // physicists' H_n(x)
double Permutation(double n, double k);            // n!/(n - k)!
double BinomialCoeff(double n, double k);          // C(n, k)

}  // namespace numora::stats
