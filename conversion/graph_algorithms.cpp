/*
 * Finds all shortest paths, a maximal flow and a minimal tree on a ConversionGraph, marks the
 * results in the graph's colours and formats them as text lines. Vertices and arcs are numbered
 * from 1 and stored at number - 1, which leaves 0 free to mean "none". The algorithms share the
 * graph's weights and colours: MaxFlow overwrites the weights with flow, so distances or a tree
 * computed afterwards on the same graph would read those values. The line functions only read
 * finished results.
 */
#include "conversion/graph_algorithms.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace numora::conversion {
namespace {

// Sums of the same weights added in a different order can differ in their last digits; an exact
// test would lose equally short paths.
bool SameDistance(double a, double b) { return std::fabs(a - b) <= kDistanceTolerance; }

const GraphVertex& VertexOf(const ConversionGraph& graph, int number) {
    // Number 0 wraps to a huge index, so at() throws instead of reading a wrong vertex.
    return graph.Vertices().at(static_cast<std::size_t>(number - 1));
}
GraphVertex& VertexOf(ConversionGraph& graph, int number) {
    return graph.Vertices().at(static_cast<std::size_t>(number - 1));
}

// The arc standing for all active arcs from `arc`'s start to its end: the
// lightest, the first on ties.
int Representative(const ConversionGraph& graph, int number) {
    const auto& arc = graph.Arc(number);
    int chosen = number;
    double weight = kInfinity;
    for (const int other : VertexOf(graph, arc.start).arcs) {
        const auto& o = graph.Arc(other);
        // A vertex lists arriving arcs as well as leaving ones, hence the test of `start`. With
        // active parallel arcs 3 and 5 of weights 2 and 1, both calls return 5.
        if (o.start == arc.start && o.end == arc.end && o.active && o.weight < weight) {
            chosen = other;
            weight = o.weight;
        }
    }
    return chosen;
}

// Shortest distance from every vertex to `end` (index 0 unused).
std::vector<double> DistancesTo(const ConversionGraph& graph, int end) {
    // Dijkstra's method run backwards from `end`, so one run serves every starting vertex. It
    // needs weights that are not negative, because a vertex marked done is not picked again.
    const std::size_t n = graph.Vertices().size();
    std::vector<double> dist(n + 1, kInfinity);
    std::vector<bool> done(n + 1, false);
    dist[static_cast<std::size_t>(end)] = 0;
    for (;;) {
        int u = 0;
        for (std::size_t v = 1; v <= n; ++v) {
            if (!done[v] && dist[v] < kInfinity && (u == 0 || dist[v] < dist[static_cast<std::size_t>(u)]))
                u = static_cast<int>(v);
        }
        // What is left cannot reach `end` and keeps kInfinity.
        if (u == 0) break;
        done[static_cast<std::size_t>(u)] = true;
        for (const int number : VertexOf(graph, u).arcs) {
            const auto& arc = graph.Arc(number);
            if (arc.end != u || !arc.active) continue;
            const double d = dist[static_cast<std::size_t>(u)] + arc.weight;
            auto& at = dist[static_cast<std::size_t>(arc.start)];
            if (d < at) at = d;
        }
    }
    return dist;
}

// Depth-first listing of the shortest paths. `toEnd` prunes the search: an arc is followed only if
// its weight plus the distance remaining after it equals what is left, so each branch entered
// leads to `end`. With weights above kDistanceTolerance the remainder shrinks at every step and no
// vertex is visited twice on the way.
struct PathWalk {
    const ConversionGraph& graph;
    const std::vector<double>& toEnd;
    int end;
    ShortestPaths& result;
    TIntArray row;

    // Extends `row`, which stands at `at` with `left` still to go.
    void From(int at, double left) {
        if (result.truncated) return;
        for (const int number : VertexOf(graph, at).arcs) {
            const auto& arc = graph.Arc(number);
            // Following only the representative lists parallel arcs as one path instead of one
            // path per arc.
            if (arc.start != at || !arc.active || Representative(graph, number) != number) continue;
            const double rest = arc.end == end ? 0 : toEnd[static_cast<std::size_t>(arc.end)];
            if (!SameDistance(arc.weight + rest, left)) continue;
            row.push_back(number);
            if (arc.end == end) {
                // Truncation is set by the first path beyond the limit, so exactly kPathRowLimit
                // paths still count as complete.
                if (result.rows.size() == kPathRowLimit) {
                    result.truncated = true;
                } else {
                    result.rows.push_back(row);
                }
            } else {
                From(arc.end, rest);
            }
            // `row` is shared by the whole recursion; each step takes its arc back before the next
            // one is tried.
            row.pop_back();
            if (result.truncated) return;
        }
    }
};

void Paint(ConversionGraph& graph, const TIntArray& arcs, std::uint32_t colour) {
    for (const int a : arcs) graph.Arcs().at(static_cast<std::size_t>(a - 1)).colour = colour;
}

}  // namespace

