// Shortest paths, maximal flow and the minimal tree on small categories,
// each where a naive version goes wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "conversion/graph_algorithms.h"
#include "tests/conversion/graph_fixture.h"

namespace numora::conversion_test {
namespace {

using conversion::kGreen;
using conversion::kHidden;
using conversion::kRed;

// Celcius 1, Fahrenheit 2, Kelvin 3, Rankine 4.
const std::vector<std::string> kTemperature = {
    "[Temperature]",
    "1=Celcius : Fahrenheit : 1.8*x+32 : (x-32)*5/9 : 409 : 244 : 597 : 244",
    "2=Celcius : Kelvin : x+273.15 : x-273.15 : 409 : 244 : 404 : 66",
    "3=Fahrenheit : Rankine : x+459.67 : x-459.67 : 597 : 244 : 589 : 414",
};

std::vector<int> RedArcs(const conversion::ConversionGraph& graph) {
    std::vector<int> red;
    for (const auto& arc : graph.Arcs()) {
        if (arc.colour == kRed) red.push_back(arc.number);
    }
    return red;
}

// Every row leads from `begin` to `end` arc by arc, has the best length,
// and no row repeats.
void ExpectSoundPaths(const conversion::ConversionGraph& graph, const conversion::ShortestPaths& paths, int begin,
                      int end) {
    std::set<conversion::TIntArray> seen;
    for (const auto& row : paths.rows) {
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(graph.Arc(row.front()).start, begin);
        EXPECT_EQ(graph.Arc(row.back()).end, end);
        for (std::size_t i = 1; i < row.size(); ++i) EXPECT_EQ(graph.Arc(row[i - 1]).end, graph.Arc(row[i]).start);
        EXPECT_DOUBLE_EQ(static_cast<double>(row.size()), paths.distance);
        EXPECT_TRUE(seen.insert(row).second) << Labels(row);
    }
}

TEST(GraphShortestPaths, TemperatureKelvinToRankineAndRoundTrips) {
    GraphFixture f(kTemperature);
    const auto paths = conversion::AllShortestPaths(f.graph, 3, 4);
    ASSERT_EQ(paths.rows.size(), 1u);
    EXPECT_EQ(Labels(paths.rows[0]), "F2 E1 E3");
    EXPECT_EQ(conversion::ShortestPathLines(paths), (std::vector<std::string>{"paths 1", "path 1 F2 E1 E3"}));
    EXPECT_EQ(RedArcs(f.graph), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(f.graph.Vertices()[2].colour, kRed);
    EXPECT_EQ(f.graph.Vertices()[3].colour, kRed);
    EXPECT_EQ(f.graph.Vertices()[0].colour, kGreen);

    // To itself: every shortest round trip; Celcius has two neighbours.
    GraphFixture g(kTemperature);
    const auto trips = conversion::AllShortestPaths(g.graph, 1, 1);
    ASSERT_EQ(trips.rows.size(), 2u);
    EXPECT_EQ(Labels(trips.rows[0]), "E1 F1");
    EXPECT_EQ(Labels(trips.rows[1]), "E2 F2");
    ExpectSoundPaths(g.graph, trips, 1, 1);
}

TEST(GraphShortestPaths, GridCornerToCornerHasAllSixPaths) {
    // g<row><column>: vertex numbers run row by row, 1 to 9.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const std::string here = "g" + std::to_string(r) + std::to_string(c);
            if (c < 3) pairs.emplace_back(here, "g" + std::to_string(r) + std::to_string(c + 1));
            if (r < 3) pairs.emplace_back(here, "g" + std::to_string(r + 1) + std::to_string(c));
        }
    }
    GraphFixture f(CategoryLines(pairs));
    ASSERT_EQ(f.graph.Vertices().size(), 9u);
    ASSERT_EQ(f.graph.Arcs().size(), 24u);
    const auto chain = f.graph.AllDrumMin(1, 9);
    for (const auto& [from, to] : {std::pair{1, 9}, std::pair{9, 1}, std::pair{3, 7}}) {
        const auto paths = conversion::AllShortestPaths(f.graph, from, to);
        EXPECT_EQ(paths.rows.size(), 6u) << from << " -> " << to;
        EXPECT_DOUBLE_EQ(paths.distance, 4.0);
        ExpectSoundPaths(f.graph, paths, from, to);
    }
    f.graph.DefineGraph(f.List(), false);
    const auto paths = conversion::AllShortestPaths(f.graph, 1, 9);
    EXPECT_EQ(paths.rows.front(), chain);
    // Choosing path 4 turns path 1 green and path 4 red.
    conversion::SelectPath(f.graph, paths, 4, 1);
    auto red = paths.rows[3];
    std::sort(red.begin(), red.end());
    EXPECT_EQ(RedArcs(f.graph), red);
}

TEST(GraphShortestPaths, ListingStopsAtTheLimitAndSaysSo) {
    // A 9x9 grid has C(16, 8) = 12870 shortest paths corner to corner.
    std::vector<std::pair<std::string, std::string>> pairs;
    const auto name = [](int r, int c) { return "g" + std::to_string(r) + std::to_string(c); };
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (c < 9) pairs.emplace_back(name(r, c), name(r, c + 1));
            if (r < 9) pairs.emplace_back(name(r, c), name(r + 1, c));
        }
    }
    GraphFixture f(CategoryLines(pairs));
    const auto paths = conversion::AllShortestPaths(f.graph, 1, 81);
    EXPECT_TRUE(paths.truncated);
    EXPECT_EQ(paths.rows.size(), conversion::kPathRowLimit);
    EXPECT_EQ(conversion::ShortestPathLines(paths).front(), "paths 10000+");
    EXPECT_EQ(paths.rows.front(), f.graph.AllDrumMin(1, 81));
    ExpectSoundPaths(f.graph, paths, 1, 81);
}

