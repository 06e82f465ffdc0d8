// The interpolation table and its rows dialogs driven through their own
// controls, with Lagrange and CubicSpline read back in the calculator.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include "interpolation/interpolation_table.h"
#include "interpolation/ui/delete_rows_dialog.h"
#include "interpolation/ui/interpolation_window.h"
#include "interpolation/ui/rows_count_dialog.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// Rows count from 1 here, as the grid's # column shows them, while the model counts from 0:
// Cell(grid, 2, 1) reads model row 1. Columns pass through unchanged: 0 is the row number, 1 is x,
// 2 is f(x). A cell without data reads as an empty string.
QString Cell(QTableView* grid, int row, int column) {
    return grid->model()->index(row - 1, column).data().toString();
}

// Column `column` of data rows 1..n.
QStringList Column(QTableView* grid, int column) {
    QStringList texts;
    // The list has one entry per model row, so comparing it with an expected list also checks how
    // many rows the grid has.
    for (int r = 1; r <= grid->model()->rowCount(); ++r) texts << Cell(grid, r, column);
    return texts;
}

// Types `text` into a cell as the user does: the cell's editor, then Enter.
void Type(QTableView* grid, int row, int column, const QString& text) {
    // The row must already exist in the model, which is why TypeRows sets the count before it
    // types.
    const QModelIndex cell = grid->model()->index(row - 1, column);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The editor over this cell (editors of earlier cells may linger hidden).
    QLineEdit* editor = nullptr;
    // An editor is a child of the viewport, so its geometry and visualRect() share the same
    // coordinates. Testing the editor's centre instead of its whole rectangle tolerates an editor
    // slightly larger than its cell.
    for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>()) {
        if (open->isVisible() && grid->visualRect(cell).contains(open->geometry().center())) {
            editor = open;
        }
    }
    QVERIFY2(editor != nullptr, "no cell editor");
    QVERIFY2(editor != nullptr, "no cell editor");
    // The old text is deleted with a key of its own because keyClicks() sends nothing for an empty
    // `text`. Without the Delete, Type(grid, 2, 2, QString()) would leave the cell as it was
    // instead of emptying it.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits the cell through a queued call.
    QCoreApplication::processEvents();
}

// The member order matters: the calculator is built on the folder, and the references below bind
// to windows taken from the calculator. The windows therefore have to exist before Start() runs.
struct InterpolationFixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    InterpolationWindow& window = calc.windows->Interpolation();
    RowsCountDialog& rowsCount = calc.windows->RowsCount();
    DeleteRowsDialog& deleteRows = calc.windows->DeleteRows();

    // Opens the table through the calculator's own menu action, then waits until it is the active
    // window, since the tests send it keys. Tests wrap the call in QVERIFY, so a window that does
    // not come up ends the test there.
    bool Start() {
        if (!calc.Start()) return false;
        main.ToolAction(ToolItem::Interpolation)->trigger();
        return window.isVisible() && QTest::qWaitForWindowActive(&window);
    }

    // Looked up anew on each call, so after a change of tab the same f.Grid() gives the new
    // sheet's grid. A pointer kept across the change would still show the old one.
    QTableView* Grid() { return window.Grid(window.ActiveSheet()); }

    // Edit > Add Rows with `count`.
    void SetRows(const QString& count) {
        // Nothing here checks that the count was taken. After a refused one, such as 0, the dialog
        // stays open, and rowsDialogs() relies on that.
        window.AddRows1()->trigger();
        Fill(rowsCount.CountEdit(), count);
        QTest::mouseClick(rowsCount.OkButton(), Qt::LeftButton);
    }

    // Rows typed into the active sheet, after setting their count.
    void TypeRows(const QList<QPair<QString, QString>>& rows) {
        SetRows(QString::number(rows.size()));
        for (int r = 1; r <= rows.size(); ++r) {
            Type(Grid(), r, 1, rows[r - 1].first);
            Type(Grid(), r, 2, rows[r - 1].second);
        }
    }

    // The calculator's results for the expressions pane `text`.
    QString Results(const QString& text) {
        // The results are read right after the text is set, with no turn of the event loop
        // between, so they must be worked out during setPlainText(). Setting an unchanged text has
        // to recalculate too: typedCellsServeTheFunctions() asks Lagrange(1, 1) twice and expects
        // 6, then an error.
        main.ExpressionsPane()->setPlainText(text);
        return main.ResultsPane()->toPlainText();
    }
};

}  // namespace

