#pragma once
// The converter's chains. They are those of the level search (`AllDrumMin`)
// with every arc of weight 1: a breadth-first search gives the same
// distances, and the level search picks, going back from the target, the
// lowest-numbered vertex one level nearer the start that has an arc to the
// vertex in hand, through its lowest-numbered such arc. That choice depends
// only on the vertex in hand, so the chains from one start form a tree; a
// unit's round trip closes through its lowest-numbered neighbour.
// A tree is kept as each unit's predecessor on it (2 bytes a unit): the arc
// into a unit is always the lowest-numbered arc from its predecessor, found
// again in the arc lists. A start's tree is searched on the first conversion
// from it, in time that grows with units + definitions, and kept: a check
// costs nothing for the chains, and memory follows the units converted from.

#include <cstdint>
#include <vector>

#include "conversion/conversion_table.h"

namespace numora::conversion {

// A larger category is refused by the check: its conversions would each
// need a search over that many definitions, and the trees of all its units
// 2 bytes per pair of units (units must also fit the 16-bit predecessors).
inline constexpr int kCategoryUnitLimit = 2000;
inline constexpr int kCategoryDefinitionLimit = 40000;
// The chains of all categories together: 4,000,000 pairs of units (one
// category at the unit limit, or four of 1,000 units), so that converting
// from every unit of a large file keeps at most 8 MB of trees.
inline constexpr long long kTablePairLimit = 4000000;

// The chains of one category, searched per start on first use. It reads the
// category once, when made: a change of the table needs a new one.
class CategoryChains {
public:
    explicit CategoryChains(const TRecList& category);

    // The chain from unit `from` to unit `to` (indices from 0) in travel
    // order; empty when there is none. `chain` is reused, so a conversion
    // allocates nothing once its start has been searched.
    void Between(int from, int to, TIntArray& chain);

private:
    struct Arc {
        int arc;
        int other;  // the vertex it enters
    };
    using Tree = std::vector<std::uint16_t>;

    const Tree& TreeOf(int source);
    void Search(int source, Tree& tree) const;
    // The first arc of v's list that enters `target`, 0 when none does.
    int ArcTo(int v, int target) const;

    int units_ = 0;
    // The arcs leaving each vertex in ascending arc number (`first_[v]` to
    // `first_[v + 1]`).
    std::vector<int> first_;
    std::vector<Arc> arcs_;
    // By start; empty until the first conversion from it.
    std::vector<Tree> trees_;
};

}  // namespace numora::conversion
