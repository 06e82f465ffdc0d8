#pragma once
// Where the graph window draws each arc, arrowhead, label and vertex, and
// what a click at a point hits. Pure functions over the graph, so the
// drawing can be checked without a screen. Rounding is half to even.

#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion_graph.h"
#include "conversion/graph_layout.h"

namespace numora::conversion {

inline constexpr int kArcTrim = 10;       // arcs stop this far from the vertex centres
inline constexpr int kArrowStroke = 10;   // length of the arrowhead's strokes
inline constexpr int kVertexHitHalf = 10; // a vertex takes clicks this far around its centre

// An arc as drawn: a polyline from `from` through `control` to `to`, the
// arrowhead's two strokes from `tip`, and the label's top-left corner.
struct ArcShape {
    int arc = 0;
    int offset = 0;  // 10, 10, 30, 30, ... within a group
    int side = 1;    // the side factor g
    GraphPoint from, control, to;
    GraphPoint tip, wingLeft, wingRight;
    GraphPoint label;
    // Label box: the label point without its -10/-5 shift, then x from -10
    // to +4 and y from -7 to +9 around it.
    bool LabelHit(GraphPoint p) const;
};

int RoundHalfEven(double value);

// The shapes of one group's arcs, in the group's order (hidden arcs too:
// they keep their place, the painter skips them).
std::vector<ArcShape> GroupShapes(const ConversionGraph& graph, const std::vector<int>& group);
// Every group in order.
std::vector<ArcShape> AllArcShapes(const ConversionGraph& graph);

// " n. NAME " in capitals, written at (x - 8, y - 6).
std::string VertexText(int number, const std::string& name);
GraphPoint VertexTextPoint(const GraphVertex& vertex);

// The first vertex (ascending number) within 10 pixels both ways; else the
// vertex whose text (of `labels`' sizes) is drawn on top at `p`; 0 for none.
int VertexAt(const ConversionGraph& graph, GraphPoint p, const LabelSizes& labels = {});
// The first visible arc (groups in order) whose label box holds `p`, 0 for none.
int ArcLabelAt(const ConversionGraph& graph, GraphPoint p);
// "E1 : A ---> B".
std::string ArcStatusLine(const ConversionGraph& graph, const TRecList& category, int arc);

// Moves vertex `number` and the ends of its arcs to `p`.
void MoveVertex(ConversionGraph& graph, int number, GraphPoint p);

}  // namespace numora::conversion