// Each test builds its own fixture, so sheets and queued answers do not pass from one to the next
// and the slots can run in any order.
class InterpolationWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void opensFromTheFunctionsMenu() {
        InterpolationFixture f;
        QVERIFY(f.Start());
        QCOMPARE(f.window.objectName(), QStringLiteral("TForm26"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Interpolation table"));
        QCOMPARE(f.window.Tabs()->count(), 1);
        QCOMPARE(f.window.Tabs()->tabText(0), QStringLiteral("Sheet&1"));
        QCOMPARE(f.window.Tabs()->tabPosition(), QTabWidget::South);
        QTableView* grid = f.Grid();
        QStringList header;
        for (int c = 0; c < 3; ++c) header << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(header, (QStringList{"#", "x", "f(x)"}));
        // A new table is not empty: it starts with one numbered row.
        QCOMPARE(Column(grid, 0), QStringList{"1"});
        QCOMPARE(grid->columnWidth(0), 50);
        // The two value columns share what the 50 pixel number column leaves, less 15 each. A grid
        // 400 wide gives (400 - 50) / 2 - 15 = 160, in whole pixels.
        QCOMPARE(grid->columnWidth(1), (grid->width() - 50) / 2 - 15);
        QVERIFY(!f.window.Save1()->isEnabled());
        QCOMPARE(f.window.Natural1()->isChecked(), true);

        // Escape goes to the grid, not the window, so this also checks that the grid lets the key
        // through to close the table.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!f.window.isVisible());
    }

    // Cells typed into the grid reach Lagrange and CubicSpline; a typed change
    // is seen by the next call.
    void typedCellsServeTheFunctions() {
        InterpolationFixture f;
        QVERIFY(f.Start());
        f.TypeRows({{"0", "0"}, {"1", "1"}, {"2", "0"}, {"3", "1"}});
        QCOMPARE(Column(f.Grid(), 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(Column(f.Grid(), 2), (QStringList{"0", "1", "0", "1"}));
        // Lagrange at x = 1 hits a typed point and returns its 1. The natural spline has second
        // derivatives 0, -4, 4, 0 at the four points, so at 0.5 it gives (1 + 4/6) * 0.5 - 4 *
        // 0.125 / 6 = 0.75.
        QCOMPARE(f.Results("Lagrange(1, 1), CubicSpline(0.5, 1)"), QStringLiteral("1\n0.75"));
        // A cell may hold an expression. Row 2 is the point x = 1, so Lagrange there returns 2*3 =
        // 6.
        Type(f.Grid(), 2, 2, QStringLiteral("2*3"));
        QCOMPARE(f.Results("Lagrange(1, 1)"), QStringLiteral("6"));
        // The grid accepts a text that has no value. The error appears when a function reads the
        // sheet, and it names the sheet and the row.
        Type(f.Grid(), 1, 1, QStringLiteral("abc"));
        QCOMPARE(f.Results("Lagrange(1, 1)"),
                 QStringLiteral("Invalid value for LAGRANGE :  sheet1: interpolation x[1]: undefined variable :  abc : "
                                "NONMATH"));
    }

    void rowsDialogs() {
        InterpolationFixture f;
        QVERIFY(f.Start());
        f.SetRows(QStringLiteral("0"));
        QCOMPARE(f.rowsCount.windowTitle(), QStringLiteral("Rows count"));
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"The count must to be > 0"});
        QVERIFY(f.rowsCount.isVisible());
        Fill(f.rowsCount.CountEdit(), QStringLiteral("abc"));
        QTest::mouseClick(f.rowsCount.OkButton(), Qt::LeftButton);
        // The first message is absent here, so TakeShown() empties the list as it returns it.
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"'abc' is not a valid integer value"});
        // The dialogs open above the table, the table above the calculator.
        QCOMPARE(f.rowsCount.windowHandle()->transientParent(), f.window.windowHandle());
        QCOMPARE(f.window.windowHandle()->transientParent(), f.main.windowHandle());
        QTest::keyClick(f.rowsCount.CountEdit(), Qt::Key_Escape);
        QVERIFY(!f.rowsCount.isVisible());

