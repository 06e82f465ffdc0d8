/*
 * Holds a solver's coefficients in one flat vector, row after row, together with the status of the
 * last solution. SetSize has to come before SetValue, which ignores calls while nothing is
 * allocated; a derived solver then reports its result through SetStatus. A new size or an accepted
 * value takes that result back.
 */
#include "interpolation/sweep_rows.h"

#include <cmath>
#include <limits>
#include <new>

#include "interpolation/interpolation_messages.h"

namespace numora::interpolation {
namespace {

// Same binary exponent and mantissas within 1e-14: equal up to the last few bits.
bool SameUpToRounding(double a, double b) {
    // frexp gives 5.0 as 0.625 and exponent 3. Values on either side of a power of two differ in
    // exponent and so count as different, however close they are.
    int ea = 0;
    int eb = 0;
    const double ma = std::frexp(a, &ea);
    const double mb = std::frexp(b, &eb);
    return ea == eb && std::fabs(ma - mb) <= 1e-14;
}

}  // namespace

SweepRows::SweepRows(int columns, int maxSize) : columns_(columns), maxSize_(maxSize) {
    SetSize(0);
}

void SweepRows::Unsolved() { SetStatus(true, std::string(kNotSolved)); }

void SweepRows::SetStatus(bool failed, std::string text) {
    failed_ = failed;
    status_ = std::move(text);
}

void SweepRows::SetSize(int n) {
    if (n < 0 || n > maxSize_) n = 0;
    // The old cells are given up before the new ones are requested, so both need not fit in memory
    // together.
    cells_.clear();
    cells_.shrink_to_fit();
    size_ = 0;
    try {
        cells_.assign((static_cast<std::size_t>(n) + 1) * static_cast<std::size_t>(columns_), 0.0);
        size_ = n;
        Unsolved();
    } catch (const std::bad_alloc&) {
        SetStatus(true, std::string(kOutOfMemory));
    }
}

void SweepRows::SetValue(int row, int col, double value) {
    if (!Allocated() || row < 0 || row > size_ || col < 0 || col >= columns_) return;
    At(row, col) = (col == 0 || col == 1) ? -value : value;
    Unsolved();
}

double SweepRows::GetValue(int row, int col) const {
    if (!Allocated() || row < 0 || row > size_ || col < 0 || col >= columns_) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return At(row, col);
}

bool SweepRows::NotDominant(int row) const {
    const double diagonal = std::fabs(Diagonal(row));
    const double offDiagonal = std::fabs(Upper(row)) + std::fabs(Lower(row));
    // Equality counts as failure: a diagonal of 2 beside 1 and 1 is not strictly dominant, and
    // neither is a row of zeros.
    return diagonal < offDiagonal || SameUpToRounding(diagonal, offDiagonal);
}

}  // namespace numora::interpolation
