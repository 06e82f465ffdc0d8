// The periodic table and the element window driven through their own
// controls: the grid drawn and scaled, elements opened by double click and
// Enter, the file menu, Add to Const and the hand-off to the converter.

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include "constants/ui/constants_window.h"
#include "conversion/ui/unit_converter_window.h"
#include "periodic/element_view.h"
#include "periodic/periodic_messages.h"
#include "periodic/pte_file.h"
#include "periodic/ui/element_window.h"
#include "periodic/ui/periodic_table_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// Member order matters here: the calculator is built from the folder, and the three references are
// then taken from windows the calculator owns. Destruction runs in reverse, so the windows are
// gone before the folder that holds their files.
struct PeriodicFixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    PeriodicTableWindow& table = calc.windows->PeriodicTable();
    ElementWindow& element = calc.windows->Element();

    // Goes through the calculator's own menu action, so the calculator has to be up first. Returns
    // false when either window fails to appear in time; tests wrap it in QVERIFY to stop there.
    bool Start() {
        if (!calc.Start()) return false;
        main.ToolAction(ToolItem::PeriodicTable)->trigger();
        return QTest::qWaitForWindowExposed(&table);
    }

    // Row and column count from 0. The point is in viewport coordinates and is worked out afresh
    // on each call, so it follows the cells after a resize.
    QPoint CellCentre(int row, int column) const {
        return table.Grid()->visualRect(table.Grid()->model()->index(row, column)).center();
    }

    void DoubleClickCell(int row, int column) {
        // The press before the double click picks the cell, as a hand does.
        QTest::mouseClick(table.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, column));
        QTest::mouseDClick(table.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, column));
    }

    // Moves the current cell from code, without a click, then sends the key to the grid itself,
    // whereas mouse events go to its viewport.
    void EnterOnCell(int row, int column) {
        table.Grid()->setCurrentCell(row, column);
        QTest::keyClick(table.Grid(), Qt::Key_Return);
    }

    // Rows count from 1 here, to match the property numbers, while columns count from 0:
    // ElementCell(4, 1) reads grid row 3, column 1. A cell without an item gives an empty string,
    // the same as a blank one.
    QString ElementCell(int row, int column) const {
        const QTableWidgetItem* item = element.Grid()->item(row - 1, column);
        return item != nullptr ? item->text() : QString();
    }
};

// Each line, the last included, ends in CR LF. ReadFile does not translate line ends, so a file
// written with bare LF would not compare equal.
QString DefaultFileText() {
    QString text;
    for (const std::string& line : numora::periodic::DefaultPteLines()) text += QString::fromStdString(line) + "\r\n";
    return text;
}

}  // namespace

// Each slot builds its own fixture, so files, queued answers and window state do not carry over
// from one test to the next.
class PeriodicWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void creationWritesAndReadsTheDefaultFile() {
        PeriodicFixture f;
        QVERIFY(f.Start());
        QCOMPARE(f.table.objectName(), QStringLiteral("TpteForm1"));
        QCOMPARE(f.table.windowTitle(), QStringLiteral("Periodic Table of the Elements"));
        QCOMPARE(f.element.objectName(), QStringLiteral("TpteForm2"));
        QCOMPARE(f.element.windowTitle(), QStringLiteral("Element"));
        // The test writes no file itself, so the text found here must come from opening the
        // windows.
        const QString file = f.folder.File(QStringLiteral("numora.pte"));
        QCOMPARE(ReadFile(file), DefaultFileText());
        QVERIFY(f.table.Loaded());
        QCOMPARE(f.table.StatusText(), file);
        QVERIFY(f.calc.messages.TakeShown().isEmpty());

