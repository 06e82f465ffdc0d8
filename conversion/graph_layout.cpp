#include "conversion/graph_layout.h"

#include <cmath>
#include <numbers>

namespace numora::conversion {

std::vector<GraphPoint> RingLayout(int count, int width, int height) {
    constexpr double pi = std::numbers::pi;
    const int cx = static_cast<int>(std::trunc(width * 0.5));
    const int cy = static_cast<int>(std::trunc(height * 0.5));
    std::vector<GraphPoint> points;
    int g = 0;
    double a = 0;
    double r = 0;
    for (int n = 1; n <= count; ++n) {
        points.push_back({cx + static_cast<int>(std::trunc(std::cos(a) * r)),
                          cy + static_cast<int>(std::trunc(std::sin(a) * r))});
        // The next ring starts when one more step would close this one.
        if (n == 1 || std::fabs(a + pi / (10.0 * g) - 2 * pi) <= pi / (3.0 * g)) {
            ++g;
            a = 0;
            r += 50;
        } else {
            a += pi / (3.0 * g);
        }
    }
    return points;
}

}  // namespace numora::conversion
