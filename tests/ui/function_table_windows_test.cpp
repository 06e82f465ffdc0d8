// The function table and chart windows driven through their menus, seen
// from the calculator: the grid the user reads, the files they write, the
// chart's lines, gaps and legend.

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <functional>

#include "tools/function_table.h"
#include "tools/ui/chart_editor_dialog.h"
#include "tools/ui/chart_window.h"
#include "tools/ui/function_table_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/workspace_bridge.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// The menu bar as captions: "&File: &Save As..", one entry per menu.
QStringList MenuCaptions(QMainWindow& window) {
    QStringList menus;
    // Every entry of the menu bar must own a menu, as its actions are read without a check. The
    // texts keep their ampersands, so a changed shortcut letter also fails a comparison.
    for (QAction* menuAction : window.menuBar()->actions()) {
        QStringList items;
        for (QAction* item : menuAction->menu()->actions()) items << item->text();
        menus << menuAction->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    return menus;
}

// One application with its calculator, table and chart windows. The members are initialised in the
// order written, so folder stands before calc and the window references come last. Tests call
// Start, then Tabulate, and read the grid through Header and Cell and the chart through
// LegendEntries.
struct TableFixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    FunctionTableWindow& table = calc.windows->FunctionTable();
    ChartWindow& chart = calc.windows->Chart();

    // QVERIFY needs a test function to return from, so the result is passed on for the test to
    // check.
    bool Start() { return calc.Start(); }

    // The definitions pane typed over, the range set, then Functions > Table.
    void Tabulate(const QString& definitions, double from, double to, double step) {
        main.DefinitionsPane()->setPlainText(definitions);
        // Variables 1, 2 and 3 of the session are the start, the end and the step of the range.
        // They and the definitions must be in place before the Table action, which builds the
        // table from them.
        main.Workspace().Run([&](numora::workspace::WorkspaceSession& s) {
            s.SetControlVariable(1, from);
            s.SetControlVariable(2, to);
            s.SetControlVariable(3, step);
        });
        main.ToolAction(ToolItem::Table)->trigger();
    }

    QString Header(int column) const {
        return table.Grid()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // Data row `row` (1 to n) as the grid shows it.
    QString Cell(int column, int row) const {
        const QAbstractItemModel* model = table.Grid()->model();
        // Rows are counted from 1 here and from 0 in the model. The "#" column also counts from 0,
        // so Cell(0, 5) reads "4".
        return model->data(model->index(row - 1, column)).toString();
    }

    // Legend entries the user sees.
    QStringList LegendEntries() const {
        // The legend lays its entries out once events run, as on screen.
        QCoreApplication::processEvents();
        QStringList entries;
        for (QLegendMarker* marker : chart.Chart()->legend()->markers()) {
            // A function with gaps is drawn as several series, and each series has a marker of its
            // own. The markers of the further runs are hidden, so counting every marker would give
            // too many functions.
            if (marker->isVisible()) entries << marker->label();
        }
        return entries;
    }
};

}  // namespace

// Each slot builds its own TableFixture, so options switched in one test, such as the Null
// display, do not reach the next.
class FunctionTableWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void tableFromTheFunctionsMenu() {
        TableFixture f;
        QVERIFY(f.Start());
        // The range -1 to 1 in steps of 0.5 gives five rows, with x = 0 in the third, where 1/x
        // has no value.
        f.Tabulate(QStringLiteral("f(x)~sin(x),g(y)~y^2,h(x)~1/x"), -1, 1, 0.5);
        QVERIFY(f.table.isVisible());
        QCOMPARE(f.table.objectName(), QStringLiteral("TForm8"));
        QCOMPARE(f.table.windowTitle(), QStringLiteral("Functions table"));
        QCOMPARE(f.calc.messages.TakeShown(), QStringList());

