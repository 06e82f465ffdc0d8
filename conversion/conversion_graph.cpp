/*
 * Turns a category into numbered vertices and arcs, then searches them level by level for a
 * shortest chain. DefineGraph comes first, since the searches read its arcs and incident lists;
 * weights and active flags may be changed between it and a search. DrumMin records in the shared
 * levels the arcs taken at each depth with the distance at their ends. AllDrumMin runs it and
 * walks those levels backwards to recover the chain, so each search replaces the levels of the one
 * before.
 */
#include "conversion/conversion_graph.h"

#include <algorithm>
#include <cmath>

namespace numora::conversion {
namespace {

// The tolerance is absolute. kInfinity is a finite number, so comparing it with itself gives a
// difference of 0 and an unreachable target is recognised.
bool SameDistance(double a, double b) { return std::fabs(a - b) <= kDistanceTolerance; }

}  // namespace

std::string ArcLabel(int arc) {
    // Arc 3 is odd and gives (3 + 1) / 2 = 2, "E2"; its way back, arc 4, gives 5 / 2 = 2 in whole
    // numbers, "F2".
    return (arc % 2 == 1 ? "E" : "F") + std::to_string((arc + 1) / 2);
}

void ConversionGraph::DefineGraph(const TRecList& category, bool rebuildPositions) {
    arcs_.clear();
    groups_.clear();
    levels_.clear();
    const auto& units = category.Units();
    // Only the count is compared: kept positions belong to vertex numbers, not to unit names.
    if (rebuildPositions || vertices_.size() != units.size()) {
        vertices_.assign(units.size(), {});
        for (std::size_t i = 0; i < units.size(); ++i) {
            vertices_[i].X = units[i].point.X;
            vertices_[i].Y = units[i].point.Y;
        }
    }
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        vertices_[i].number = static_cast<int>(i) + 1;
        vertices_[i].colour = kGreen;
        vertices_[i].arcs.clear();
    }
    int number = 0;
    for (const auto& d : category.definitions) {
        for (const auto& [from, to] : {std::pair{d.unitA, d.unitB}, std::pair{d.unitB, d.unitA}}) {
            GraphArc arc;
            arc.number = ++number;
            arc.start = from + 1;
            arc.end = to + 1;
            // The end points are copied, so moving a vertex later leaves its arcs behind until the
            // graph is defined again without rebuilding positions.
            const auto& s = vertices_.at(static_cast<std::size_t>(from));
            const auto& e = vertices_.at(static_cast<std::size_t>(to));
            arc.x1 = s.X;
            arc.y1 = s.Y;
            arc.x2 = e.X;
            arc.y2 = e.Y;
            arcs_.push_back(arc);
        }
    }
    for (const auto& arc : arcs_) {
        vertices_[static_cast<std::size_t>(arc.start - 1)].arcs.push_back(arc.number);
        // An arc from a unit to itself is listed once. Appending in arc order keeps the lists
        // ascending, which the tie-breaking in DrumMin relies on.
        if (arc.end != arc.start) vertices_[static_cast<std::size_t>(arc.end - 1)].arcs.push_back(arc.number);
        bool grouped = false;
        for (auto& group : groups_) {
            // The first arc can stand for its whole group, as all members join the same two
            // vertices.
            const auto& first = Arc(group.front());
            if ((first.start == arc.start && first.end == arc.end) ||
                (first.start == arc.end && first.end == arc.start)) {
                group.push_back(arc.number);
                grouped = true;
                break;
            }
        }
        if (!grouped) groups_.push_back({arc.number});
    }
}

// Smallest distance at which the previous level entered the vertex; level 0 has no previous level
// and starts from 0.
double ConversionGraph::BaseDistance(int level, int vertex) const {
    if (level == 0) return 0;
    double best = kInfinity;
    for (const auto& cell : levels_[static_cast<std::size_t>(level - 1)]) {
        if (Arc(cell.arc).end == vertex) best = std::min(best, cell.distance);
    }
    return best;
}

