// The level search and the chains it gives, on the category's graph.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "conversion/chain_table.h"
#include "conversion/cnv_file.h"
#include "conversion/conversion_graph.h"

namespace numora::conversion_test {
namespace {

using conversion::ConversionGraph;
using conversion::ConversionTable;
using conversion::TIntArray;

ConversionTable TableOf(const std::vector<std::string>& lines) {
    ConversionTable table;
    EXPECT_TRUE(conversion::ReadCnvLines(lines, table).ok());
    return table;
}

// Units sorted: Celcius 1, Fahrenheit 2, Kelvin 3, Rankine 4.
const std::vector<std::string> kTemperature = {
    "[Temperature]",
    "1=Celcius : Fahrenheit : 1.8*x+32 : (x-32)*5/9 : 409 : 244 : 597 : 244",
    "2=Celcius : Kelvin : x+273.15 : x-273.15 : 409 : 244 : 404 : 66",
    "3=Fahrenheit : Rankine : x+459.67 : x-459.67 : 597 : 244 : 589 : 414",
};

std::string Labels(const TIntArray& chain) {
    std::string text;
    for (const int arc : chain) text += (text.empty() ? "" : " ") + conversion::ArcLabel(arc);
    return text;
}

TEST(ChainSearch, ShortestChainsInTravelOrder) {
    auto table = TableOf(kTemperature);
    ConversionGraph graph;
    graph.DefineGraph(table.Category(0).list);
    struct Case {
        int from, to;
        const char* chain;
    };
    const Case cases[] = {
        {3, 4, "F2 E1 E3"},  // Kelvin to Celcius, Celcius to Fahrenheit, Fahrenheit to Rankine
        {4, 3, "F3 F1 E2"},
        {1, 2, "E1"},
        {2, 1, "F1"},
        // To itself: the round trip through the lowest-numbered neighbour.
        {1, 1, "E1 F1"},
        {2, 2, "F1 E1"},
        {4, 4, "F3 E3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Labels(graph.AllDrumMin(c.from, c.to)), c.chain) << c.from << " -> " << c.to;
    }
    EXPECT_DOUBLE_EQ(graph.DrumMin(3, 4), 3.0);
}

TEST(ChainSearch, UnreachableAndIsolatedUnitsHaveEmptyChains) {
    // c and d form a second component; e has no definition at all (it came
    // from a line that was later removed).
    auto table = TableOf({"[X]", "1=a : b : x : x", "2=c : d : x : x"});
    auto& list = table.Category(0).list;
    list.InsertUnitOnly("e", 0, 0);
    ConversionGraph graph;
    graph.DefineGraph(list);
    EXPECT_TRUE(graph.AllDrumMin(1, 3).empty());
    EXPECT_EQ(graph.DrumMin(1, 3), conversion::kInfinity);
    EXPECT_TRUE(graph.AllDrumMin(5, 5).empty());
    EXPECT_TRUE(graph.AllDrumMin(5, 1).empty());
    EXPECT_TRUE(graph.AllDrumMin(1, 5).empty());
}

TEST(ChainSearch, ParallelDefinitionsFormOneGroupAndTheFirstArcWins) {
    // Possible before the checks refuse it: two definitions joining a and b.
    auto table = TableOf({"[X]", "1=a : b : x*2 : x/2", "2=b : a : x/3 : x*3", "3=b : c : x : x"});
    ConversionGraph graph;
    graph.DefineGraph(table.Category(0).list);
    ASSERT_EQ(graph.Groups().size(), 2u);
    EXPECT_EQ(graph.Groups()[0], (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(graph.Groups()[1], (std::vector<int>{5, 6}));
    // From a to b: E1 and F2 are parallel; the first one stands for both.
    EXPECT_EQ(Labels(graph.AllDrumMin(1, 2)), "E1");
    EXPECT_EQ(Labels(graph.AllDrumMin(2, 1)), "F1");
    EXPECT_EQ(Labels(graph.AllDrumMin(1, 3)), "E1 E3");
    ASSERT_FALSE(graph.Levels().empty());
    for (const auto& level : graph.Levels()) {
        for (std::size_t i = 0; i < level.size(); ++i) {
            for (std::size_t j = i + 1; j < level.size(); ++j) EXPECT_NE(level[i].arc, level[j].arc);
        }
    }
}

TEST(ChainSearch, TwoGraphsSearchSideBySide) {
    auto temperature = TableOf(kTemperature);
    auto length = TableOf({"[L]", "1=km : hm : x*10 : x/10", "2=hm : dam : x*10 : x/10", "3=dam : m : x*10 : x/10"});
    ConversionGraph a;
    ConversionGraph b;
    a.DefineGraph(temperature.Category(0).list);
    b.DefineGraph(length.Category(0).list);
    // Units: dam 1, hm 2, km 3, m 4.
    EXPECT_EQ(Labels(b.AllDrumMin(3, 4)), "E1 E2 E3");
    EXPECT_EQ(Labels(a.AllDrumMin(3, 4)), "F2 E1 E3");
    EXPECT_EQ(Labels(b.AllDrumMin(4, 3)), "F3 F2 F1");
}

TEST(ChainSearch, ChainsOfEachCategoryFromItsOwnDefinitions) {
    auto table = TableOf({"[A]", "1=p : q : x : x", "[B]", "1=r : s : x : x", "2=s : t : x : x"});
    const auto chain = [&](int category, int from, int to) {
        TIntArray arcs;
        conversion::CategoryChains(table.Category(category).list).Between(from, to, arcs);
        return Labels(arcs);
    };
    EXPECT_EQ(chain(1, 0, 2), "E1 E2");
    EXPECT_EQ(chain(1, 2, 0), "F2 F1");
    EXPECT_EQ(chain(1, 1, 1), "F1 E1");
    EXPECT_EQ(chain(0, 1, 0), "F1");
}

// The kept chains are the level search's for every pair, on graphs where
// ties between equally short chains abound, and where parallel definitions,
// a unit joined to itself (possible before the checks) and units in other
// components or on no definition at all put the arcs' choice to the test.
// Pairs are asked in a shuffled order, so that a tree searched for one pair
// serves the later ones.
TEST(ChainSearch, StoredChainsAreTheLevelSearchsOnRandomGraphs) {
    std::mt19937 rng(7);
    for (int round = 0; round < 150; ++round) {
        const int n = 2 + static_cast<int>(rng() % 14);
        std::vector<std::string> lines{"[G]"};
        std::set<std::pair<int, int>> joined;
        const int definitions = n - 1 + static_cast<int>(rng() % (2 * n));
        const bool anyPair = round % 7 == 3;  // parallel rows and self-joins too
        for (int k = 0; static_cast<int>(lines.size()) <= definitions && k < 10 * n; ++k) {
            // A spanning tree first (most of the time), then random pairs.
            int a = static_cast<int>(rng() % n);
            int b = static_cast<int>(rng() % n);
            if (k < n - 1 && round % 5 != 0) {
                a = k + 1;
                b = static_cast<int>(rng() % (k + 1));
            }
            if (!anyPair && (a == b || joined.count({b, a}) || !joined.insert({a, b}).second)) continue;
            lines.push_back("1=u" + std::to_string(a) + " : u" + std::to_string(b) + " : x : x");
        }
        auto table = TableOf(lines);
        auto& list = table.Category(0).list;
        if (round % 3 == 0) list.InsertUnitOnly("isolated", 0, 0);
        conversion::CategoryChains chains(list);
        ConversionGraph graph;
        graph.DefineGraph(list);
        std::vector<std::pair<int, int>> pairs;
        for (int from = 0; from < list.UnitCount(); ++from) {
            for (int to = 0; to < list.UnitCount(); ++to) pairs.emplace_back(from, to);
        }
        std::shuffle(pairs.begin(), pairs.end(), rng);
        TIntArray kept;
        for (const auto& [from, to] : pairs) {
            chains.Between(from, to, kept);
            ASSERT_EQ(kept, graph.AllDrumMin(from + 1, to + 1)) << "round " << round << ": " << from << " -> " << to;
        }
    }
}

}  // namespace
}  // namespace numora::conversion_test
