#pragma once
// Probability distributions and their inverses, on arguments that have passed
// the common checks (counts and degrees of freedom arrive truncated). Domain
// errors throw EvalError with the function's text, the logarithm of a
// non-positive value throws MathError; a result beyond the double range comes
// back infinite. "Less" is the probability of a smaller value, "Greater" of a
// larger one, "Between" of the range between two values.
//
// Choices of our own: a negative count or number of degrees of freedom raises
// the function's domain text (as 0 does); the "Between" forms check every
// argument's domain before they answer 0 for two equal bounds; the inverses
// whose probability may be 0 or 1 return their limits there (±infinity).

namespace numora::stats {

// Normal and log-normal (m mean, s standard deviation, p probability).
double NormalZ(double x);
double NormalPDF(double x, double m, double s);
double NormalLess(double x);
double NormalGreater(double x);
double InvNormalLess(double p);
double InvNormalGreater(double p);
double NormalDistLess(double m, double s, double x);
double NormalDistGreater(double m, double s, double x);
double NormalDistBetween(double m, double s, double x1, double x2);
double InvNormalDistLess(double m, double s, double p);
double InvNormalDistGreater(double m, double s, double p);
double ZAlpha(double p);
double LogNormalPDF(double x, double m, double s);
double LogNormalLess(double m, double s, double x);
double LogNormalGreater(double m, double s, double x);
double LogNormalBetween(double m, double s, double x1, double x2);
double InvLogNormalLess(double m, double s, double p);
double InvLogNormalGreater(double m, double s, double p);

// Chi-square, F and Student t.
double ChiSquareLess(double x, double df);
double ChiSquareGreater(double x, double df);
double ChiSquareBetween(double x1, double x2, double df);
double InvChiSquare(double p, double df);        // AS 91 starting approximation, not refined
double InvChiSquareLess(double p, double df);
double InvChiSquareGreater(double p, double df);
double FDistLess(double x, double df1, double df2);
double FDistGreater(double x, double df1, double df2);
double FDistBetween(double x1, double x2, double df1, double df2);
double InvFDistLess(double p, double df1, double df2);
double InvFDistGreater(double p, double df1, double df2);
double StudentTLess(double x, double df);
double StudentTGreater(double x, double df);
double StudentTBetween(double x1, double x2, double df);
double InvStudentTLess(double p, double df);
double InvStudentTGreater(double p, double df);

// Binomial (p success probability, n trials), Poisson (mean lambda), exponential (mean beta).
double BinomialEq(double p, double n, double k);
double BinomialLess(double p, double n, double k);
double BinomialGreater(double p, double n, double k);
double BinomialBetween(double p, double n, double k1, double k2);
double PoissonEq(double lambda, double k);
double PoissonLess(double lambda, double k);
double PoissonGreater(double lambda, double k);
double PoissonBetween(double lambda, double k1, double k2);
double ExponentialLess(double beta, double x);
double ExponentialGreater(double beta, double x);
double ExponentialBetween(double beta, double x1, double x2);

}  // namespace numora::stats
