#pragma once
// Automatic placement of a category's vertices on rings around the centre of
// the drawing area: vertex 1 in the middle, ring g (radius 50g) carrying 6g
// vertices at multiples of 60/g degrees, clockwise on screen from the right.

#include <vector>

namespace numora::conversion {

struct GraphPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GraphPoint&) const = default;
};

std::vector<GraphPoint> RingLayout(int count, int width, int height);

}  // namespace numora::conversion