TEST(GraphShortestPaths, SeveralEqualPathsAndUnreachableEnds) {
    // a to d through b or c, and a longer way round through e.
    GraphFixture f(CategoryLines({{"a", "b"}, {"a", "c"}, {"b", "d"}, {"c", "d"}, {"a", "e"}, {"e", "f"},
                                  {"f", "d"}, {"p", "q"}}));
    const auto paths = conversion::AllShortestPaths(f.graph, 1, 4);
    ASSERT_EQ(paths.rows.size(), 2u);
    EXPECT_EQ(paths.rows.front(), f.graph.AllDrumMin(1, 4));
    EXPECT_EQ(Labels(paths.rows[0]), "E1 E3");
    EXPECT_EQ(Labels(paths.rows[1]), "E2 E4");
    ExpectSoundPaths(f.graph, paths, 1, 4);

    GraphFixture g(CategoryLines({{"a", "b"}, {"p", "q"}}));
    const auto none = conversion::AllShortestPaths(g.graph, 1, 3);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.distance, conversion::kInfinity);
    EXPECT_TRUE(RedArcs(g.graph).empty());
    EXPECT_EQ(g.graph.Vertices()[0].colour, kRed);
    EXPECT_EQ(g.graph.Vertices()[2].colour, kRed);
    EXPECT_EQ(conversion::ShortestPathLines(none), (std::vector<std::string>{"paths 0"}));
}

// Flow on every arc is 0 or 1, and what enters a vertex leaves it, except
// at the source and sink; the value is what leaves the source.
void ExpectValidFlow(const conversion::ConversionGraph& graph, int source, int sink, int value) {
    std::vector<double> balance(graph.Vertices().size() + 1, 0);
    for (const auto& arc : graph.Arcs()) {
        EXPECT_TRUE(arc.weight == 0 || arc.weight == 1) << conversion::ArcLabel(arc.number);
        if (arc.colour == kHidden) {
            EXPECT_EQ(arc.weight, 0);
        }
        balance[static_cast<std::size_t>(arc.start)] -= arc.weight;
        balance[static_cast<std::size_t>(arc.end)] += arc.weight;
    }
    for (std::size_t v = 1; v < balance.size(); ++v) {
        const double expected = static_cast<int>(v) == source ? -value : static_cast<int>(v) == sink ? value : 0;
        EXPECT_EQ(balance[v], expected) << "vertex " << v;
    }
}

