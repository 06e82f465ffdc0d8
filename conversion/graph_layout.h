#pragma once
// Automatic placement of a category's vertices on rings: vertex 1 in the
// middle, ring g carrying 6g vertices at multiples of 60/g degrees,
// clockwise on screen from the right. The rings are spaced so that the
// vertices' texts (written to the right of each vertex) keep apart, and the
// drawing with its texts is centred in the drawing area, the spacing
// shrinking when the area is too small for it.

#include <vector>

namespace numora::conversion {

struct GraphPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GraphPoint&) const = default;
};

struct GraphRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool Contains(GraphPoint p) const { return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom(); }
    bool operator==(const GraphRect&) const = default;
};

// The size of each vertex's text, in vertex order, in the drawing's font.
struct LabelSizes {
    std::vector<int> widths;
    int height = 0;
};

// Where a vertex's text box lies: its top-left corner at (x - 8, y - 6).
GraphRect LabelBox(GraphPoint vertex, int width, int height);
// The smallest rectangle holding every vertex's text box.
GraphRect LabelBounds(const std::vector<GraphPoint>& vertices, const LabelSizes& labels);

// Room between the rings: 50 pixels, or more when the widest text needs it.
int RingSpacing(const LabelSizes& labels);
// The drawing area a ring layout needs to show every text whole.
GraphRect RingLayoutBounds(const LabelSizes& labels);
std::vector<GraphPoint> RingLayout(const LabelSizes& labels, int width, int height);

}  // namespace numora::conversion
