#pragma once
// The graph window's three computations on a category's graph: every
// shortest path between two units, a maximal flow with capacity 1 per arc,
// and a minimal spanning forest. Each also colours the graph as the window
// shows it (marked arcs and vertices red, arcs out of play hidden).

#include <string>
#include <vector>

#include "conversion/conversion_graph.h"

namespace numora::conversion {

// The number of shortest paths grows exponentially on grid-like graphs;
// listing stops here and says so.
inline constexpr std::size_t kPathRowLimit = 10000;

struct ShortestPaths {
    double distance = kInfinity;
    // Each path in travel order; path 1 is the `AllDrumMin` chain.
    std::vector<TIntArray> rows;
    bool truncated = false;
};

// Every distinct shortest path from `begin` to `end` (numbers from 1); from a
// vertex to itself, the shortest round trips. Parallel arcs count once, as in
// the level search (the lightest, the first on ties). Marks path 1 and both
// ends red.
ShortestPaths AllShortestPaths(ConversionGraph& graph, int begin, int end);
// Path `k` (from 1) red, `previous` green again.
void SelectPath(ConversionGraph& graph, const ShortestPaths& paths, int k, int previous);

struct MaximalFlow {
    int value = 0;
    std::vector<int> carrying;  // arcs with flow 1, ascending
};

// Arcs entering `source` and arcs leaving `sink` are hidden; augmenting paths
// are found breadth first in the residual graph and each is augmented along
// its whole length. The flow is left in the arcs' weight field.
MaximalFlow MaxFlow(ConversionGraph& graph, int source, int sink);

// Prim's method from vertex 1; when no arc reaches a new vertex the tree goes
// on from the lowest-numbered vertex not in it, so every component gets its
// tree. The chosen arcs in choice order, each marked red.
std::vector<int> MinimalTree(ConversionGraph& graph);

// The lines numora-calc prints, one family per computation:
// "paths N" then "path k E1 E3 ...", "tree E2 E1 ...", "flow N" then "E4 1".
std::vector<std::string> ShortestPathLines(const ShortestPaths& paths);
std::string TreeLine(const std::vector<int>& arcs);
std::vector<std::string> FlowLines(const MaximalFlow& flow);

}  // namespace numora::conversion