double ConversionGraph::DrumMin(int start, int target) {
    levels_.clear();
    for (auto& arc : arcs_) {
        if (!arc.active) arc.colour = kHidden;
    }
    std::vector<int> frontier{start};
    std::vector<int> previous;
    double best = kInfinity;
    // With weights that are not negative, a shortest chain repeats no vertex except to close a
    // round trip, so it has at most as many arcs as there are vertices.
    const int maxLevels = static_cast<int>(vertices_.size());
    for (int level = 0; level < maxLevels; ++level) {
        auto& cells = levels_.emplace_back();
        for (const int v : frontier) {
            const auto& incident = vertices_.at(static_cast<std::size_t>(v - 1)).arcs;
            for (const int number : incident) {
                const auto& arc = Arc(number);
                if (arc.start != v || !arc.active) continue;
                // A parallel arc of smaller weight stands for this one (the
                // first on ties), so a pair of units counts once per level.
                int chosen = number;
                double weight = kInfinity;
                for (const int other : incident) {
                    const auto& o = Arc(other);
                    if (o.start == arc.start && o.end == arc.end && o.active && o.weight < weight) {
                        chosen = other;
                        weight = o.weight;
                    }
                }
                // With arcs 1 and 3 both leading from vertex 1 to 2 at equal weight, both choose
                // arc 1, and the second is dropped here.
                if (std::any_of(cells.begin(), cells.end(), [chosen](const LevelCell& c) { return c.arc == chosen; }))
                    continue;
                const double distance = BaseDistance(level, v) + weight;
                // The best distance changes only once a level is complete, and equal distances
                // stay. With weights of 1, a target reached at distance 1 rules out every cell of
                // the next level, which ends the search.
                if (distance > best) continue;
                cells.push_back({chosen, distance});
            }
        }
        if (cells.empty()) break;
        std::vector<int> next;
        for (const auto& cell : cells) {
            const int end = Arc(cell.arc).end;
            if (end == target) best = std::min(best, cell.distance);
            next.push_back(end);
        }
        // Sorted and without duplicates, so that each vertex is expanded once per level and the
        // comparison with the previous set is meaningful.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        // The same set of vertices again: nothing new can be reached.
        if (next == previous) break;
        frontier = next;
        previous = std::move(next);
    }
    return best;
}

TIntArray ConversionGraph::AllDrumMin(int start, int target) {
    levels_.clear();
    const double best = DrumMin(start, target);
    if (SameDistance(best, kInfinity)) return {};
    int lastLevel = -1;
    int last = 0;
    // The earliest level holding the best distance wins, so among equally short chains the one
    // with the fewest arcs is taken.
    for (std::size_t l = 0; l < levels_.size() && lastLevel < 0; ++l) {
        for (const auto& cell : levels_[l]) {
            if (Arc(cell.arc).end == target && SameDistance(cell.distance, best)) {
                lastLevel = static_cast<int>(l);
                last = cell.arc;
                break;
            }
        }
    }
    if (lastLevel < 0) return {};
    TIntArray chain{last};
    // With arcs 1 (1 to 2) and 3 (2 to 3), a search from 1 to 3 ends with arc 3 on level 1; level
    // 0 then supplies arc 1, which enters vertex 2, and reversing 3, 1 gives 1, 3.
    for (int l = lastLevel - 1; l >= 0; --l) {
        const int from = Arc(chain.back()).start;
        const LevelCell* chosen = nullptr;
        for (const auto& cell : levels_[static_cast<std::size_t>(l)]) {
            const auto& arc = Arc(cell.arc);
            // Arcs into the target are passed over, so the chain enters it only with its last arc.
            if (arc.end != from || arc.end == target) continue;
            // The strict comparison keeps the first of equally distant cells.
            if (chosen == nullptr || cell.distance < chosen->distance) chosen = &cell;
        }
        if (chosen == nullptr) return {};
        chain.push_back(chosen->arc);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace numora::conversion