        f.TypeRows({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}});
        QVERIFY(!f.rowsCount.isVisible());
        // Rows 2 and 3 go; 4 and 5 move up.
        f.window.DeleteRows1()->trigger();
        QCOMPARE(f.deleteRows.windowTitle(), QStringLiteral("Delete rows"));
        QCOMPARE(f.deleteRows.windowHandle()->transientParent(), f.window.windowHandle());
        QCOMPARE(f.deleteRows.FromEdit()->text(), QStringLiteral("1"));
        QCOMPARE(f.deleteRows.CountEdit()->text(), QStringLiteral("1"));
        Fill(f.deleteRows.FromEdit(), QStringLiteral("2"));
        Fill(f.deleteRows.CountEdit(), QStringLiteral("2"));
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        f.calc.messages.confirmAnswers << true;
        QTest::mouseClick(f.deleteRows.OkButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.confirmed, QStringList{"ARE YOU SURE ?"});
        QVERIFY(!f.deleteRows.isVisible());
        // From 2, count 2 removes the rows with x = 2 and 3. The number column is not carried
        // along with the rows: it runs 1 to 3 again.
        QCOMPARE(Column(f.Grid(), 1), (QStringList{"1", "4", "5"}));
        QCOMPARE(Column(f.Grid(), 0), (QStringList{"1", "2", "3"}));

        // Every row from the first: one empty row stays.
        f.window.DeleteRows1()->trigger();
        Fill(f.deleteRows.FromEdit(), QStringLiteral("1"));
        Fill(f.deleteRows.CountEdit(), QStringLiteral("3"));
        f.calc.messages.confirmAnswers << true;
        QTest::mouseClick(f.deleteRows.OkButton(), Qt::LeftButton);
        QCOMPARE(Column(f.Grid(), 1), QStringList{""});
        QCOMPARE(Column(f.Grid(), 2), QStringList{""});
    }

    // Each sheet keeps its file; the caption and File > Save follow the active sheet.
    void sheetsAndFiles() {
        InterpolationFixture f;
        QVERIFY(f.Start());
        f.TypeRows({{"0", "1"}, {"pi / 2", "2"}});
        const QString file = f.folder.File("sheet.dat");
        f.calc.messages.saveAnswers << file;
        f.window.SaveAs1()->trigger();
        QCOMPARE(f.calc.messages.saveRequests.last().filter,
                 QStringLiteral("Interpolation files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*.)|*."));
        QCOMPARE(f.calc.messages.saveRequests.last().defaultExtension, QStringLiteral("dat"));
        // Row 1 is parted by double spaces, but row 2 by commas, as its x text has spaces of its
        // own. Reopening the file below brings "pi / 2" back as one cell.
        QCOMPARE(ReadFile(file), QStringLiteral("1  0  1\r\n2,pi / 2,2\r\n"));
        QCOMPARE(f.window.windowTitle(), file);
        QVERIFY(f.window.Save1()->isEnabled());

        f.window.AddSheet1()->trigger();
        QCOMPARE(f.window.Tabs()->count(), 2);
        QCOMPARE(f.window.Tabs()->tabText(1), QStringLiteral("Sheet&2"));
        QCOMPARE(f.window.ActiveSheet(), 1);
        QVERIFY(!f.window.Save1()->isEnabled());

        f.window.Tabs()->setCurrentIndex(1);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Interpolation table"));
        f.calc.messages.openAnswers << file;
        f.window.Open1()->trigger();
        QCOMPARE(Column(f.Grid(), 1), (QStringList{"0", "pi / 2"}));
        QCOMPARE(f.window.windowTitle(), file);
        // The second argument picks the sheet. Two points make a straight line from (0, 1) to
        // (pi/2, 2), and pi/4 is halfway, hence 1.5.
        QCOMPARE(f.Results("Lagrange(pi/4, 2)"), QStringLiteral("1.5"));

        // A sheet that would not read back is refused, the file kept.
        Type(f.Grid(), 2, 2, QString());
        f.window.Save1()->trigger();
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"Cannot save row 2: the f(x) cell is empty"});
        QCOMPARE(ReadFile(file), QStringLiteral("1  0  1\r\n2,pi / 2,2\r\n"));

        // Deleting the first sheet renumbers the other.
        f.window.Tabs()->setCurrentIndex(0);
        f.calc.messages.confirmAnswers << true;
        f.window.DeleteSheet1()->trigger();
        QCOMPARE(f.window.Tabs()->count(), 1);
        QCOMPARE(f.window.Tabs()->tabText(0), QStringLiteral("Sheet&1"));
        // The empty second cell shows that the sheet left is the former second one, with its
        // unsaved edit intact, now under the first caption.
        QCOMPARE(Column(f.Grid(), 2), (QStringList{"1", ""}));
        f.calc.messages.confirmAnswers << true;
        f.window.DeleteSheet1()->trigger();
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"Cannot delete first sheet"});
    }

    void ordinationAndSplineOption() {
        InterpolationFixture f;
        QVERIFY(f.Start());
        f.TypeRows({{"3", "1"}, {"1", "1"}, {"2", "0"}, {"0", "0"}});
        f.window.Ordination1()->trigger();
        // Sorting by x moves whole rows: 3, 1, 2, 0 with values 1, 1, 0, 0 becomes 0, 1, 2, 3 with
        // 0, 1, 0, 1. Sorting the x column alone would leave the values at 1, 1, 0, 0.
        QCOMPARE(Column(f.Grid(), 1), (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(Column(f.Grid(), 2), (QStringList{"0", "1", "0", "1"}));
        QCOMPARE(Column(f.Grid(), 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(Column(f.Grid(), 2), (QStringList{"0", "1", "0", "1"}));

        f.window.Periodic1()->trigger();
        QVERIFY(f.window.Periodic1()->isChecked());
        // A periodic spline needs equal values at both ends. Here f(0) = 0 and f(3) = 1, so the
        // call reports an error instead of a number.
        QCOMPARE(f.Results("CubicSpline(1, 1)"),
                 QStringLiteral("Invalid value for CUBICSPLINE :  sheet1: bad condition for periodic spline: begin "
                                "point <> end point value : NONMATH"));
        f.window.AddSheet1()->trigger();
        f.window.Tabs()->setCurrentIndex(1);
        // The spline kind belongs to the sheet: a new one starts as Natural, while the first is
        // still Periodic when its tab comes back.
        QVERIFY(f.window.Natural1()->isChecked());
        f.window.Tabs()->setCurrentIndex(0);
        QVERIFY(f.window.Periodic1()->isChecked());
    }
};

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The class is declared in a
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(InterpolationWindowsTest)
#include "interpolation_windows_test.moc"
