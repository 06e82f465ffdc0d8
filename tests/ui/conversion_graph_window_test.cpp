// The conversion graph window and its two dialogs driven through their own
// menus, controls and mouse, over the calculator's real conversion table.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "conversion/ui/conversion_graph_window.h"
#include "conversion/ui/conversion_table_window.h"
#include "conversion/graph_image.h"
#include "conversion/ui/path_ends_dialog.h"
#include "conversion/ui/path_number_dialog.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// A 2x3 grid: g11 1, g12 2, g13 3, g21 4, g22 5, g23 6; three shortest paths
// from g11 to g23.
const char* const kGrid =
    "[Grid]\n"
    "1=g11 : g12 : x : x : 100 : 100 : 200 : 100\n"
    "2=g12 : g13 : x : x : 200 : 100 : 300 : 100\n"
    "3=g21 : g22 : x : x : 100 : 200 : 200 : 200\n"
    "4=g22 : g23 : x : x : 200 : 200 : 300 : 200\n"
    "5=g11 : g21 : x : x : 100 : 100 : 100 : 200\n"
    "6=g12 : g22 : x : x : 200 : 100 : 200 : 200\n"
    "7=g13 : g23 : x : x : 300 : 100 : 300 : 200\n";

// The move event is built by hand so that it reports the left button as held, with no button as
// its cause, which is how a real drag looks. The end point may lie outside the widget, and one
// test relies on that.
void Drag(QWidget* area, QPoint from, QPoint to) {
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), area->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

// The numbers come back in the graph's own arc order, not in the order a path is walked. A path
// such as 4, 1, 5 must therefore be compared as 1, 4, 5.
std::vector<int> RedArcs(const numora::conversion::ConversionGraph& graph) {
    std::vector<int> red;
    for (const auto& arc : graph.Arcs()) {
        if (arc.colour == numora::conversion::kRed) red.push_back(arc.number);
    }
    return red;
}

struct GraphFixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    ConversionTableWindow& table = calc.windows->ConversionTable();
    ConversionGraphWindow& graph = calc.windows->ConversionGraph();

    // Only the conversion table is opened here. The graph window appears later, through
    // ShowGraphOf, which needs the table to be loaded.
    bool Start() {
        if (!calc.Start()) return false;
        main.ToolAction(ToolItem::DefConversions)->trigger();
        return table.isVisible();
    }
    // The table opened from a file with `text`.
    void Open(const QString& text) {
        // The file has to be written and its path queued before the action runs, because the open
        // request takes its answer from that queue. A second call would overwrite the same file.
        const QString path = folder.File(QStringLiteral("graph.cnv"));
        WriteFile(path, text);
        calc.messages.openAnswers << path;
        table.OpenCnv1()->trigger();
    }
    void ShowGraphOf(const QString& category) {
        // The category must exist in the table: findText gives -1 for an unknown name, and that
        // would clear the selection instead of choosing one.
        table.CategoryBox()->setCurrentIndex(table.CategoryBox()->findText(category));
        table.Graph1()->trigger();
    }
    void ChooseEnds(QAction* item, const QString& begin, const QString& end) {
        // Shortest path and maximal flow share one dialog, so the action decides what the chosen
        // ends are used for. It may also be triggered while the dialog is still open from an
        // earlier attempt.
        item->trigger();
        PathEndsDialog* ends = graph.EndsDialog();
        ends->BeginBox()->setCurrentIndex(ends->BeginBox()->findText(begin));
        ends->EndBox()->setCurrentIndex(ends->EndBox()->findText(end));
        QTest::mouseClick(ends->OkButton(), Qt::LeftButton);
    }
};

}  // namespace

class ConversionGraphWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fourViewsOfTemperature() {
        GraphFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.table.Graph1()->isVisible());
        f.ShowGraphOf(QStringLiteral("Temperature"));
        QVERIFY(f.graph.isVisible());
        // Combo box positions count from 0 and the window title counts categories from 1.
        const int position = f.table.CategoryBox()->findText(QStringLiteral("Temperature")) + 1;
        QCOMPARE(f.graph.windowTitle(), QStringLiteral("Category = %1. Temperature").arg(position));
        QVERIFY(f.graph.StatusText().startsWith(QStringLiteral("Total allocated memory= ")));
        QVERIFY(f.graph.StatusText().endsWith(QStringLiteral(" bytes")));
        QCOMPARE(f.graph.Graph().Vertices().size(), std::size_t{4});
        // There is no path to choose from until a shortest path has been found, so the menu item
        // starts disabled.
        QVERIFY(!f.graph.Path1()->isEnabled());

        f.graph.MinimalTree1()->trigger();
        QVERIFY(f.graph.MinimalTree1()->isChecked() && !f.graph.Graph1()->isChecked());
        // A tree joining 4 vertices has 3 arcs, one fewer than the vertices.
        QCOMPARE(f.graph.TreeArcs(), (std::vector<int>{1, 3, 5}));

        // Shortest path: nothing chosen first, then Kelvin to Rankine.
        f.graph.ShortestPath1()->trigger();
        QVERIFY(f.graph.EndsDialog()->isVisible());
        QCOMPARE(f.graph.EndsDialog()->windowTitle(), QStringLiteral("SHORTEST PATH"));
        // Confirming without any units must give a message and leave the dialog open, so that the
        // choice can still be made.
        QTest::mouseClick(f.graph.EndsDialog()->OkButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"Please enter units"});
        QVERIFY(f.graph.EndsDialog()->isVisible());
        f.ChooseEnds(f.graph.ShortestPath1(), QStringLiteral("Kelvin"), QStringLiteral("Rankine"));
        QVERIFY(!f.graph.EndsDialog()->isVisible());
        QCOMPARE(f.graph.DisplayMode(), int{ConversionGraphWindow::kPathMode});
        // A row lists arc numbers in walking order from the first unit to the last, here a single
        // path of three arcs. The red arcs checked below are the same three in the graph's order.
        QCOMPARE(f.graph.Paths().rows, (std::vector<std::vector<int>>{{4, 1, 5}}));  // F2 E1 E3
        QVERIFY(f.graph.Path1()->isEnabled());
        // The menu text gives the chosen path first and the number of paths second.
        QCOMPARE(f.graph.Path1()->text(), QStringLiteral("Path 1 : 1"));
        QCOMPARE(RedArcs(f.graph.Graph()), (std::vector<int>{1, 4, 5}));

        f.ChooseEnds(f.graph.MaximalFlow1(), QStringLiteral("Celcius"), QStringLiteral("Rankine"));
        QCOMPARE(f.graph.EndsDialog()->windowTitle(), QStringLiteral("MAXIMAL FLOW"));
        QCOMPARE(f.graph.Flow().value, 1);
        // Starting from Celcius, the flow uses the arcs of the Kelvin path without arc 4.
        QCOMPARE(RedArcs(f.graph.Graph()), (std::vector<int>{1, 5}));
        // Leaving the shortest path view also drops its path, so the menu item is disabled again
        // and gets its plain text back.
        QVERIFY(!f.graph.Path1()->isEnabled());
        QCOMPARE(f.graph.Path1()->text(), QStringLiteral("&Path"));

        // Cancel goes back to Graph.
        f.graph.ShortestPath1()->trigger();
        QTest::mouseClick(f.graph.EndsDialog()->CancelButton(), Qt::LeftButton);
        QVERIFY(f.graph.Graph1()->isChecked() && !f.graph.ShortestPath1()->isChecked());
        QCOMPARE(f.graph.DisplayMode(), int{ConversionGraphWindow::kGraphMode});
        // Cancelling must also take the colour off the arcs that the flow had marked.
        QVERIFY(RedArcs(f.graph.Graph()).empty());

        f.graph.Help1()->trigger();
        QCOMPARE(f.calc.messages.TakeShown(),
                 QStringList{"Click on vertex for moving it. Click on E1,E2,... for Units links"});
        // Closing leaves Graph mode behind.
        f.graph.MinimalTree1()->trigger();
        // The tree view was chosen just before, so the mode check below can only pass if closing
        // resets it.
        QTest::keyClick(&f.graph, Qt::Key_Escape);
        QVERIFY(!f.graph.isVisible());
        QCOMPARE(f.graph.DisplayMode(), int{ConversionGraphWindow::kGraphMode});
    }

    void choosingAmongSeveralPaths() {
        GraphFixture f;
        QVERIFY(f.Start());
        f.Open(QString::fromUtf8(kGrid));
        f.ShowGraphOf(QStringLiteral("Grid"));
        // The opened file replaces the previous table, so its only section is category 1.
        QCOMPARE(f.graph.windowTitle(), QStringLiteral("Category = 1. Grid"));
        f.ChooseEnds(f.graph.ShortestPath1(), QStringLiteral("g11"), QStringLiteral("g23"));
        // Going from g11 to g23 takes two steps right and one step down in any order, which gives
        // 3 paths of equal length.
        QCOMPARE(f.graph.Paths().rows.size(), std::size_t{3});
        QCOMPARE(f.graph.Path1()->text(), QStringLiteral("Path 1 : 3"));

        PathNumberDialog* number = f.graph.NumberDialog();
        f.graph.Path1()->trigger();
        QVERIFY(number->isVisible());
        QCOMPARE(number->windowTitle(), QStringLiteral("Insert path numer"));
        // The dialog does not block, so the test goes on while it is open. During that time the
        // graph window reports itself busy.
        QVERIFY(f.graph.Busy());
        struct Wrong {
            const char* typed;
            const char* message;
        };
        // The range is 1 to 3 here, so 4 and 0 are the nearest values outside it on either side,
        // while abc fails already as a number.
        for (const auto& w : {Wrong{"abc", "'abc' is not a valid integer value"},
                              Wrong{"4", "THE NUMBER MUST BE BETWEEN 1 AND 3"},
                              Wrong{"0", "THE NUMBER MUST BE BETWEEN 1 AND 3"}}) {
            // Typed keys are added to whatever the box holds, and a refused entry leaves the
            // dialog open, so the old text has to go first.
            number->NumberBox()->clear();
            QTest::keyClicks(number->NumberBox(), QString::fromUtf8(w.typed));
            QTest::mouseClick(number->OkButton(), Qt::LeftButton);
            QCOMPARE(f.calc.messages.TakeShown(), QStringList{QString::fromUtf8(w.message)});
            QVERIFY(number->isVisible());
        }
        number->NumberBox()->clear();
        QTest::keyClicks(number->NumberBox(), QStringLiteral("3"));
        QTest::mouseClick(number->OkButton(), Qt::LeftButton);
        QVERIFY(!number->isVisible());
        QVERIFY(!f.graph.Busy());
        QCOMPARE(f.graph.Path1()->text(), QStringLiteral("Path 3 : 3"));
        // Path 3 is row 2, counted from 0. The copy is sorted because a row follows the walk while
        // RedArcs follows the arc order.
        auto third = f.graph.Paths().rows[2];
        std::sort(third.begin(), third.end());
        QCOMPARE(RedArcs(f.graph.Graph()), third);

        // Cancel keeps path 3.
        f.graph.Path1()->trigger();
        QTest::mouseClick(number->CancelButton(), Qt::LeftButton);
        QVERIFY(!number->isVisible() && !f.graph.Busy());
        QCOMPARE(f.graph.Path1()->text(), QStringLiteral("Path 3 : 3"));

        // Closing the window while the dialog is open closes both for good.
        f.graph.Path1()->trigger();
        QVERIFY(number->isVisible());
        f.graph.close();
        QVERIFY(!f.graph.isVisible() && !number->isVisible());
        QVERIFY(!f.graph.Busy());
        // The paths are dropped together with the window, so nothing of the old choice is left for
        // the next time it opens.
        QVERIFY(f.graph.Paths().rows.empty());
    }

    void draggingAndClickingLabels() {
        GraphFixture f;
        QVERIFY(f.Start());
        f.Open(QString::fromUtf8(kGrid));
        f.ShowGraphOf(QStringLiteral("Grid"));
        QWidget* area = f.graph.Area();
        // The presses and drops below use fixed points up to (250, 240), and g23 lies at (300,
        // 200). In a smaller area, drags meant to succeed could count as leaving it.
        QVERIFY(area->width() > 320 && area->height() > 260);
        // This has to refer to the stored units, since the same name is read again after each
        // drag. Units follow the order of first appearance in the file's numbering, so index 0 is
        // g11 and index 4 is g22.
        const auto& units = f.table.Conversions().Table().Category(0).list.Units();

        // E1's label box, around the middle of g11-g12 shifted 10 to its side.
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(150, 110));
        // The arc runs from (100, 100) to (200, 100), so its middle is (150, 100) and the label is
        // hit 10 lower, at (150, 110).
        QCOMPARE(f.graph.StatusText(), QStringLiteral("E1 : g11 ---> g12"));

        // g22, taken 5 pixels off its centre, keeps that distance to the pointer.
        Drag(area, QPoint(205, 195), QPoint(250, 240));
        // The press at (205, 195) is 5 right of and 5 above the centre (200, 200). Released at
        // (250, 240), the vertex must end at (245, 245). The drag has to reach the stored unit,
        // the drawn vertex and the arcs joined to it.
        QCOMPARE(units[4].point.X, 245);
        QCOMPARE(units[4].point.Y, 245);
        QCOMPARE(f.graph.Graph().Vertices()[4].X, 245);
        // Each table row has two arc numbers: E1 is 1, F2 is 4 and E3 is 5, so E4 is 2 * 4 - 1 =
        // 7.
        QCOMPARE(f.graph.Graph().Arc(7).x1, 245);  // E4 leaves g22
        QVERIFY(f.graph.StatusText().isEmpty());
        // Taken by the far end of its text " 5. G22 ", well away from the vertex.
        const int textEnd = 245 - 8 + f.graph.Labels().widths[4] - 3;
        // The text starts 8 left of the vertex, so textEnd lies 3 inside its right edge. Moving
        // the pointer by -45 both ways takes the vertex from 245 back to 200.
        Drag(area, QPoint(textEnd, 245), QPoint(textEnd - 45, 200));
        QCOMPARE(units[4].point.X, 200);
        QCOMPARE(units[4].point.Y, 200);

        // Ending outside the area changes nothing.
        Drag(area, QPoint(100, 100), QPoint(area->width() + 40, 50));
        // The release was 40 beyond the right edge, so both the stored unit and the drawn vertex
        // must keep their old place.
        QCOMPARE(units[0].point.X, 100);
        QCOMPARE(units[0].point.Y, 100);
        QCOMPARE(f.graph.Graph().Vertices()[0].X, 100);

        // "&Refresh" lays the vertices out on rings spaced for their texts,
        // every text inside the area; the stored positions stay.
        f.graph.Refresh1()->trigger();
        const auto& vertices = f.graph.Graph().Vertices();
        const numora::conversion::LabelSizes labels = f.graph.Labels();
        const int widest = *std::max_element(labels.widths.begin(), labels.widths.end());
        QCOMPARE(vertices[1].Y, vertices[0].Y);
        // Neighbours need room for the widest text plus 10, but at least 50. A widest text of 60
        // asks for a distance of 70, and one of 30 still asks for 50.
        QVERIFY(vertices[1].X - vertices[0].X >= std::max(50, widest + 10));
        std::vector<numora::conversion::GraphPoint> points;
        for (const auto& v : vertices) points.push_back({v.X, v.Y});
        // One box around all the texts is enough: if it fits in the area, so does each text within
        // it.
        const numora::conversion::GraphRect box = numora::conversion::LabelBounds(points, labels);
        QVERIFY(box.left >= 0 && box.top >= 0 && box.Right() <= area->width() && box.Bottom() <= area->height());
        QCOMPARE(units[0].point.X, 100);
    }

    void savedImageIsASixteenColourBitmap() {
        GraphFixture f;
        QVERIFY(f.Start());
        f.Open(QString::fromUtf8(kGrid));
        f.ShowGraphOf(QStringLiteral("Grid"));
        f.ChooseEnds(f.graph.ShortestPath1(), QStringLiteral("g11"), QStringLiteral("g23"));
        const QString path = f.folder.File(QStringLiteral("grid.bmp"));
        f.calc.messages.saveAnswers << path;
        f.graph.SaveImage1()->trigger();
        QCOMPARE(f.calc.messages.saveRequests.size(), 1);
        QCOMPARE(f.calc.messages.saveRequests[0].defaultExtension, QStringLiteral("bmp"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A bitmap with 16 colours starts with a 14-byte file header, a 40-byte info header and 16
        // colour entries of 4 bytes, so pixel data can only come after 54 + 64 bytes.
        QVERIFY(bytes.size() > 54 + 64);
        // Bitmap numbers are stored with the low byte first: bytes 0x36 and 0x01 read as 0x136, or
        // 310. Without the cast to uchar, a byte from 0x80 up could turn negative and spoil the
        // upper bits.
        const auto u16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
        const auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(u16(28), 4);  // bits per pixel
        // The info header keeps the width at offset 18 and the height at 22, each in four bytes.
        // The image must match the drawing area exactly.
        QCOMPARE(u32(18), f.graph.Area()->width());
        QCOMPARE(u32(22), f.graph.Area()->height());
        const QVector<QRgb> palette = numora::conversion::SixteenColourPalette();
        for (int i = 0; i < 16; ++i) {
            // The colour table follows the info header, whose own size is stored at offset 14.
            // With a size of 40, entry 0 is at 54 and entry 2 at 62.
            const int at = 14 + u32(14) + 4 * i;  // blue, green, red, 0
            QCOMPARE(qRgb(uchar(bytes[at + 2]), uchar(bytes[at + 1]), uchar(bytes[at])), palette[i]);
        }

        // Black ground turned white, green arcs black, the red path red.
        const QImage image(path);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        bool black = false;
        bool red = false;
        bool green = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The alpha bits are set because qRgb gives opaque colours, and a pixel with other
                // alpha bits would never compare equal.
                const QRgb c = image.pixel(x, y) | 0xFF000000u;
                black = black || c == qRgb(0, 0, 0);
                red = red || c == qRgb(255, 0, 0);
                green = green || c == qRgb(0, 128, 0);
            }
        }
        // Every pixel has been looked at, so this proves that black and red occur and that no
        // pixel kept the green of the arcs on screen.
        QVERIFY(black && red && !green);
    }

    void categoriesTooLargeOrNone() {
        GraphFixture f;
        QVERIFY(f.Start());
        QString text = QStringLiteral("[Big]\n");
        // Each row links one unit to the next, from u001 : u002 to u151 : u152. The 151 rows thus
        // name 152 units, just over the limit of 150.
        for (int k = 1; k <= 151; ++k)
            text += QStringLiteral("%1=u%2 : u%3 : x : x\n").arg(k).arg(k, 3, 10, QLatin1Char('0')).arg(k + 1, 3, 10,
                                                                                                    QLatin1Char('0'));
        f.Open(text);
        f.ShowGraphOf(QStringLiteral("Big"));
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"VERTEX COUNT MUST BE <= 150"});
        QVERIFY(!f.graph.isVisible());

        // A negative category is refused through the return value, yet the window is still reset:
        // its title says NIL and it holds no vertices, not even those of the refused category.
        QVERIFY(!f.graph.ShowCategory(-1));
        QCOMPARE(f.graph.windowTitle(), QStringLiteral("Category = NIL"));
        QVERIFY(f.graph.Graph().Vertices().empty());
    }
};

QTEST_MAIN(ConversionGraphWindowTest)
#include "conversion_graph_window_test.moc"
