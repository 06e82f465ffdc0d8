#include "conversion/chain_table.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace numora::conversion {
namespace {

constexpr std::uint16_t kNone = std::numeric_limits<std::uint16_t>::max();
static_assert(kCategoryUnitLimit < kNone);

// Arc 2k + 1 goes from unit A of definition k to its unit B, arc 2k + 2 back.
int StartOf(const TRecList& category, int arc) {
    const auto& d = category.definitions[static_cast<std::size_t>((arc - 1) / 2)];
    return arc % 2 == 1 ? d.unitA : d.unitB;
}
int EndOf(const TRecList& category, int arc) {
    const auto& d = category.definitions[static_cast<std::size_t>((arc - 1) / 2)];
    return arc % 2 == 1 ? d.unitB : d.unitA;
}

}  // namespace

CategoryChains::CategoryChains(const TRecList& category) : units_(category.UnitCount()) {
    if (units_ >= kNone) throw std::length_error("too many units for the chains of one category");
    const int arcCount = static_cast<int>(category.definitions.size()) * 2;
    first_.assign(static_cast<std::size_t>(units_) + 1, 0);
    for (int arc = 1; arc <= arcCount; ++arc) ++first_[static_cast<std::size_t>(StartOf(category, arc)) + 1];
    for (std::size_t v = 1; v < first_.size(); ++v) first_[v] += first_[v - 1];
    arcs_.resize(static_cast<std::size_t>(arcCount));
    std::vector<int> next(first_.begin(), first_.end() - 1);
    for (int arc = 1; arc <= arcCount; ++arc) {
        arcs_[static_cast<std::size_t>(next[static_cast<std::size_t>(StartOf(category, arc))]++)] = {
            arc, EndOf(category, arc)};
    }
    trees_.resize(static_cast<std::size_t>(units_));
}

int CategoryChains::ArcTo(int v, int target) const {
    const auto from = arcs_.begin() + first_[static_cast<std::size_t>(v)];
    const auto to = arcs_.begin() + first_[static_cast<std::size_t>(v) + 1];
    const auto it = std::find_if(from, to, [target](const Arc& a) { return a.other == target; });
    return it != to ? it->arc : 0;
}

void CategoryChains::Search(int source, Tree& tree) const {
    tree.assign(static_cast<std::size_t>(units_), kNone);
    std::vector<bool> reached(static_cast<std::size_t>(units_));
    reached[static_cast<std::size_t>(source)] = true;
    std::vector<int> level{source};
    std::vector<int> next;
    std::vector<int> neighbours;
    // Level by level, each level in ascending vertex number: a vertex is
    // first reached from the lowest-numbered vertex of the level before that
    // has an arc to it (through the first such arc of its list).
    for (bool first = true; !level.empty(); first = false) {
        next.clear();
        for (const int v : level) {
            const auto end = arcs_.begin() + first_[static_cast<std::size_t>(v) + 1];
            for (auto it = arcs_.begin() + first_[static_cast<std::size_t>(v)]; it != end; ++it) {
                if (reached[static_cast<std::size_t>(it->other)]) continue;
                reached[static_cast<std::size_t>(it->other)] = true;
                tree[static_cast<std::size_t>(it->other)] = static_cast<std::uint16_t>(v);
                next.push_back(it->other);
            }
        }
        std::sort(next.begin(), next.end());
        if (first) neighbours = next;
        level.swap(next);
    }
    // The round trip: an arc from the unit to itself when there is one (only
    // before the checks), else back from the lowest-numbered neighbour with
    // an arc back.
    if (ArcTo(source, source) != 0) {
        tree[static_cast<std::size_t>(source)] = static_cast<std::uint16_t>(source);
        return;
    }
    for (const int w : neighbours) {
        if (ArcTo(w, source) != 0) {
            tree[static_cast<std::size_t>(source)] = static_cast<std::uint16_t>(w);
            return;
        }
    }
}

const CategoryChains::Tree& CategoryChains::TreeOf(int source) {
    Tree& tree = trees_[static_cast<std::size_t>(source)];
    if (tree.empty()) Search(source, tree);
    return tree;
}

void CategoryChains::Between(int from, int to, TIntArray& chain) {
    chain.clear();
    if (from < 0 || from >= units_ || to < 0 || to >= units_) return;
    const Tree& tree = TreeOf(from);
    // A chain never repeats a vertex, save the start of a round trip.
    int v = to;
    for (int steps = 0; steps <= units_; ++steps) {
        const int p = tree[static_cast<std::size_t>(v)];
        if (p == kNone) break;
        chain.push_back(ArcTo(p, v));
        if (p == from) {
            std::reverse(chain.begin(), chain.end());
            return;
        }
        v = p;
    }
    chain.clear();
}

}  // namespace numora::conversion