        QTableView* grid = f.table.Grid();
        // Four columns for three functions: the row number, x, f and h. g is written in y and gets
        // no column.
        QCOMPARE(grid->model()->columnCount(), 4);
        QCOMPARE((QStringList{f.Header(0), f.Header(1), f.Header(2), f.Header(3)}),
                 (QStringList{"#", "x", "f(x)", "h(x)"}));
        QCOMPARE(grid->model()->rowCount(), 5);
        QCOMPARE(f.Cell(0, 5), QStringLiteral("4"));
        QCOMPARE(f.Cell(1, 2), QStringLiteral("-0.5"));
        // Row 4 is x = 0.5, and sin(0.5) is shown with 15 digits.
        QCOMPARE(f.Cell(2, 4), QStringLiteral("0.479425538604203"));
        QCOMPARE(f.Cell(3, 3), QStringLiteral("Null"));
        // colwidth (150) for the abscissa and each function column.
        QCOMPARE(grid->columnWidth(1), 150);
        QCOMPARE(grid->columnWidth(3), 150);
        // The calculator's memory panel was measured.
        QVERIFY(f.main.StatusPanel(2)->text().startsWith(QStringLiteral("Total allocated memory: ")));

        QCOMPARE(MenuCaptions(f.table),
                 (QStringList{"&File: &Save As..", "&Option: &Null -> #NUM!",
                              "&Window: &Main, &Constants, &Excel OLE, C&hart"}));

