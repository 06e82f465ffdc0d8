#pragma once
// Painting a category's graph (black ground, curved arcs with arrowheads
// and labels, then the vertices' texts on their colours) and saving it as a
// 16-colour bitmap, black turned white and green turned black.

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

#include "conversion/conversion_graph.h"
#include "conversion/graph_layout.h"

class QFont;
class QPainter;

namespace numora::conversion {

// The colours of the saved bitmap, in palette order.
QVector<QRgb> SixteenColourPalette();

// `moving` (a vertex number, 0 for none) gets its text on yellow, as while
// it is dragged.
void PaintGraph(QPainter& painter, const QSize& size, const ConversionGraph& graph,
                const TRecList& category, int moving = 0);

// The size of each vertex's text as PaintGraph writes it with `font`.
LabelSizes VertexLabelSizes(const QFont& font, const ConversionGraph& graph, const TRecList& category);

// The image as drawn, re-coloured for printing and reduced to the palette.
QImage SixteenColourImage(const QImage& drawn);
// Paints the graph at `size` and writes it as a 4-bit BMP, whole or not at
// all (a temporary file beside it, then renamed). False when it failed.
bool SaveGraphImage(const QString& path, const QSize& size, const ConversionGraph& graph,
                    const TRecList& category);

}  // namespace numora::conversion
