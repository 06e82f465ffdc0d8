/*
 * Turns arc and vertex coordinates into integer points to draw and finds which vertex or arc label
 * a point hits. `GroupShapes` bends the arcs of a group apart and `AllArcShapes` joins the groups;
 * the painter and `ArcLabelAt` both use that result, so a label is hit where it is drawn. Nothing
 * is cached: shapes are worked out afresh from the arcs' own end points, which `MoveVertex` keeps
 * in step with the vertex.
 */
#include "conversion/graph_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/ascii_text.h"
#include "conversion/graph_messages.h"

namespace numora::conversion {
namespace {

constexpr double kPi = std::numbers::pi;

GraphPoint Along(GraphPoint base, double angle, double length) {
    return {base.x + RoundHalfEven(length * std::cos(angle)), base.y + RoundHalfEven(length * std::sin(angle))};
}

}  // namespace

// Follows the current floating-point rounding mode, which by default takes ties to even: 2.5 gives
// 2 and 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Adding 10 and 5 undoes the shift that `GroupShapes` put into `label`. Both edges count, so a
// label at (40, 5) is hit for x from 40 to 54 and y from 3 to 19.
bool ArcShape::LabelHit(GraphPoint p) const {
    const int ax = label.x + 10;
    const int ay = label.y + 5;
    return p.x >= ax - 10 && p.x <= ax + 4 && p.y >= ay - 7 && p.y <= ay + 9;
}

std::vector<ArcShape> GroupShapes(const ConversionGraph& graph, const std::vector<int>& group) {
    std::vector<ArcShape> shapes;
    int g = 1;
    int previousSign = 1;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const auto& arc = graph.Arc(group[i]);
        const double dx = arc.x2 - arc.x1;
        const double dy = arc.y2 - arc.y1;
        const double theta = std::atan2(dy, dx);
        const double length = std::hypot(dx, dy);
        const int sign = theta > 0 ? 1 : -1;
        // `g` flips only when this arc's direction sign equals the previous one's. An opposed arc
        // already has its normal turned round, so keeping `g` puts it on the other side: for (0,
        // 0) to (100, 0) and then its reverse, `g` stays 1 and the control points are (50, 10) and
        // (50, -10).
        if (sign * previousSign > 0) g = -g;
        previousSign = sign;
        ArcShape s;
        s.arc = arc.number;
        s.offset = 10 + 20 * static_cast<int>(i / 2);
        s.side = g;
        const GraphPoint start{arc.x1, arc.y1};
        const double bend = theta + g * kPi / 2;
        s.from = Along(start, theta, kArcTrim);
        s.control = {RoundHalfEven(arc.x1 + length / 2 * std::cos(theta) + s.offset * std::cos(bend)),
                     RoundHalfEven(arc.y1 + length / 2 * std::sin(theta) + s.offset * std::sin(bend))};
        s.to = Along(start, theta, length - kArcTrim);
        // The arrowhead sits halfway along the second leg.
        const double phi = std::atan2(arc.y2 - s.control.y, arc.x2 - s.control.x);
        const double half = std::hypot(arc.x2 - s.control.x, arc.y2 - s.control.y) / 2;
        s.tip = Along(s.control, phi, half);
        // A wing is reached by going 10 back from the tip along the leg, then 10 more at 30
        // degrees off straight back.
        const auto wing = [&](double turn) {
            const double bx = s.control.x + (half - kArrowStroke) * std::cos(phi) + kArrowStroke * std::cos(turn);
            const double by = s.control.y + (half - kArrowStroke) * std::sin(phi) + kArrowStroke * std::sin(turn);
            return GraphPoint{RoundHalfEven(bx), RoundHalfEven(by)};
        };
        s.wingLeft = wing(phi + kPi + kPi / 6);
        s.wingRight = wing(phi + kPi - kPi / 6);
        s.label = {arc.x1 + RoundHalfEven(length / 2 * std::cos(theta)) + RoundHalfEven(s.offset * std::cos(bend)) - 10,
                   arc.y1 + RoundHalfEven(length / 2 * std::sin(theta)) + RoundHalfEven(s.offset * std::sin(bend)) - 5};
        shapes.push_back(s);
    }
    return shapes;
}

std::vector<ArcShape> AllArcShapes(const ConversionGraph& graph) {
    std::vector<ArcShape> shapes;
    for (const auto& group : graph.Groups()) {
        const auto part = GroupShapes(graph, group);
        shapes.insert(shapes.end(), part.begin(), part.end());
    }
    return shapes;
}

std::string VertexText(int number, const std::string& name) {
    return common::ToUpperAscii(" " + std::to_string(number) + ". " + name + " ");
}

GraphPoint VertexTextPoint(const GraphVertex& vertex) { return {vertex.X - 8, vertex.Y - 6}; }

int VertexAt(const ConversionGraph& graph, GraphPoint p, const LabelSizes& labels) {
    for (const auto& v : graph.Vertices()) {
        if (std::abs(p.x - v.X) <= kVertexHitHalf && std::abs(p.y - v.Y) <= kVertexHitHalf) return v.number;
    }
    // Texts are drawn in ascending number, so the last one holding p is on top.
    const auto& vertices = graph.Vertices();
    // With the default empty `labels` this loop does not run, and only the squares around the
    // centres count.
    for (std::size_t i = std::min(vertices.size(), labels.widths.size()); i-- > 0;) {
        if (LabelBox({vertices[i].X, vertices[i].Y}, labels.widths[i], labels.height).Contains(p))
            return vertices[i].number;
    }
    return 0;
}

int ArcLabelAt(const ConversionGraph& graph, GraphPoint p) {
    for (const auto& s : AllArcShapes(graph)) {
        if (graph.Arc(s.arc).colour != kHidden && s.LabelHit(p)) return s.arc;
    }
    return 0;
}

std::string ArcStatusLine(const ConversionGraph& graph, const TRecList& category, int arc) {
    const auto& a = graph.Arc(arc);
    return ArcLabel(arc) + " : " + category.UnitName(a.start - 1) + std::string(kUnitsLink) +
           category.UnitName(a.end - 1);
}

void MoveVertex(ConversionGraph& graph, int number, GraphPoint p) {
    auto& v = graph.Vertices().at(static_cast<std::size_t>(number - 1));
    v.X = p.x;
    v.Y = p.y;
    for (auto& arc : graph.Arcs()) {
        if (arc.start == number) {
            arc.x1 = p.x;
            arc.y1 = p.y;
        }
        if (arc.end == number) {
            arc.x2 = p.x;
            arc.y2 = p.y;
        }
    }
}

}  // namespace numora::conversion
