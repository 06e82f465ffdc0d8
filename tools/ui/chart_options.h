#pragma once
// What the chart editor sets on the chart.

#include <QString>

namespace numora::ui {

struct ChartOptions {
    QString title;
    QString xAxisTitle;
    QString yAxisTitle;
    int lineWidth = 2;
    bool pointMarkers = false;
    bool dark = false;
};

}  // namespace numora::ui