ShortestPaths AllShortestPaths(ConversionGraph& graph, int begin, int end) {
    ShortestPaths result;
    const int n = static_cast<int>(graph.Vertices().size());
    if (begin < 1 || begin > n || end < 1 || end > n) return result;
    const auto toEnd = DistancesTo(graph, end);
    // The first arc may leave `begin` even when it is the end (a round trip).
    double best = kInfinity;
    for (const int number : VertexOf(graph, begin).arcs) {
        const auto& arc = graph.Arc(number);
        if (arc.start != begin || !arc.active) continue;
        // toEnd[begin] would be 0 for a round trip, so the distance is taken over the first arcs.
        // With arcs 1 to 2 and 2 to 1 of weight 1, from 1 back to 1, it is 1 + 1 = 2.
        const double rest = arc.end == end ? 0 : toEnd[static_cast<std::size_t>(arc.end)];
        if (rest < kInfinity) best = std::min(best, arc.weight + rest);
    }
    VertexOf(graph, begin).colour = kRed;
    VertexOf(graph, end).colour = kRed;
    // With no way through, the result has no rows, though both vertices are already red.
    if (SameDistance(best, kInfinity) || best >= kInfinity) return result;
    result.distance = best;
    PathWalk walk{graph, toEnd, end, result, {}};
    walk.From(begin, best);
    // Path 1 is the chain the converter uses.
    const auto chain = graph.AllDrumMin(begin, end);
    const auto found = std::find(result.rows.begin(), result.rows.end(), chain);
    if (found != result.rows.end()) {
        // Moves the chain to the front and keeps the others in order: P, Q, R with chain R becomes
        // R, P, Q.
        std::rotate(result.rows.begin(), found, found + 1);
    } else if (!chain.empty()) {
        // The chain can be absent from the rows, for instance when the listing stopped at the
        // limit; it then goes in front and may push out the last row.
        result.rows.insert(result.rows.begin(), chain);
        if (result.rows.size() > kPathRowLimit) result.rows.pop_back();
    }
    if (!result.rows.empty()) Paint(graph, result.rows.front(), kRed);
    return result;
}

void SelectPath(ConversionGraph& graph, const ShortestPaths& paths, int k, int previous) {
    const auto row = [&](int i) -> const TIntArray* {
        return i >= 1 && i <= static_cast<int>(paths.rows.size()) ? &paths.rows[static_cast<std::size_t>(i - 1)]
                                                                  : nullptr;
    };
    // Green goes first because paths may share arcs: going from arcs 1, 4 to arcs 1, 5 must leave
    // arc 1 red. Numbers outside the rows paint nothing.
    if (const auto* old = row(previous)) Paint(graph, *old, kGreen);
    if (const auto* now = row(k)) Paint(graph, *now, kRed);
}

// Each arc can carry one unit, so the value is the number of paths from source to sink that share
// no arc. Every round finds one more path by breadth-first search, until the sink can no longer be
// reached.
MaximalFlow MaxFlow(ConversionGraph& graph, int source, int sink) {
    MaximalFlow result;
    const int n = static_cast<int>(graph.Vertices().size());
    if (source < 1 || source > n || sink < 1 || sink > n) return result;
    auto& arcs = graph.Arcs();
    for (auto& arc : arcs) {
        // From here on the weight holds the arc's flow, 0 or 1, and its former value is lost.
        arc.weight = 0;
        if (arc.end == source || arc.start == sink) arc.colour = kHidden;
    }
    VertexOf(graph, source).colour = kRed;
    VertexOf(graph, sink).colour = kRed;
    if (source == sink) return result;
    // Arcs that were hidden before the call are left out too, not just those hidden above.
    const auto usable = [&](const GraphArc& arc) { return arc.colour != kHidden && arc.active; };
    for (;;) {
        // Breadth first over the residual graph: an arc forward while it
        // carries nothing, backward while it carries its unit.
        std::vector<int> via(static_cast<std::size_t>(n + 1), 0);  // arc that labelled the vertex
        std::vector<bool> labelled(static_cast<std::size_t>(n + 1), false);
        labelled[static_cast<std::size_t>(source)] = true;
        std::deque<int> queue{source};
        while (!queue.empty() && !labelled[static_cast<std::size_t>(sink)]) {
            const int v = queue.front();
            queue.pop_front();
            for (const int number : VertexOf(graph, v).arcs) {
                const auto& arc = graph.Arc(number);
                if (!usable(arc)) continue;
                int next = 0;
                // Stepping backward over a loaded arc lets a later path undo an earlier choice.
                if (arc.start == v && arc.weight <= kDistanceTolerance) next = arc.end;
                else if (arc.end == v && arc.weight >= 1 - kDistanceTolerance) next = arc.start;
                if (next == 0 || labelled[static_cast<std::size_t>(next)]) continue;
                labelled[static_cast<std::size_t>(next)] = true;
                via[static_cast<std::size_t>(next)] = number;
                queue.push_back(next);
            }
        }
        if (!labelled[static_cast<std::size_t>(sink)]) break;
        // Every residual capacity is 1: the whole path moves one unit,
        // continuing from the vertex each step reached.
        for (int v = sink; v != source;) {
            auto& arc = arcs.at(static_cast<std::size_t>(via[static_cast<std::size_t>(v)] - 1));
            // Tells the two kinds of step apart. If 2 was reached backward over a loaded arc from
            // 2 to 3, that arc does not end at 2, so it is emptied and the walk goes on from 3.
            if (arc.end == v && arc.weight <= kDistanceTolerance) {
                arc.weight = 1;
                v = arc.start;
            } else {
                arc.weight = 0;
                v = arc.end;
            }
        }
        ++result.value;
    }
    for (auto& arc : arcs) {
        if (arc.weight > kDistanceTolerance) {
            arc.colour = kRed;
            result.carrying.push_back(arc.number);
        }
    }
    return result;
}

