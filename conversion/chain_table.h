#pragma once
// The converter's chains for every pair of units of a category, kept as one
// arc per pair: entry n of unit j's `Paths` is the last arc of the chain from
// j to n (0 when there is none), and the arc before it is the entry of the
// arc's start vertex, and so on back to j. The chains are those of the level
// search (`AllDrumMin`) with every arc of weight 1: a breadth-first search
// gives the same distances, and the level search picks, going back from the
// target, the lowest-numbered vertex one level nearer the start that has an
// arc to the vertex in hand, through its lowest-numbered such arc. That
// choice depends only on the vertex in hand, so the chains from one start
// form a tree; a unit's round trip closes through its lowest-numbered
// neighbour. All pairs then take time and memory that grow with
// units x (units + definitions) instead of the levels' cubic growth.

#include <functional>
#include <string_view>

#include "conversion/conversion_table.h"

namespace numora::conversion {

// The chains of a category take 4 bytes per pair of units and a search per
// unit over all its definitions: beyond these sizes the check would run for
// seconds and take hundreds of megabytes, so a larger category is refused.
inline constexpr int kCategoryUnitLimit = 2000;
inline constexpr int kCategoryDefinitionLimit = 40000;
// The chains of all categories together: 4,000,000 pairs of units are 16 MB
// (one category at the unit limit, or four of 1,000 units); without it, a
// 64 MiB file of a thousand 1,000-unit categories would take 4 GB.
inline constexpr long long kTablePairLimit = 4000000;

// Fills every unit's `Paths` of one category.
void FillChains(TRecList& category);

// `ConvPaths`: the chains of every category. A failure in one category is
// passed to `report` and the next one goes on.
void ConvPaths(ConversionTable& table, const std::function<void(std::string_view)>& report);

// The chain from unit `from` to unit `to` (indices from 0) in travel order,
// read back from the stored entries; empty when there is none or the
// entries were never filled. `chain` is reused, so a conversion allocates
// nothing once it has run.
void ChainBetween(const TRecList& category, int from, int to, TIntArray& chain);

}  // namespace numora::conversion
