// Where arcs, arrowheads, labels and vertices are drawn, what a click hits,
// and the ring layout, checked against hand-worked coordinates.

#include <gtest/gtest.h>

#include "conversion/graph_geometry.h"
#include "tests/conversion/graph_fixture.h"

namespace numora::conversion_test {
namespace {

using conversion::GraphPoint;

TEST(GraphGeometry, OneDefinitionBendsItsArcsToOppositeSides) {
    // a at (0, 0), b at (100, 0).
    GraphFixture f({"[X]", "1=a : b : x : x : 0 : 0 : 100 : 0"});
    const auto shapes = conversion::AllArcShapes(f.graph);
    ASSERT_EQ(shapes.size(), 2u);
    const auto& e1 = shapes[0];
    EXPECT_EQ(e1.offset, 10);
    EXPECT_EQ(e1.from, (GraphPoint{10, 0}));
    EXPECT_EQ(e1.control, (GraphPoint{50, 10}));
    EXPECT_EQ(e1.to, (GraphPoint{90, 0}));
    // Halfway from (50, 10) to (100, 0), strokes 10 long at 30 degrees.
    EXPECT_EQ(e1.tip, (GraphPoint{75, 5}));
    EXPECT_EQ(e1.wingLeft, (GraphPoint{56, 4}));
    EXPECT_EQ(e1.wingRight, (GraphPoint{58, 14}));
    EXPECT_EQ(e1.label, (GraphPoint{40, 5}));
    const auto& f1 = shapes[1];
    EXPECT_EQ(f1.from, (GraphPoint{90, 0}));
    EXPECT_EQ(f1.control, (GraphPoint{50, -10}));
    EXPECT_EQ(f1.to, (GraphPoint{10, 0}));
    EXPECT_EQ(f1.label, (GraphPoint{40, -15}));
}

TEST(GraphGeometry, FourArcsOfOnePairTakeOffsetsTenTenThirtyThirty) {
    GraphFixture f({"[X]", "1=a : b : x : x : 0 : 0 : 100 : 0", "2=b : a : x : x : 100 : 0 : 0 : 0"});
    ASSERT_EQ(f.graph.Groups().size(), 1u);
    const auto shapes = conversion::GroupShapes(f.graph, f.graph.Groups()[0]);
    ASSERT_EQ(shapes.size(), 4u);
    struct Expected {
        int arc, offset, side, controlY;
    };
    // Arcs 1 and 4 run right, 2 and 3 run left; the side factor flips when
    // two arcs in a row run the same way.
    const Expected expected[] = {{1, 10, 1, 10}, {2, 10, 1, -10}, {3, 30, -1, 30}, {4, 30, -1, -30}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shapes[i].arc, expected[i].arc);
        EXPECT_EQ(shapes[i].offset, expected[i].offset);
        EXPECT_EQ(shapes[i].side, expected[i].side) << i;
        EXPECT_EQ(shapes[i].control, (GraphPoint{50, expected[i].controlY})) << i;
    }
}

TEST(GraphGeometry, HalvesRoundToEven) {
    // L / 2 = 2.5 rounds to 2, and 12.5 to 12.
    GraphFixture f({"[X]", "1=a : b : x : x : 0 : 0 : 5 : 0", "2=a : c : x : x : 0 : 0 : 25 : 0"});
    const auto shapes = conversion::AllArcShapes(f.graph);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0].label, (GraphPoint{-8, 5}));
    EXPECT_EQ(shapes[2].label, (GraphPoint{2, 5}));
    EXPECT_EQ(conversion::RoundHalfEven(-0.5), 0);
    EXPECT_EQ(conversion::RoundHalfEven(3.5), 4);
}

TEST(GraphGeometry, VerticesLabelsAndHits) {
    GraphFixture f({"[Temperature]", "1=Celcius : Kelvin : x+273.15 : x-273.15 : 0 : 0 : 100 : 0"});
    EXPECT_EQ(conversion::VertexText(2, "Kelvin"), " 2. KELVIN ");
    EXPECT_EQ(conversion::VertexTextPoint(f.graph.Vertices()[1]), (GraphPoint{92, -6}));
    struct Hit {
        GraphPoint p;
        int vertex;
    };
    for (const auto& h : {Hit{{10, 10}, 1}, Hit{{-10, -10}, 1}, Hit{{11, 0}, 0}, Hit{{90, 0}, 2}, Hit{{100, 11}, 0}})
        EXPECT_EQ(conversion::VertexAt(f.graph, h.p), h.vertex) << h.p.x << "," << h.p.y;
    // E1's label point is (40, 5) before its shift: (50, 10); F1's (50, -10).
    struct LabelHit {
        GraphPoint p;
        int arc;
    };
    for (const auto& h : {LabelHit{{50, 10}, 1}, LabelHit{{40, 3}, 1}, LabelHit{{54, 19}, 1}, LabelHit{{55, 10}, 0},
                          LabelHit{{39, 10}, 0}, LabelHit{{50, -10}, 2}, LabelHit{{50, 20}, 0}})
        EXPECT_EQ(conversion::ArcLabelAt(f.graph, h.p), h.arc) << h.p.x << "," << h.p.y;
    EXPECT_EQ(conversion::ArcStatusLine(f.graph, f.List(), 1), "E1 : Celcius ---> Kelvin");
    EXPECT_EQ(conversion::ArcStatusLine(f.graph, f.List(), 2), "F1 : Kelvin ---> Celcius");
    // A hidden arc takes no clicks.
    f.graph.Arcs()[0].colour = conversion::kHidden;
    EXPECT_EQ(conversion::ArcLabelAt(f.graph, {50, 10}), 0);
}

