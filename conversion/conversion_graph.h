#pragma once
// One category of the conversion table as a directed graph: units are the
// vertices (vertex n is the unit at sorted position n - 1), and definition k
// (0-based) gives arc 2k + 1 from unit A to unit B and arc 2k + 2 back. The
// shortest-chain search runs level by level over it. The graph is an object
// of its own, so that two categories (or two tables) can be searched side by
// side and the graph window can keep one for drawing.

#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

#include "conversion/conversion_table.h"

namespace numora::conversion {

inline constexpr double kInfinity = 1.7e308;
inline constexpr double kDistanceTolerance = 1e-13;

inline constexpr std::uint32_t kGreen = 0x008000;
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kHidden = 0;

struct GraphVertex {
    int X = 0;
    int Y = 0;
    int number = 0;
    std::uint32_t colour = kGreen;
    std::vector<int> arcs;  // incident arc numbers, ascending
};

struct GraphArc {
    std::int32_t number = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t colour = kGreen;
    std::uint8_t active = 1;
    double weight = 1.0;
};

// A cell of a search level: an arc and the distance at its end.
struct LevelCell {
    int arc = 0;
    double distance = 0;
};
using TListString = std::vector<LevelCell>;
using TListalistSring = std::vector<TListString>;

// "E" + (k + 1) for arc 2k + 1, "F" + (k + 1) for arc 2k + 2.
std::string ArcLabel(int arc);

class ConversionGraph {
public:
    // `DefineGraph`: vertices at the units' stored positions (or, without
    // `rebuildPositions`, where they are now when the unit count is the
    // same), arcs, incident lists, groups; every weight 1.0.
    void DefineGraph(const TRecList& category, bool rebuildPositions = true);

    // `DrumMin`: the level search from vertex `start` to `target` (numbers
    // from 1); leaves the levels filled, returns the best distance
    // (kInfinity when the target is unreachable).
    double DrumMin(int start, int target);
    // `AllDrumMin`: one shortest chain of arc numbers in travel order; empty
    // when the target is unreachable. From a vertex to itself: the shortest
    // round trip.
    TIntArray AllDrumMin(int start, int target);

    const std::vector<GraphVertex>& Vertices() const { return vertices_; }
    std::vector<GraphVertex>& Vertices() { return vertices_; }
    const std::vector<GraphArc>& Arcs() const { return arcs_; }
    std::vector<GraphArc>& Arcs() { return arcs_; }
    const GraphArc& Arc(int number) const { return arcs_.at(static_cast<std::size_t>(number - 1)); }
    // Arcs joining the same two vertices in either direction, in number order.
    const std::vector<std::vector<int>>& Groups() const { return groups_; }
    const TListalistSring& Levels() const { return levels_; }

private:
    double BaseDistance(int level, int vertex) const;

    std::vector<GraphVertex> vertices_;
    std::vector<GraphArc> arcs_;
    std::vector<std::vector<int>> groups_;
    TListalistSring levels_;
};

}  // namespace numora::conversion
