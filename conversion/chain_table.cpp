#include "conversion/chain_table.h"

#include <algorithm>
#include <cstddef>
#include <exception>

namespace numora::conversion {
namespace {

// Arc 2k + 1 goes from unit A of definition k to its unit B, arc 2k + 2 back.
int StartOf(const TRecList& category, int arc) {
    const auto& d = category.definitions[static_cast<std::size_t>((arc - 1) / 2)];
    return arc % 2 == 1 ? d.unitA : d.unitB;
}
int EndOf(const TRecList& category, int arc) {
    const auto& d = category.definitions[static_cast<std::size_t>((arc - 1) / 2)];
    return arc % 2 == 1 ? d.unitB : d.unitA;
}

// The arcs leaving each vertex in ascending arc number, each with the vertex
// it enters, in one array (`first[v]` to `first[v + 1]`).
struct ArcLists {
    struct Entry {
        int arc;
        int other;
    };
    std::vector<int> first;
    std::vector<Entry> entries;
};

ArcLists ListArcs(const TRecList& category, int vertices) {
    const int arcCount = static_cast<int>(category.definitions.size()) * 2;
    ArcLists lists;
    lists.first.assign(static_cast<std::size_t>(vertices) + 1, 0);
    for (int arc = 1; arc <= arcCount; ++arc) ++lists.first[static_cast<std::size_t>(StartOf(category, arc)) + 1];
    for (std::size_t v = 1; v < lists.first.size(); ++v) lists.first[v] += lists.first[v - 1];
    lists.entries.resize(static_cast<std::size_t>(arcCount));
    std::vector<int> next(lists.first.begin(), lists.first.end() - 1);
    for (int arc = 1; arc <= arcCount; ++arc) {
        lists.entries[static_cast<std::size_t>(next[static_cast<std::size_t>(StartOf(category, arc))]++)] = {
            arc, EndOf(category, arc)};
    }
    return lists;
}

}  // namespace

void FillChains(TRecList& category) {
    const int n = category.UnitCount();
    const ArcLists out = ListArcs(category, n);
    const auto arcsOf = [&](int v) {
        const auto from = out.entries.begin() + out.first[static_cast<std::size_t>(v)];
        const auto to = out.entries.begin() + out.first[static_cast<std::size_t>(v) + 1];
        return std::pair{from, to};
    };
    // The first arc of v's list that enters `target`, 0 when none does.
    const auto arcTo = [&](int v, int target) {
        const auto [from, to] = arcsOf(v);
        const auto it = std::find_if(from, to, [target](const ArcLists::Entry& e) { return e.other == target; });
        return it != to ? it->arc : 0;
    };
    std::vector<bool> reached(static_cast<std::size_t>(n));
    std::vector<int> level;
    std::vector<int> next;
    std::vector<int> neighbours;
    for (int source = 0; source < n; ++source) {
        auto& paths = category.Units()[static_cast<std::size_t>(source)].point.Paths;
        paths.assign(static_cast<std::size_t>(n), 0);
        std::fill(reached.begin(), reached.end(), false);
        reached[static_cast<std::size_t>(source)] = true;
        // Level by level, each level in ascending vertex number: a vertex is
        // first reached from the lowest-numbered vertex of the level before
        // that has an arc to it, through the first such arc of its list.
        level.assign(1, source);
        for (bool first = true; !level.empty(); first = false) {
            next.clear();
            for (const int v : level) {
                const auto [from, to] = arcsOf(v);
                for (auto it = from; it != to; ++it) {
                    if (reached[static_cast<std::size_t>(it->other)]) continue;
                    reached[static_cast<std::size_t>(it->other)] = true;
                    paths[static_cast<std::size_t>(it->other)] = it->arc;
                    next.push_back(it->other);
                }
            }
            std::sort(next.begin(), next.end());
            if (first) neighbours = next;
            level.swap(next);
        }
        // The round trip: an arc from the unit to itself when there is one
        // (only before the checks), else back from the lowest-numbered
        // neighbour with an arc back, through the first such arc.
        int trip = arcTo(source, source);
        for (auto w = neighbours.begin(); w != neighbours.end() && trip == 0; ++w) trip = arcTo(*w, source);
        paths[static_cast<std::size_t>(source)] = trip;
    }
}

void ConvPaths(ConversionTable& table, const std::function<void(std::string_view)>& report) {
    for (auto& category : table.Categories()) {
        try {
            FillChains(category.list);
        } catch (const std::exception& e) {
            report(e.what());
        }
    }
}

void ChainBetween(const TRecList& category, int from, int to, TIntArray& chain) {
    chain.clear();
    const int n = category.UnitCount();
    if (from < 0 || from >= n || to < 0 || to >= n) return;
    const auto& paths = category.Units()[static_cast<std::size_t>(from)].point.Paths;
    if (static_cast<int>(paths.size()) != n) return;
    const int arcCount = static_cast<int>(category.definitions.size()) * 2;
    int arc = paths[static_cast<std::size_t>(to)];
    // A chain never repeats a vertex, save the start of a round trip; a
    // longer walk means entries from before an edit of the table.
    for (int steps = 0; arc > 0 && arc <= arcCount && steps <= n; ++steps) {
        chain.push_back(arc);
        const int start = StartOf(category, arc);
        if (start == from) {
            std::reverse(chain.begin(), chain.end());
            return;
        }
        arc = paths[static_cast<std::size_t>(start)];
    }
    chain.clear();
}

}  // namespace numora::conversion
