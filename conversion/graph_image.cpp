/*
 * Draws the graph with Qt and turns the drawing into a palette image for saving. `SaveGraphImage`
 * runs the whole path: `PaintGraph` onto an RGB image, `SixteenColourImage` to map each pixel to a
 * palette index, then the BMP write. Smoothing is off for lines and text because the recolouring
 * tests for exact black and green, which blended edge pixels would miss. `PaintGraph` and
 * `VertexLabelSizes` build text and font the same way, so that hit tests using those sizes match
 * the boxes drawn.
 */
#include "conversion/graph_image.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QSaveFile>

#include "conversion/graph_geometry.h"

namespace numora::conversion {
namespace {

QColor ColourOf(std::uint32_t colour) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour)); }

QPoint At(GraphPoint p) { return {p.x, p.y}; }

// Text without smoothing, so that the bitmap holds only the drawn colours.
QFont PlainFont(const QFont& base) {
    QFont font = base;
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

// A colour's position here is the index stored in the pixels, and at equal distance the earlier
// entry wins.
QVector<QRgb> SixteenColourPalette() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

void PaintGraph(QPainter& painter, const QSize& size, const ConversionGraph& graph,
                const TRecList& category, int moving) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(PlainFont(painter.font()));
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    for (const auto& shape : AllArcShapes(graph)) {
        const auto& arc = graph.Arc(shape.arc);
        // Hidden arcs are dropped here and not before the shapes are made, since each still takes
        // up a bend in its group.
        if (arc.colour == kHidden) continue;
        painter.setPen(ColourOf(arc.colour));
        const QPoint line[] = {At(shape.from), At(shape.control), At(shape.to)};
        painter.drawPolyline(line, 3);
        if (arc.active) {
            painter.drawLine(At(shape.tip), At(shape.wingLeft));
            painter.drawLine(At(shape.tip), At(shape.wingRight));
        }
        const QFontMetrics metrics(painter.font());
        // `drawText` takes the baseline, so the ascent is added to make `label` the text's
        // top-left corner.
        painter.drawText(QPoint(shape.label.x, shape.label.y + metrics.ascent()),
                         QString::fromStdString(ArcLabel(shape.arc)));
    }
    const QFontMetrics metrics(painter.font());
    // Vertices come after the arcs so that their filled boxes cover the lines beneath. Later
    // vertices cover earlier ones, which is why `VertexAt` searches the texts backwards.
    for (const auto& v : graph.Vertices()) {
        const QString text = QString::fromStdString(VertexText(v.number, category.UnitName(v.number - 1)));
        const auto p = VertexTextPoint(v);
        const QRect box(QPoint(p.x, p.y), metrics.size(Qt::TextSingleLine, text));
        painter.fillRect(box, v.number == moving ? QColor(255, 255, 0) : ColourOf(v.colour));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }
}

LabelSizes VertexLabelSizes(const QFont& font, const ConversionGraph& graph, const TRecList& category) {
    const QFontMetrics metrics(PlainFont(font));
    LabelSizes sizes;
    sizes.height = metrics.height();
    for (const auto& v : graph.Vertices()) {
        const QString text = QString::fromStdString(VertexText(v.number, category.UnitName(v.number - 1)));
        sizes.widths.push_back(metrics.size(Qt::TextSingleLine, text).width());
    }
    return sizes;
}

QImage SixteenColourImage(const QImage& drawn) {
    const QImage source = drawn.convertToFormat(QImage::Format_RGB32);
    const auto palette = SixteenColourPalette();
    QImage out(source.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* target = out.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            // The top byte is set because `qRgb` values carry 255 there and the comparisons below
            // are on the whole number.
            QRgb c = row[x] | 0xFF000000u;
            // For paper: the black ground white, green (the normal colour) black.
            if (c == qRgb(0, 0, 0)) c = qRgb(255, 255, 255);
            else if (c == qRgb(0, 128, 0)) c = qRgb(0, 0, 0);
            int best = 0;
            int bestDistance = -1;
            // Picks the nearest entry by squared distance: (200, 0, 0) is 3025 from entry 9 and
            // 5184 from entry 1, so 9 is stored.
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(c) - qRed(palette[i]);
                const int dg = qGreen(c) - qGreen(palette[i]);
                const int db = qBlue(c) - qBlue(palette[i]);
                const int d = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || d < bestDistance) {
                    best = i;
                    bestDistance = d;
                }
            }
            target[x] = static_cast<uchar>(best);
        }
    }
    return out;
}

bool SaveGraphImage(const QString& path, const QSize& size, const ConversionGraph& graph,
                    const TRecList& category) {
    QImage drawn(size, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&drawn);
        PaintGraph(painter, size, graph, category);
    }
    // An indexed image of at most 16 colours is what Qt writes as a 4-bit BMP.
    const QImage image = SixteenColourImage(drawn);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A failed encode discards the temporary file and leaves any file already at `path` as it was.
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace numora::conversion
