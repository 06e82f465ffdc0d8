#pragma once
// The coefficient storage that the two sweep solvers share: rows 0..N of a
// fixed number of double columns. Column 0 is the right-hand side, 1 the
// diagonal, 2 the upper and 3 the lower coefficient; the solvers keep their
// sweep values and the solution in the columns after these. Columns 0 and 1
// are kept negated (the sweep works with the negated values) and read back as
// kept.

#include <cstddef>
#include <string>
#include <vector>

namespace numora::interpolation {

class SweepRows {
public:
    // `columns` doubles per row; `maxSize` is the largest N accepted, so that
    // the storage stays below 2^31 bytes.
    SweepRows(int columns, int maxSize);

    // Prepares rows 0..N, all zero. A negative N or one beyond the limit
    // leaves a system of size 0; a failed allocation leaves `Failed` with
    // "Out of memory". The system is unsolved afterwards.
    void SetSize(int n);
    int RowCount() const { return size_; }
    // Out of range: nothing happens. Otherwise the system is unsolved afterwards.
    void SetValue(int row, int col, double value);
    // NaN out of range.
    double GetValue(int row, int col) const;

    bool Failed() const { return failed_; }
    const std::string& StatusText() const { return status_; }

protected:
    double& At(int row, int col) { return cells_[static_cast<std::size_t>(row) * columns_ + col]; }
    double At(int row, int col) const { return cells_[static_cast<std::size_t>(row) * columns_ + col]; }
    // The coefficients as the equations state them.
    double Rhs(int row) const { return -At(row, 0); }
    double Diagonal(int row) const { return -At(row, 1); }
    double Upper(int row) const { return At(row, 2); }
    double Lower(int row) const { return At(row, 3); }
    bool Allocated() const { return !cells_.empty(); }
    void SetStatus(bool failed, std::string text);
    // Whether row `row` fails the strict diagonal dominance the sweep needs.
    bool NotDominant(int row) const;

private:
    void Unsolved();

    int columns_;
    int maxSize_;
    int size_ = 0;
    std::vector<double> cells_;
    bool failed_ = true;
    std::string status_;
};

}  // namespace numora::interpolation
