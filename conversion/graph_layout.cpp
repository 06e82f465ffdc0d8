#include "conversion/graph_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace numora::conversion {
namespace {

constexpr int kLeastSpacing = 50;  // the rings' spacing when the texts are short
constexpr int kTextGap = 10;       // free room between two neighbouring texts
constexpr int kMargin = 10;        // free room between the texts and the area's edges
constexpr int kVertexLeft = 8;     // a vertex's text starts this far left of it
constexpr int kVertexUp = 6;       // and this far above it

// The rings around (0, 0) with `spacing` between them.
std::vector<GraphPoint> Rings(int count, int spacing) {
    constexpr double pi = std::numbers::pi;
    std::vector<GraphPoint> points;
    int g = 0;
    double a = 0;
    double r = 0;
    for (int n = 1; n <= count; ++n) {
        points.push_back({static_cast<int>(std::trunc(std::cos(a) * r)), static_cast<int>(std::trunc(std::sin(a) * r))});
        // The next ring starts when one more step would close this one.
        if (n == 1 || std::fabs(a + pi / (10.0 * g) - 2 * pi) <= pi / (3.0 * g)) {
            ++g;
            a = 0;
            r += spacing;
        } else {
            a += pi / (3.0 * g);
        }
    }
    return points;
}

// Number of rings around the middle vertex.
int RingCount(int count) {
    int rings = 0;
    for (int placed = 1; placed < count; placed += 6 * rings) ++rings;
    return rings;
}

}  // namespace

GraphRect LabelBox(GraphPoint vertex, int width, int height) {
    return {vertex.x - kVertexLeft, vertex.y - kVertexUp, width, height};
}

GraphRect LabelBounds(const std::vector<GraphPoint>& vertices, const LabelSizes& labels) {
    if (vertices.empty()) return {};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int width = i < labels.widths.size() ? labels.widths[i] : 0;
        const GraphRect box = LabelBox(vertices[i], width, labels.height);
        left = std::min(left, box.left);
        top = std::min(top, box.top);
        right = std::max(right, box.Right());
        bottom = std::max(bottom, box.Bottom());
    }
    return {left, top, right - left, bottom - top};
}

int RingSpacing(const LabelSizes& labels) {
    const int widest = labels.widths.empty() ? 0 : *std::max_element(labels.widths.begin(), labels.widths.end());
    // Neighbours on a ring of six are one spacing apart, side by side at the
    // ring's top and bottom.
    return std::max({kLeastSpacing, widest + kTextGap, 2 * (labels.height + kTextGap)});
}

GraphRect RingLayoutBounds(const LabelSizes& labels) {
    const auto points = Rings(static_cast<int>(labels.widths.size()), RingSpacing(labels));
    const GraphRect box = LabelBounds(points, labels);
    return {0, 0, box.width + 2 * kMargin, box.height + 2 * kMargin};
}

std::vector<GraphPoint> RingLayout(const LabelSizes& labels, int width, int height) {
    const int count = static_cast<int>(labels.widths.size());
    if (count == 0) return {};
    int spacing = RingSpacing(labels);
    auto points = Rings(count, spacing);
    GraphRect box = LabelBounds(points, labels);
    // Too large for the area: the rings move closer, as far as the area asks.
    if (const int rings = RingCount(count); rings > 0) {
        const int room = std::min((width - 2 * kMargin - (box.width - 2 * rings * spacing)) / (2 * rings),
                                  (height - 2 * kMargin - (box.height - 2 * rings * spacing)) / (2 * rings));
        if (room < spacing) {
            spacing = std::max(labels.height + kTextGap, room);
            points = Rings(count, spacing);
            box = LabelBounds(points, labels);
        }
    }
    const int dx = (width - box.width) / 2 - box.left;
    const int dy = (height - box.height) / 2 - box.top;
    for (auto& p : points) p = {p.x + dx, p.y + dy};
    return points;
}

}  // namespace numora::conversion
