// The exchange sort's order without its n² exchanges.
//
// Distinct abscissae end ascending. Among equal ones (value v) the order is
// that of a simulation on three kinds of rows: smaller than v, equal, larger.
// A pass moves an equal row only when the first equal row of the rest comes
// before its first smaller row: that row then takes the smaller row's place,
// behind the other equal rows before it. Over the passes, the equal rows
// read in row order form a queue that turns by one (front to back) for each
// smaller row met after the first of them. The queue is rebuilt backwards
// from its final places, so each group costs |group| log |group|, the count
// of smaller rows between two equal ones log n.

#include <algorithm>
#include <numeric>

#include "interpolation/sheet_points.h"

namespace numora::interpolation {
namespace {

// Counts over places 0..size-1 (a Fenwick tree).
class PlaceCounts {
public:
    explicit PlaceCounts(int size) : tree_(static_cast<std::size_t>(size) + 1, 0) {}

    void Add(int place, int delta) {
        for (auto i = static_cast<std::size_t>(place) + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
    }

    // The sum over places before `end`.
    int Before(int end) const {
        int sum = 0;
        for (auto i = static_cast<std::size_t>(end); i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }

    // The place holding the (rank + 1)th count, all counts 0 or 1.
    int Nth(int rank) const {
        std::size_t place = 0;
        std::size_t step = 1;
        while (step * 2 < tree_.size()) step *= 2;
        for (; step > 0; step /= 2) {
            if (place + step < tree_.size() && tree_[place + step] <= rank) {
                place += step;
                rank -= tree_[place];
            }
        }
        return static_cast<int>(place);
    }

private:
    std::vector<int> tree_;
};

// Puts the rows `group` (equal abscissae, in row order) in the order the
// exchange sort leaves them; `smaller` counts the rows of smaller abscissae.
void OrderEqualRows(std::vector<int>::iterator group, int size, int rows, const PlaceCounts& smaller) {
    std::vector<int> turns(static_cast<std::size_t>(size));
    for (int m = 0; m < size; ++m) {
        const int after = group[m] + 1;
        const int until = m + 1 < size ? group[m + 1] : rows;
        turns[static_cast<std::size_t>(m)] = smaller.Before(until) - smaller.Before(after);
    }
    // Backwards: the final places still free, read cyclically from `start`
    // (a rank among them), are the queue after the turns; undoing them, the
    // queue's last row is the one that was added last.
    PlaceCounts free(size);
    for (int p = 0; p < size; ++p) free.Add(p, 1);
    std::vector<int> placed(static_cast<std::size_t>(size));
    int start = 0;
    for (int m = size; m >= 1; --m) {
        const int turn = turns[static_cast<std::size_t>(m - 1)] % m;
        const int front = (start + m - turn) % m;
        const int last = (front + m - 1) % m;
        const int place = free.Nth(last);
        placed[static_cast<std::size_t>(place)] = group[m - 1];
        free.Add(place, -1);
        start = front == 0 ? 0 : front - 1;
    }
    std::copy(placed.begin(), placed.end(), group);
}

}  // namespace

std::vector<int> ExchangeSortOrder(const std::vector<double>& x) {
    const int rows = static_cast<int>(x.size());
    std::vector<int> order(x.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&x](int a, int b) { return x[a] < x[b]; });
    PlaceCounts smaller(rows);
    for (auto begin = order.begin(); begin != order.end();) {
        const double value = x[static_cast<std::size_t>(*begin)];
        const auto end = std::find_if(begin, order.end(), [&](int r) { return value < x[static_cast<std::size_t>(r)]; });
        const int size = static_cast<int>(end - begin);
        if (size > 1) OrderEqualRows(begin, size, rows, smaller);
        for (auto r = begin; r != end; ++r) smaller.Add(*r, 1);
        begin = end;
    }
    return order;
}

}  // namespace numora::interpolation