// Prim's method, growing from vertex 1. Arcs count in both directions, and `active` is not
// consulted.
std::vector<int> MinimalTree(ConversionGraph& graph) {
    std::vector<int> chosen;
    const int n = static_cast<int>(graph.Vertices().size());
    // Without vertices, inTree has a single element and inTree[1] would be out of bounds.
    if (n == 0) return chosen;
    std::vector<int> tree{1};
    std::vector<bool> inTree(static_cast<std::size_t>(n + 1), false);
    inTree[1] = true;
    const auto joins = [&](const GraphArc& arc, int u, int w) {
        return (arc.start == u && arc.end == w) || (arc.start == w && arc.end == u);
    };
    while (static_cast<int>(tree.size()) < n) {
        int bestArc = 0;
        int bestVertex = 0;
        double bestWeight = kInfinity;
        for (int w = 1; w <= n; ++w) {
            if (inTree[static_cast<std::size_t>(w)]) continue;
            const auto& incident = VertexOf(graph, w).arcs;
            for (const int u : tree) {
                for (const int number : incident) {
                    const auto& arc = graph.Arc(number);
                    // On equal weights the arc met first stays, so the lowest-numbered outside
                    // vertex wins.
                    if (!joins(arc, u, w) || arc.weight >= bestWeight) continue;
                    bestArc = number;
                    bestVertex = w;
                    bestWeight = arc.weight;
                }
            }
        }
        if (bestArc == 0) {
            // A new component: go on from its lowest-numbered vertex.
            for (int w = 1; w <= n; ++w) {
                if (!inTree[static_cast<std::size_t>(w)]) {
                    bestVertex = w;
                    break;
                }
            }
        } else {
            graph.Arcs().at(static_cast<std::size_t>(bestArc - 1)).colour = kRed;
            chosen.push_back(bestArc);
        }
        // One vertex joins per pass, with or without an arc, so the loop ends after n - 1 passes.
        // Five vertices in two components give three arcs.
        tree.push_back(bestVertex);
        inTree[static_cast<std::size_t>(bestVertex)] = true;
    }
    return chosen;
}

std::vector<std::string> ShortestPathLines(const ShortestPaths& paths) {
    // The "+" says that more paths exist than are listed. Without rows this is the only line,
    // "paths 0".
    std::vector<std::string> lines{"paths " + std::to_string(paths.rows.size()) + (paths.truncated ? "+" : "")};
    for (std::size_t k = 0; k < paths.rows.size(); ++k) {
        std::string line = "path " + std::to_string(k + 1);
        for (const int arc : paths.rows[k]) line += " " + ArcLabel(arc);
        lines.push_back(line);
    }
    return lines;
}

std::string TreeLine(const std::vector<int>& arcs) {
    std::string line = "tree";
    for (const int arc : arcs) line += " " + ArcLabel(arc);
    return line;
}

std::vector<std::string> FlowLines(const MaximalFlow& flow) {
    std::vector<std::string> lines{"flow " + std::to_string(flow.value)};
    // The amount is fixed because an arc in `carrying` holds exactly one unit.
    for (const int arc : flow.carrying) lines.push_back(ArcLabel(arc) + " 1");
    return lines;
}

}  // namespace numora::conversion