TEST(GraphGeometry, MovingAVertexMovesItsArcEnds) {
    GraphFixture f({"[X]", "1=a : b : x : x : 0 : 0 : 100 : 0", "2=b : c : x : x : 100 : 0 : 200 : 0"});
    conversion::MoveVertex(f.graph, 2, {120, 40});
    EXPECT_EQ(f.graph.Vertices()[1].X, 120);
    const auto& e1 = f.graph.Arc(1);
    EXPECT_EQ((GraphPoint{e1.x2, e1.y2}), (GraphPoint{120, 40}));
    const auto& e2 = f.graph.Arc(3);
    EXPECT_EQ((GraphPoint{e2.x1, e2.y1}), (GraphPoint{120, 40}));
    EXPECT_EQ((GraphPoint{e2.x2, e2.y2}), (GraphPoint{200, 0}));
    // The unit's stored position is the window's business, not the graph's.
    EXPECT_EQ(f.List().Units()[1].point.X, 100);
}

TEST(GraphLayout, RingsAroundTheMiddleVertex) {
    // Short texts: the rings are 50 apart. Texts 40 wide and 12 high, each
    // starting 8 left of and 6 above its vertex.
    const conversion::LabelSizes labels{std::vector<int>(21, 40), 12};
    EXPECT_EQ(conversion::RingSpacing(labels), 50);
    const auto points = conversion::RingLayout(labels, 1000, 800);
    ASSERT_EQ(points.size(), 21u);
    const auto at = [&](int i) { return GraphPoint{points[i].x - points[0].x, points[i].y - points[0].y}; };
    EXPECT_EQ(at(1), (GraphPoint{50, 0}));
    EXPECT_EQ(at(2), (GraphPoint{25, 43}));  // 60 degrees, clockwise on screen
    EXPECT_EQ(at(6).y, -43);                 // 300 degrees, truncated towards zero
    EXPECT_EQ(at(7), (GraphPoint{100, 0}));  // ring 2 starts
    EXPECT_EQ(at(8).x, 86);                  // 30 degrees at radius 100
    EXPECT_EQ(at(18).x, 86);                 // the twelfth of ring 2, at 330 degrees
    EXPECT_EQ(at(19), (GraphPoint{150, 0})); // ring 3
    // The drawing with its texts, x from -108 to 182 and y from -106 to 106
    // around vertex 1 (290 by 212), sits in the middle of the area.
    EXPECT_EQ(points[0], (GraphPoint{463, 400}));
    EXPECT_TRUE(conversion::RingLayout({}, 10, 10).empty());
}

TEST(GraphLayout, WideTextsSpreadTheRingsAndStayInside) {
    // " 2. FAHRENHEIT " is about 110 pixels wide: neighbours on the ring
    // would overprint it 50 apart.
    const conversion::LabelSizes labels{{70, 110, 80, 90}, 15};
    EXPECT_EQ(conversion::RingSpacing(labels), 120);
    const conversion::GraphRect needed = conversion::RingLayoutBounds(labels);
    const auto points = conversion::RingLayout(labels, needed.width, needed.height);
    EXPECT_EQ(points[1].x - points[0].x, 120);
    const conversion::GraphRect box = conversion::LabelBounds(points, labels);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.Right(), needed.width);
    EXPECT_LE(box.Bottom(), needed.height);
    // No two texts overlap.
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const auto a = conversion::LabelBox(points[i], labels.widths[i], labels.height);
            const auto b = conversion::LabelBox(points[j], labels.widths[j], labels.height);
            const bool apart = a.Right() <= b.left || b.Right() <= a.left || a.Bottom() <= b.top || b.Bottom() <= a.top;
            EXPECT_TRUE(apart) << i + 1 << " and " << j + 1;
        }
    }
    // A smaller area brings the rings closer rather than cutting the texts.
    const auto squeezed = conversion::RingLayout(labels, 300, 200);
    const conversion::GraphRect inside = conversion::LabelBounds(squeezed, labels);
    EXPECT_LT(squeezed[1].x - squeezed[0].x, 120);
    EXPECT_GE(inside.left, 0);
    EXPECT_LE(inside.Right(), 300);
}

TEST(GraphGeometry, AVertexIsTakenAnywhereOnItsText) {
    // b at (100, 0) writes its text from (92, -6), 60 by 14.
    GraphFixture f({"[X]", "1=a : b : x : x : 0 : 0 : 100 : 0"});
    const conversion::LabelSizes labels{{60, 60}, 14};
    struct Hit {
        GraphPoint p;
        int vertex;
    };
    for (const auto& h : {Hit{{150, 5}, 2}, Hit{{92, -6}, 2}, Hit{{152, 0}, 0}, Hit{{120, 8}, 0}, Hit{{40, 0}, 1},
                          Hit{{10, 0}, 1}})
        EXPECT_EQ(conversion::VertexAt(f.graph, h.p, labels), h.vertex) << h.p.x << "," << h.p.y;
}

}  // namespace
}  // namespace numora::conversion_test