        // Escape closes the table window as it does the chart window.
        QTest::keyClick(&f.table, Qt::Key_Escape);
        QVERIFY(!f.table.isVisible());
    }

    void nullAsNumSwitchesCellsBothWays() {
        TableFixture f;
        QVERIFY(f.Start());
        // Two rows: x = 0, where 1/x fails, and x = 1, where it gives 1.
        f.Tabulate(QStringLiteral("h(x)~1/x"), 0, 1, 1);
        QCOMPARE(f.Cell(2, 1), QStringLiteral("Null"));
        // The option changes how the table already shown displays its failed cells. No new table
        // is calculated, and cells with a number stay as they are.
        f.table.NAN1()->trigger();
        QCOMPARE(f.Cell(2, 1), QStringLiteral("#NUM!"));
        QCOMPARE(f.Cell(2, 2), QStringLiteral("1"));
        // The option holds for the next table too.
        f.main.ToolAction(ToolItem::Table)->trigger();
        QCOMPARE(f.Cell(2, 1), QStringLiteral("#NUM!"));
        f.table.NAN1()->trigger();
        QCOMPARE(f.Cell(2, 1), QStringLiteral("Null"));
    }

    void emptyRangeShowsOneBlankRowNotTheOldTable() {
        TableFixture f;
        QVERIFY(f.Start());
        // A filled table comes first, so that values left over from it would be seen after the
        // empty range.
        f.Tabulate(QStringLiteral("f(x)~x"), 0, 2, 1);
        QCOMPARE(f.Cell(2, 1), QStringLiteral("0"));
        // The start lies past the end, so no x is in the range. That is not an error: the grid has
        // one blank row and no message appears.
        f.Tabulate(QStringLiteral("f(x)~x"), 3, 2, 1);
        QCOMPARE(f.table.Grid()->model()->rowCount(), 1);
        QCOMPARE((QStringList{f.Cell(0, 1), f.Cell(1, 1), f.Cell(2, 1)}), (QStringList{"", "", ""}));
        QCOMPARE(f.calc.messages.TakeShown(), QStringList());
    }

    void refusedTablesSayWhyAndShowNothing() {
        TableFixture f;
        QVERIFY(f.Start());
        // The missing parenthesis makes the definition fail, so the user is sent back to the
        // definitions and the table window stays closed.
        f.Tabulate(QStringLiteral("f(x)~sin(x"), 0, 1, 1);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"Please correct user definitions"});
        QVERIFY(!f.table.isVisible());

        // 0 to 10000000 in steps of 1 would be 10000001 rows, over the limit of 1000000. The
        // request is refused with a message, and again no window opens.
        f.Tabulate(QStringLiteral("f(x)~x"), 0, 1e7, 1);
        const QStringList shown = f.calc.messages.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.front().contains(QStringLiteral("would need more than 1000000 rows")));
        QVERIFY(!f.table.isVisible());
    }

    void saveAsWritesTheDataFile() {
        TableFixture f;
        QVERIFY(f.Start());
        f.Tabulate(QStringLiteral("f(x)~x*2,c(x)~complex(x,1)"), 0, 1, 1);
        const QString file = f.folder.File(QStringLiteral("table.dat"));
        f.calc.messages.saveAnswers << file;
        f.table.SaveAs1()->trigger();
        QCOMPARE(f.calc.messages.saveRequests.size(), 1);
        QCOMPARE(f.calc.messages.saveRequests.front().filter,
                 QStringLiteral("Data files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*.)|*."));
        QCOMPARE(f.calc.messages.saveRequests.front().defaultExtension, QStringLiteral("dat"));
        // A complex value is written with a comma inside, so that cell is quoted to stay one
        // field. Lines end with a carriage return and a line feed, the header line too.
        QCOMPARE(ReadFile(file), QStringLiteral("#,x,f(x),c(x)\r\n0,0,0,\"Complex(0, 1)\"\r\n1,1,2,\"Complex(1, 1)\"\r\n"));

        // The folder "no" does not exist, so the file cannot be created, and the message has to
        // name the path that failed.
        const QString missing = f.folder.File(QStringLiteral("no/table.dat"));
        f.calc.messages.saveAnswers << missing;
        f.table.SaveAs1()->trigger();
        const QStringList shown = f.calc.messages.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().contains(missing), qPrintable(shown.front()));
    }

    void excelExportWritesANewWorkbookAndOpensIt() {
        TableFixture f;
        QVERIFY(f.Start());
        f.Tabulate(QStringLiteral("f(x)~x"), 0, 1, 0.5);
        QStringList opened;
        std::function<void()> pendingFailure;
        f.table.SetFileOpener([&](const QString& file, std::function<void()> failed) {
            opened << file;
            pendingFailure = std::move(failed);
        });
        f.table.ExcelOLE2()->trigger();
        // value(0) gives an empty string when nothing was opened, where opened[0] would read past
        // the end of the list.
        QCOMPARE(f.table.StatusText(), opened.value(0));
        f.table.ExcelOLE2()->trigger();
        QCOMPARE(opened.size(), 2);
        // Each export gets its own file name, so a workbook that is still open elsewhere is not
        // overwritten.
        QVERIFY(opened[0] != opened[1]);
        QVERIFY(opened[0].endsWith(QStringLiteral(".xlsx")));
        // An .xlsx file is a zip archive, and those begin with the letters PK.
        QCOMPARE(ReadFile(opened[0]).left(2), QStringLiteral("PK"));
        // The path every time, in the status bar.
        QCOMPARE(f.table.StatusText(), opened[1]);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList());

        // The desktop says later that nothing took the workbook: a box naming it.
        pendingFailure();
        QCOMPARE(f.calc.messages.TakeShown(),
                 QStringList{"No application is set up to open spreadsheets; the workbook was saved as " + opened[1]});
        for (const QString& file : opened) QFile::remove(file);
    }

    void excelExportWithoutADesktopOpenerSaysSo() {
        // No xdg-open on the path: the real opener cannot start it.
        TableFixture f;
        QVERIFY(f.Start());
        f.Tabulate(QStringLiteral("f(x)~x"), 0, 1, 0.5);
        const QByteArray path = qgetenv("PATH");
        // The search path is reduced to the data folder, which holds no programs, so the start of
        // the opener fails on a machine with a desktop too.
        qputenv("PATH", f.folder.Path().toUtf8());
        f.table.ExcelOLE2()->trigger();
        const QString workbook = f.table.StatusText();
        QVERIFY(workbook.endsWith(QStringLiteral(".xlsx")));
        QStringList shown;
        // The failure arrives through the event loop, so the check is repeated until a message is
        // there. TakeShown empties the list at each try, and adding to shown keeps what it
        // returned for the comparison below.
        QTRY_VERIFY(!(shown += f.calc.messages.TakeShown()).isEmpty());
        QCOMPARE(shown, QStringList{"No application is set up to open spreadsheets; the workbook was saved as " + workbook});
        // The environment belongs to the whole process, so the path is put back for the tests that
        // run after this one.
        qputenv("PATH", path);
        QFile::remove(workbook);
    }

    void chartDrawsOneLegendEntryPerFunctionWithGaps() {
        TableFixture f;
        QVERIFY(f.Start());
        f.Tabulate(QStringLiteral("f(x)~sin(x),h(x)~1/x"), -1, 1, 0.5);
        f.table.Chart1()->trigger();
        QVERIFY(f.chart.isVisible());
        QCOMPARE(f.chart.objectName(), QStringLiteral("TfrmTeeChart"));
        QCOMPARE(f.chart.windowTitle(), QStringLiteral("Chart"));
        QCOMPARE(MenuCaptions(f.chart), (QStringList{"&File: Save &image...", "&View: &Refresh",
                                                     "&Options: &Chart Editor", "&Window: &Main, &Table"}));

        // The outer list has one entry per function, in table order. The inner one has a line
        // series for each unbroken run of points.
        const auto& functions = f.chart.FunctionSeries();
        QCOMPARE(functions.size(), std::size_t{2});
        QCOMPARE(functions[0].size(), std::size_t{1});
        // sin(x) has a value in all five rows, so it is a single run.
        QCOMPARE(functions[0][0]->count(), 5);
        // h is Null at 0: two runs, -1..-0.5 and 0.5..1, in one colour.
        QCOMPARE(functions[1].size(), std::size_t{2});
        QCOMPARE(functions[1][0]->points(), (QList<QPointF>{{-1, -1}, {-0.5, -2}}));
        QCOMPARE(functions[1][1]->points(), (QList<QPointF>{{0.5, 2}, {1, 1}}));
        QCOMPARE(functions[1][1]->color(), functions[1][0]->color());
        QVERIFY(functions[1][0]->color() != functions[0][0]->color());
        // There are three series by now, but h keeps one legend entry for its two runs.
        QCOMPARE(f.LegendEntries(), (QStringList{"f(x)", "h(x)"}));

        // A new table is drawn after View > Refresh.
        f.Tabulate(QStringLiteral("k(x)~x*x"), 0, 2, 1);
        // The chart still shows the old functions after the new table is made; it reads the table
        // again at this action.
        f.chart.Refresh1()->trigger();
        QCOMPARE(f.LegendEntries(), QStringList{"k(x)"});
        QCOMPARE(f.chart.FunctionSeries()[0][0]->points(), (QList<QPointF>{{0, 0}, {1, 1}, {2, 4}}));

        f.chart.Table1()->trigger();
        QVERIFY(f.table.isVisible());
        QTest::keyClick(&f.chart, Qt::Key_Escape);
        QVERIFY(!f.chart.isVisible());
    }

    void legendMarkerHidesAndShowsItsFunction() {
        TableFixture f;
        QVERIFY(f.Start());
        f.Tabulate(QStringLiteral("f(x)~sin(x),h(x)~1/x"), -1, 1, 0.5);
        f.table.Chart1()->trigger();
        const auto& h = f.chart.FunctionSeries()[1];
        // The marker of the first run stands for the whole function, so clicking it has to switch
        // the second run as well.
        QLegendMarker* marker = f.chart.Chart()->legend()->markers(h[0]).front();

        // The signal is sent directly, which spares the test from finding the marker's place in
        // the picture.
        emit marker->clicked();
        QVERIFY(!h[0]->isVisible());
        QVERIFY(!h[1]->isVisible());
        // Qt Charts hides the marker of a hidden series by default. Here it must remain, or there
        // would be nothing left to click to bring the function back.
        QCOMPARE(f.LegendEntries(), (QStringList{"f(x)", "h(x)"}));  // still there to show it again

        emit marker->clicked();
        QVERIFY(h[0]->isVisible());
        QVERIFY(h[1]->isVisible());
        QCOMPARE(f.LegendEntries(), (QStringList{"f(x)", "h(x)"}));
    }

    void functionWithoutAPointKeepsItsLegendEntry() {
        TableFixture f;
        QVERIFY(f.Start());
        f.Tabulate(QStringLiteral("h(x)~1/x,k(x)~x"), 0, 0, 1);  // one row: h fails at 0
        f.table.Chart1()->trigger();
        QCOMPARE(f.LegendEntries(), (QStringList{"h(x)", "k(x)"}));
        // h has no point to draw and still gets one empty series, because a legend entry needs a
        // series to belong to.
        QCOMPARE(f.chart.FunctionSeries()[0][0]->count(), 0);
        QVERIFY(f.chart.FunctionSeries()[1][0]->pointsVisible());  // a lone point is drawn as a marker
    }

    void chartEditorStylesTheChart() {
        TableFixture f;
        QVERIFY(f.Start());
        f.Tabulate(QStringLiteral("f(x)~x"), 0, 1, 0.5);
        f.table.Chart1()->trigger();
        f.chart.ChartEditor1()->trigger();
        ChartEditorDialog& editor = f.chart.Editor();
        QVERIFY(editor.isVisible());
        editor.TitleEdit()->setText(QStringLiteral("Straight"));
        editor.XAxisEdit()->setText(QStringLiteral("x"));
        editor.LineWidthBox()->setValue(4);
        editor.PointsBox()->setChecked(true);
        editor.ThemeBox()->setCurrentIndex(1);
        // The settings are checked after OK, which applies them and closes the editor.
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
        QVERIFY(!editor.isVisible());

        QCOMPARE(f.chart.Chart()->title(), QStringLiteral("Straight"));
        // Entry 1 of the theme box, chosen above, is the dark theme.
        QCOMPARE(f.chart.Chart()->theme(), QChart::ChartThemeDark);
        QLineSeries* series = f.chart.FunctionSeries()[0][0];
        // The line has three points, at 0, 0.5 and 1, so the markers come from the check box and
        // not from the rule for a lone point.
        QVERIFY(series->pointsVisible());
        // Setting a theme on a QChart overwrites the pens of its series, so the width has to be
        // applied after the theme to be still 4 here.
        QCOMPARE(series->pen().width(), 4);
        QCOMPARE(f.chart.Chart()->axes(Qt::Horizontal).front()->titleText(), QStringLiteral("x"));
    }

    void saveImageWritesReadablePngAndSvg() {
        TableFixture f;
        QVERIFY(f.Start());
        f.Tabulate(QStringLiteral("f(x)~sin(x)"), -3, 3, 0.1);
        f.table.Chart1()->trigger();

        const QString png = f.folder.File(QStringLiteral("chart.png"));
        // The ending of the chosen name decides the format: .png here and .svg below go through
        // the same menu item.
        f.calc.messages.saveAnswers << png;
        f.chart.SaveImage1()->trigger();
        QCOMPARE(f.calc.messages.saveRequests.back().defaultExtension, QStringLiteral("png"));
        const QImage image(png);
        // QImage stays null when a file is absent or cannot be decoded, so this shows that a
        // readable picture was written.
        QVERIFY(!image.isNull());
        // The picture is measured in device pixels: at a ratio of 2, a view of 400 by 300 gives an
        // image of 800 by 600.
        QCOMPARE(image.size(), f.chart.View()->size() * f.chart.View()->devicePixelRatio());

        const QString svg = f.folder.File(QStringLiteral("chart.svg"));
        f.calc.messages.saveAnswers << svg;
        f.chart.SaveImage1()->trigger();
        const QString text = ReadFile(svg);
        // SVG is a text format, so the file can be searched for its root element and for the
        // captions drawn in it.
        QVERIFY(text.contains(QStringLiteral("<svg")));
        QVERIFY(text.contains(QStringLiteral("f(x)")));  // the legend is part of the picture
        QCOMPARE(f.calc.messages.TakeShown(), QStringList());
    }
};

QTEST_MAIN(FunctionTableWindowsTest)
#include "function_table_windows_test.moc"