        QTest::keyClick(f.table.Grid(), Qt::Key_Escape);
        QVERIFY(!f.table.isVisible());
    }

    // For the main rows the grid row is the period and the column is the group less one:
    // technetium at row 5, column 6 shows Group 7, Period 5. Cerium at row 8 lies below them, in a
    // series row.
    void elementsOpenByDoubleClickAndEnter() {
        PeriodicFixture f;
        QVERIFY(f.Start());
        f.DoubleClickCell(8, 3);
        QVERIFY(f.element.isVisible());
        QCOMPARE(f.table.SelectedRow(), 8);
        QCOMPARE(f.table.SelectedColumn(), 3);
        // Cerium sits in the series row: no group, no period.
        QCOMPARE(f.element.LabelTexts(),
                 (QStringList{"58", "Ce", "Cerium", "Solid", "+3", "+4", "Lanthanoid"}));
        QVERIFY(f.element.SymbolLabel()->font().pointSize() > f.element.font().pointSize());
        QCOMPARE(f.element.Grid()->rowCount(), 4);
        QCOMPARE(f.ElementCell(1, 0), QStringLiteral("Atomic Weight"));
        QCOMPARE(f.ElementCell(1, 1), QStringLiteral("140.115"));
        QCOMPARE(f.ElementCell(1, 2), QStringLiteral("amu"));
        QCOMPARE(f.ElementCell(4, 1), QStringLiteral("6780"));
        QCOMPARE(f.ElementCell(4, 2), QStringLiteral("kg/cu.m"));

        f.EnterOnCell(5, 6);  // technetium
        QCOMPARE(f.element.LabelTexts(),
                 (QStringList{"43", "Tc", "Technetium", "Group: 7", "Period: 5", "Solid", "Radioactive", "Synthetic",
                              "+4", "+7", "Transition Metal"}));
        f.DoubleClickCell(2, 1);  // beryllium
        QVERIFY(f.element.LabelTexts().contains(QStringLiteral("Toxic")));
        // Technetium, shown just before, had this label, so its absence proves that labels of the
        // previous element are cleared and not merely added to.
        QVERIFY(!f.element.LabelTexts().contains(QStringLiteral("Radioactive")));

        // An empty cell closes the element window.
        f.DoubleClickCell(1, 5);
        QVERIFY(!f.element.isVisible());
        // The menu action brings the window back without a cell being picked, which also sets up
        // the Escape check that follows.
        f.table.Element1()->trigger();
        QVERIFY(f.element.isVisible());
        QTest::keyClick(f.element.Grid(), Qt::Key_Escape);
        QVERIFY(!f.element.isVisible());

        // Element window column widths: a = round(width / 12) - 3; 5a, 4a, 3a.
        f.DoubleClickCell(1, 0);
        // With a viewport 300 wide, 300 / 12 = 25 and a = 22, so the columns are 110, 88 and 66.
        // The viewport is measured rather than the grid, since frame and scroll bar take no part
        // in the sum.
        const int a = qRound(f.element.Grid()->viewport()->width() / 12.0) - 3;
        QCOMPARE(f.element.Grid()->columnWidth(0), 5 * a);
        QCOMPARE(f.element.Grid()->columnWidth(1), 4 * a);
        QCOMPARE(f.element.Grid()->columnWidth(2), 3 * a);
    }

    // numora-calc --element prints the same lines the window shows.
    void windowShowsWhatTheReportPrints() {
        PeriodicFixture f;
        QVERIFY(f.Start());
        // The cells differ in kind: hydrogen, cerium from the series row, technetium with its
        // extra labels, and one from row 7.
        for (const auto& [row, column] : {std::pair{1, 0}, std::pair{8, 3}, std::pair{5, 6}, std::pair{7, 8}}) {
            f.DoubleClickCell(row, column);
            QStringList shown = f.element.LabelTexts();
            for (int r = 1; r <= f.element.Grid()->rowCount(); ++r) {
                // Labels come first, then one tab-separated line for each property row in the
                // order name, value, unit. The report has to keep that same order, as the lists
                // are compared entry by entry.
                shown << f.ElementCell(r, 0) + "\t" + f.ElementCell(r, 1) + "\t" + f.ElementCell(r, 2);
            }
            const auto& cell = f.table.Table().Cell(row, column);
            QStringList printed;
            for (const std::string& line : numora::periodic::ElementReport(f.table.Table(), cell)) {
                printed << QString::fromStdString(line);
            }
            printed.removeLast();  // the Add to Const line is the command's own
            QCOMPARE(shown, printed);
        }
    }

    void enlargingTheWindowEnlargesCellsAndFont() {
        PeriodicFixture f;
        QVERIFY(f.Start());
        f.table.resize(400, 300);
        // Lets the pending resize and layout events run before any size is read; otherwise the old
        // cell size could still be seen.
        QApplication::processEvents();
        const int small = f.table.CellSize();
        const int smallFont = f.table.Grid()->font().pointSize();
        // The width is read back from the window, which may not take the exact size asked for. At
        // 400 wide, (400 - 40) / 18 gives cells of 20 and a font of 20 / 2.5 = 8 points.
        QCOMPARE(small, (f.table.width() - 40) / 18);
        QCOMPARE(smallFont, static_cast<int>(small / 2.5));

        f.table.resize(1000, 700);
        QApplication::processEvents();
        const int large = f.table.CellSize();
        // Both divisions drop the fraction. At 1000 wide, 960 / 18 gives 53 and the font is 53 /
        // 2.5 = 21 points. The grid stays 960 wide though its 18 columns cover only 954.
        QCOMPARE(large, (f.table.width() - 40) / 18);
        QVERIFY(large > small);
        QCOMPARE(f.table.Grid()->font().pointSize(), static_cast<int>(large / 2.5));
        QVERIFY(f.table.Grid()->font().pointSize() > smallFont);
        QCOMPARE(f.table.Grid()->width(), f.table.width() - 40);
        QCOMPARE(f.table.Grid()->height(), 10 * large);
        // Row 9 and column 17 are the last of the 10 rows and 18 columns, so the scaling must have
        // reached the far edges of the grid.
        QCOMPARE(f.table.Grid()->rowHeight(9), large);
        QCOMPARE(f.table.Grid()->columnWidth(17), large);
        // Still the right element under the mouse.
        f.DoubleClickCell(4, 7);
        QCOMPARE(f.element.LabelTexts().value(1), QStringLiteral("Fe"));
    }

    void cellsAreDrawnInTheirCategoryColours() {
        PeriodicFixture f;
        QVERIFY(f.Start());
        // A width of 760 gives cells of (760 - 40) / 18 = 40 pixels, large enough for the fixed
        // offsets below to miss the symbol.
        f.table.resize(760, 480);
        QApplication::processEvents();
        const QImage image = f.table.Grid()->viewport()->grab().toImage();
        // A point inside the cell's outline, away from the centred symbol.
        const auto fill = [&](int row, int column) {
            const QRect cell = f.table.Grid()->visualRect(f.table.Grid()->model()->index(row, column));
            return QColor(image.pixel(cell.topLeft() + QPoint(4, 4)));
        };
        QCOMPARE(fill(1, 0), QColor(255, 255, 163));  // H, nonmetal
        QCOMPARE(fill(6, 2), QColor(0, 102, 0));      // La, lanthanoid
        QCOMPARE(fill(9, 3), QColor(45, 45, 132));    // Th, actinoid
        QCOMPARE(fill(4, 7), QColor(180, 180, 212));  // Fe, transition metal
        QCOMPARE(fill(6, 13), QColor(169, 205, 225)); // Pb, other metal
        // The group label cells and empty cells keep the window's colour.
        const QColor window = f.table.Grid()->viewport()->palette().color(QPalette::Window);
        QCOMPARE(fill(0, 0), window);
        // Outline: black at the inset edge of an element cell.
        const QRect h = f.table.Grid()->visualRect(f.table.Grid()->model()->index(1, 0));
        // Two pixels in from the left and six down lies on the left side of the outline, clear of
        // the corner. The fill is sampled four pixels in, just past this line.
        QCOMPARE(QColor(image.pixel(h.topLeft() + QPoint(2, 6))), QColor(Qt::black));
    }

    void openPteAddsPropertiesAndRefusesBadFiles() {
        PeriodicFixture f;
        QVERIFY(f.Start());
        const QString good = f.folder.File(QStringLiteral("en.pte"));
        WriteFile(good, QStringLiteral("[Properties]\r\n1=Mass\r\n5=Electronegativity\r\n10=Hardness\r\n"
                                       "[Units]\r\n1=amu\r\n5=\r\n[H]\r\n5=2.2\r\n10=1\r\n"));
        // The answer must be queued before the action is triggered, because the scripted dialog
        // takes it at once and an empty queue counts as no file chosen.
        f.calc.messages.openAnswers << good;
        f.table.OpenPTE1()->trigger();
        QCOMPARE(f.calc.messages.openRequests.last().filter, QString::fromLatin1(numora::periodic::kPteFilter.data()));
        QVERIFY(f.table.Loaded());
        QCOMPARE(f.table.StatusText(), good);
        f.DoubleClickCell(1, 0);
        // Six names (1, 5, 10 and the built-in 2 to 4) give rows 1 to 6: property 10 is not shown.
        QCOMPARE(f.element.Grid()->rowCount(), 6);
        // Rows follow property numbers, so row 6 exists because six names are known, yet stays
        // blank because no property has number 6.
        QCOMPARE(f.ElementCell(6, 0), QString());
        // The file calls property 1 Mass, but the built-in name wins; only numbers without a
        // built-in name, such as 5, take theirs from the file.
        QCOMPARE(f.ElementCell(1, 0), QStringLiteral("Atomic Weight"));
        QCOMPARE(f.ElementCell(5, 0), QStringLiteral("Electronegativity"));
        QCOMPARE(f.ElementCell(5, 1), QStringLiteral("2.2"));

        const QString bad = f.folder.File(QStringLiteral("bad.pte"));
        WriteFile(bad, QStringLiteral("[Properties]\r\nfive=Radius\r\n"));
        f.calc.messages.openAnswers << bad;
        f.table.OpenPTE1()->trigger();
        // The element window was open from the check above, so this shows that even a failed load
        // closes it.
        QVERIFY(!f.element.isVisible());
        QCOMPARE(f.calc.messages.TakeShown(),
                 QStringList{bad + QStringLiteral(", line 2: [Properties] 'five' is not a valid integer value")});
        QVERIFY(!f.table.Loaded());
        QCOMPARE(f.table.StatusText(), QString());
        // The table keeps what it had.
        f.DoubleClickCell(1, 0);
        // The value 2.2 came from the first file, so the refused one replaced nothing even though
        // Loaded() is now false.
        QCOMPARE(f.ElementCell(5, 1), QStringLiteral("2.2"));
    }

    void defPteAsksThenRestoresTheDefaultFile() {
        PeriodicFixture f;
        QVERIFY(f.Start());
        const QString file = f.folder.File(QStringLiteral("numora.pte"));
        // Overwrites the default text first, so that a restore, or the lack of one, can be seen in
        // the file.
        WriteFile(file, QStringLiteral("[Properties]\r\n5=Radius\r\n"));
        f.calc.messages.confirmAnswers << false;
        f.table.DefPTE1()->trigger();
        QCOMPARE(f.calc.messages.confirmed, QStringList{QStringLiteral("ARE YOU SURE ?")});
        QCOMPARE(ReadFile(file), QStringLiteral("[Properties]\r\n5=Radius\r\n"));

        // Opens the element window so that its closing can be checked after the confirmed restore.
        f.DoubleClickCell(1, 0);
        f.calc.messages.confirmAnswers << true;
        f.table.DefPTE1()->trigger();
        QVERIFY(!f.element.isVisible());
        QCOMPARE(ReadFile(file), DefaultFileText());
        QVERIFY(f.table.Loaded());
        QCOMPARE(f.table.StatusText(), file);
    }

    void addToConstAndConverterHandOff() {
        PeriodicFixture f;
        QVERIFY(f.Start());
        f.DoubleClickCell(1, 0);
        f.element.Grid()->setCurrentCell(0, 1);
        QTest::mouseClick(f.element.AddToConstButton(), Qt::LeftButton);
        QVERIFY(f.calc.messages.TakeShown().isEmpty());
        QTableView* list = f.calc.windows->ConstantList().Grid();
        QCOMPARE(list->model()->rowCount(), 7);
        // The name joins symbol and property name with underscores in place of spaces. The new
        // constant is the last of the 7 rows, hence index 6.
        QCOMPARE(list->model()->index(6, 1).data().toString(), QStringLiteral("H_Atomic_Weight"));
        QCOMPARE(list->model()->index(6, 2).data().toString(), QStringLiteral("1.00794"));
        QCOMPARE(list->model()->index(6, 4).data().toString(), QStringLiteral("(amu)"));

        // The same cell is still current, so the second press offers the same name again. It must
        // be refused with a message and leave the list at 7 rows.
        QTest::mouseClick(f.element.AddToConstButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.TakeShown(),
                 QStringList{QStringLiteral("IsValidIdentName-> IDENTIFIER NAME ALREADY EXIST : h_atomic_weight")});
        QCOMPARE(list->model()->rowCount(), 7);

        // The program hands the value to the unit converter, which describes it in its status line.
        const QRect weight = f.element.Grid()->visualRect(f.element.Grid()->model()->index(0, 1));
        QTest::mouseClick(f.element.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, weight.center());
        QTest::mouseDClick(f.element.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, weight.center());
        UnitConverterWindow& converter = f.calc.windows->UnitConverter();
        QVERIFY(converter.isVisible());
        QCOMPARE(converter.ExpressionBox()->toPlainText(), QStringLiteral("1.00794"));
        QCOMPARE(converter.statusBar()->currentMessage(),
                 QStringLiteral(" Initial Hydrogen Atomic Weight = 1.00794 amu"));

        // With no converter connected, the element window shows the text itself.
        f.element.SetConverterHandOff({});
        QTest::mouseDClick(f.element.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, weight.center());
        QCOMPARE(f.element.StatusText(), QStringLiteral(" Initial Hydrogen Atomic Weight = 1.00794 amu"));

        QString value, status;
        f.element.SetConverterHandOff([&](const QString& v, const QString& s) {
            value = v;
            status = s;
        });
        // Column 0 holds the property name, not the number, so this shows that the hand-off goes
        // by row whichever cell is current.
        f.element.Grid()->setCurrentCell(3, 0);
        QTest::keyClick(f.element.Grid(), Qt::Key_Return);
        QCOMPARE(value, QStringLiteral("8.988E-2"));
        QCOMPARE(status, QStringLiteral(" Initial Hydrogen Density = 8.988E-2 kg/cu.m"));
    }
};

QTEST_MAIN(PeriodicWindowsTest)
#include "periodic_windows_test.moc"