TEST(GraphMaxFlow, BackwardStepsKeepTheFlowConserved) {
    // From a to f the two ways a-d-b-f and a-e-c-f share no arc.
    GraphFixture f(CategoryLines({{"d", "c"}, {"d", "a"}, {"f", "b"}, {"a", "e"}, {"b", "d"}, {"f", "c"}, {"e", "c"}}));
    const auto flow = conversion::MaxFlow(f.graph, 1, 6);
    EXPECT_EQ(flow.value, 2);
    ExpectValidFlow(f.graph, 1, 6, 2);
    EXPECT_EQ(RedArcs(f.graph), flow.carrying);
    const auto lines = conversion::FlowLines(flow);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "flow 2");
    EXPECT_EQ(lines.size(), flow.carrying.size() + 1);
}

TEST(GraphMaxFlow, HandComputedValuesAndHiddenArcs) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> pairs;
        int source, sink, value;
    };
    const Case cases[] = {
        // a to d: three ways (b, c, and straight on), cut at a's three arcs.
        {{{"a", "b"}, {"a", "c"}, {"b", "d"}, {"c", "d"}, {"a", "d"}}, 1, 4, 3},
        // A bottleneck: everything passes through m.
        {{{"a", "b"}, {"a", "c"}, {"b", "m"}, {"c", "m"}, {"m", "z"}}, 1, 5, 1},
        // Two disjoint ways among crossing ones, cut at a's two arcs.
        {{{"a", "b"}, {"a", "c"}, {"b", "d"}, {"c", "d"}, {"c", "e"}, {"d", "f"}, {"e", "f"}}, 1, 6, 2},
        // No way at all, and source equal to sink.
        {{{"a", "b"}, {"c", "d"}}, 1, 3, 0},
        {{{"a", "b"}, {"b", "c"}}, 2, 2, 0},
    };
    for (const auto& c : cases) {
        GraphFixture f(CategoryLines(c.pairs));
        const auto flow = conversion::MaxFlow(f.graph, c.source, c.sink);
        EXPECT_EQ(flow.value, c.value) << c.source << " -> " << c.sink;
        if (c.source != c.sink) ExpectValidFlow(f.graph, c.source, c.sink, c.value);
        for (const auto& arc : f.graph.Arcs()) {
            const bool out = arc.end == c.source || arc.start == c.sink;
            EXPECT_EQ(arc.colour == kHidden, out) << conversion::ArcLabel(arc.number);
        }
    }
}

TEST(GraphMinimalTree, EveryComponentGetsItsTree) {
    struct Case {
        std::vector<std::string> lines;
        const char* tree;
    };
    const Case cases[] = {
        // Vertex 1 has no neighbour until d joins: the tree goes on from b.
        {CategoryLines({{"c", "b"}, {"d", "a"}}), "tree E2 E1"},
        {kTemperature, "tree E1 E2 E3"},
        // Three components, one of them a lone pair far in the order.
        {CategoryLines({{"a", "b"}, {"c", "d"}, {"d", "e"}, {"y", "z"}}), "tree E1 E2 E3 E4"},
        // Parallel definitions: the lowest-numbered arc of the pair.
        {CategoryLines({{"b", "a"}, {"a", "b"}, {"b", "c"}}), "tree E1 E3"},
        {{"[X]"}, "tree"},
    };
    for (const auto& c : cases) {
        GraphFixture f(c.lines);
        const auto arcs = conversion::MinimalTree(f.graph);
        EXPECT_EQ(conversion::TreeLine(arcs), c.tree);
        auto sorted = arcs;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(RedArcs(f.graph), sorted);
    }
}

}  // namespace
}  // namespace numora::conversion_test
