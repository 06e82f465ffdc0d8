// The main window's frame: menus, panes, splitters, keys, View and Options
// items, and the settings it keeps between two runs.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "constants/ui/constant_editor_dialog.h"
#include "tools/ui/function_variable_dialog.h"
#include "ui_test_support.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/pane_stack.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// Checks the calculator's main window: its menus, pane sizes, fonts, colours, splitter and keypad
// resizing, and the settings file that carries them to the next run. Each test makes a DataFolder
// and a Calculator on it, then works through calc.windows->Main(). The settings take effect when
// the Calculator is made, so a prepared numora.ini must be written before that, and they can be
// read back after calc.Close(). Tests that need the window on screen call Start() first; the
// others read or change it unshown.
QStringList VisibleCaptions(const QList<QAction*>& actions) {
    QStringList captions;
    for (QAction* a : actions) {
        if (a->isVisible() && !a->isSeparator()) captions << a->text();
    }
    return captions;
}

// Titles are matched with their ampersands, and null means no such menu. The callers use the
// result unchecked, which works because the menu bar's captions are compared first and a mismatch
// ends the test there.
QMenu* TopMenu(CalculatorWindow& main, const QString& title) {
    for (QAction* a : main.menuBar()->actions()) {
        if (a->text() == title) return a->menu();
    }
    return nullptr;
}

// Qt gives −1 for a font sized in points, so a match also proves that the size was set in pixels.
int PixelSize(const QWidget* w) { return w->font().pixelSize(); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menusShowExistingToolsOnly() {
        DataFolder folder;
        Calculator calc(folder);
        CalculatorWindow& main = calc.windows->Main();
        QCOMPARE(main.windowTitle(), QStringLiteral("Calculator"));
        // The extra parentheses around each list are needed: the macro would otherwise split its
        // arguments at the commas inside the braces.
        QCOMPARE(VisibleCaptions(main.menuBar()->actions()),
                 (QStringList{"&File", "&Edit", "&View", "F&unctions", "&Options", "&Help"}));
        QCOMPARE(VisibleCaptions(TopMenu(main, "F&unctions")->actions()),
                 (QStringList{"&Table", "&Derivative", "I&ntegral", "&Equivalent test", "&Conversion",
                              "&System Solver", "&Periodic Table", "&Interpolation", "E&xchange"}));
        QCOMPARE(VisibleCaptions(TopMenu(main, "&File")->actions()), (QStringList{"&Open", "&Save", "Save &As..."}));
        QCOMPARE(VisibleCaptions(TopMenu(main, "&Edit")->actions()),
                 (QStringList{"&Clear", "&Undo", "&Redo", "Clear &History"}));
        QCOMPARE(VisibleCaptions(TopMenu(main, "&View")->actions()),
                 (QStringList{"&Stay on top", "&User functions", "&Error message"}));
        QCOMPARE(VisibleCaptions(TopMenu(main, "&Options")->actions()),
                 (QStringList{"&Format", "&Variable", "&Constants", "&Def conversions", "D&ef constants", "F&ont",
                              "Co&lor"}));
        QCOMPARE(VisibleCaptions(TopMenu(main, "&Help")->actions()), (QStringList{"&Built-in functions"}));
        QVERIFY(!main.Undo1()->isEnabled());
        QVERIFY(!main.Redo1()->isEnabled());
        // The choices of a new settings file; the loop after this one checks that an alternative
        // to each of the last three is off.
        for (QAction* a : {main.Stayontop1(), main.Userfunctions1(), main.Errormessage1(), main.Scientific1(),
                           main.Normal1(), main.Money1()}) {
            QVERIFY2(a->isChecked(), qPrintable(a->text()));
        }
        for (QAction* a : {main.Currency1(), main.Large1(), main.Sky1()}) QVERIFY(!a->isChecked());
        QVERIFY(main.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void fileFiltersForQtDialogs() {
        // The input alternates caption and pattern between bars, while Qt wants "caption
        // (pattern)" joined by ";;". A caption that already shows its pattern does not get it
        // twice, and "*." becomes "*", since Qt would match only names ending in a dot.
        QCOMPARE(QtNameFilters(QStringLiteral("Text files (*.txt)|*.txt|All files (*.)|*.")),
                 QStringLiteral("Text files (*.txt);;All files (*)"));
        // Here the caption shows no pattern, so it is added in parentheses.
        QCOMPARE(QtNameFilters(QStringLiteral("Data files|*.dat")), QStringLiteral("Data files (*.dat)"));
    }

    void panesCaptionsAndStatusBar() {
        DataFolder folder;
        Calculator calc(folder);
        CalculatorWindow& main = calc.windows->Main();
        QStringList captions;
        // findChildren() follows the object tree and not the screen, so the expected order also
        // depends on the order in which the labels are added.
        for (QLabel* label : main.Panes()->findChildren<QLabel*>()) captions << label->text();
        QCOMPARE(captions, (QStringList{"User variables and functions ", "Mathematical expressions", "Results"}));
        for (QPlainTextEdit* pane : {main.DefinitionsPane(), main.ExpressionsPane(), main.ResultsPane()}) {
            QCOMPARE(pane->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(PixelSize(pane), 19);
        }
        QCOMPARE(main.ExpressionsPane()->palette().color(QPalette::Base), QColor(192, 220, 192));
        QCOMPARE(main.StatusPanel(0)->text(), QStringLiteral("TYPE: Scientific"));
        QCOMPARE(main.StatusPanel(0)->width(), 110);
        QCOMPARE(main.StatusPanel(1)->width(), 220);
        // Only the fixed beginning is compared; the rest of the text is left open.
        QVERIFY(main.StatusPanel(1)->text().startsWith(QStringLiteral("History Index: ")));
        // A new settings file holds the default geometry.
        QCOMPARE(main.x(), 273);
        QCOMPARE(main.y(), 242);
        QCOMPARE(main.width(), 300);
        QCOMPARE(main.height(), 443);
        // These defaults return in formPosWithSeventhKeyIsIgnored, where they show that a file's
        // geometry was not used.
        QCOMPARE(main.Panes()->TopHeight(), 113);
        QCOMPARE(main.Panes()->MiddleHeight(), 161);
    }

    void splittersKeepFiftyPixels() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        PaneStack* panes = calc.windows->Main().Panes();
        auto drag = [](QWidget* handle, int dy) {
            QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 1));
            // Built by hand so that it reports the left button as held, which makes the move a
            // drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(10, 1 + dy), handle->mapToGlobal(QPointF(10, 1 + dy)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &move);
            QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, 1));
        };
        // 113 − 30 = 83, still above the limit.
        drag(panes->TopHandle(), -30);
        QCOMPARE(panes->TopHeight(), 83);
        // 83 − 200 would be negative, so the pane stops at 50.
        drag(panes->TopHandle(), -200);
        QCOMPARE(panes->TopHeight(), 50);
        drag(panes->MiddleHandle(), -500);
        QCOMPARE(panes->MiddleHeight(), 50);
        // 50 + 20 = 70: a new drag starts from the height the pane really has, not from where the
        // last one was aimed.
        drag(panes->MiddleHandle(), 20);
        QCOMPARE(panes->MiddleHeight(), 70);
    }

    // QTest runs keypadZoom once for each row here, pairing the two by name. Columns are fetched
    // by name and type, so both functions must change together.
    void keypadZoom_data() {
        QTest::addColumn<int>("pane");  // 0 definitions, 1 expressions, 2 results
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("topDelta");
        QTest::addColumn<int>("middleDelta");
        QTest::addColumn<int>("widthDelta");
        QTest::addColumn<int>("heightDelta");
        // KeypadModifier is what tells the number pad's plus and minus from those of the main
        // keyboard.
        const int ctrlPad = Qt::ControlModifier | Qt::KeypadModifier;
        const int ctrlShiftPad = Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier;
        // One key press is a step of 5 pixels. With Ctrl alone it changes the height of the pane
        // that has the key, and the window keeps its size.
        QTest::newRow("ctrl pad+ definitions") << 0 << ctrlPad << int(Qt::Key_Plus) << 5 << 0 << 0 << 0;
        QTest::newRow("ctrl pad- definitions") << 0 << ctrlPad << int(Qt::Key_Minus) << -5 << 0 << 0 << 0;
        QTest::newRow("ctrl pad+ expressions") << 1 << ctrlPad << int(Qt::Key_Plus) << 0 << 5 << 0 << 0;
        // For the results the other two heights stay as they are and the window itself changes by
        // the 5 pixels.
        QTest::newRow("ctrl pad- results shrinks the window") << 2 << ctrlPad << int(Qt::Key_Minus) << 0 << 0 << 0 << -5;
        // With Shift added the step goes to the window's width, whichever pane gets the key.
        QTest::newRow("ctrl shift pad+ anywhere") << 1 << ctrlShiftPad << int(Qt::Key_Plus) << 0 << 0 << 5 << 0;
        QTest::newRow("ctrl shift pad- anywhere") << 2 << ctrlShiftPad << int(Qt::Key_Minus) << 0 << 0 << -5 << 0;
        // The modifiers must match exactly: one more, as here, or one fewer, as in the last two
        // rows, and nothing moves.
        QTest::newRow("ctrl alt shift pad+ does nothing")
            << 0 << int(ctrlShiftPad | Qt::AltModifier) << int(Qt::Key_Plus) << 0 << 0 << 0 << 0;
        QTest::newRow("ctrl main-keyboard + does nothing") << 0 << int(Qt::ControlModifier) << int(Qt::Key_Plus) << 0
                                                           << 0 << 0 << 0;
        QTest::newRow("pad+ without ctrl does nothing") << 0 << int(Qt::KeypadModifier) << int(Qt::Key_Plus) << 0 << 0
                                                        << 0 << 0;
    }

    void keypadZoom() {
        QFETCH(int, pane);
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(int, topDelta);
        QFETCH(int, middleDelta);
        QFETCH(int, widthDelta);
        QFETCH(int, heightDelta);
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        QPlainTextEdit* target =
            pane == 0 ? main.DefinitionsPane() : pane == 1 ? main.ExpressionsPane() : main.ResultsPane();
        // Measured after Start(), so the expected deltas count from the size the shown window
        // really has.
        const int top = main.Panes()->TopHeight(), middle = main.Panes()->MiddleHeight();
        const int w = main.width(), h = main.height();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(main.Panes()->TopHeight(), top + topDelta);
        QCOMPARE(main.Panes()->MiddleHeight(), middle + middleDelta);
        // The window system may apply a new window size a little later, so these two retry until a
        // timeout, while the pane heights must be right at once.
        QTRY_COMPARE(main.width(), w + widthDelta);
        QTRY_COMPARE(main.height(), h + heightDelta);
    }

    void userFunctionsHidesAndRestoresTheDefinitionsPane() {
        DataFolder folder;
        Calculator calc(folder);
        CalculatorWindow& main = calc.windows->Main();
        PaneStack* panes = main.Panes();
        panes->SetTopHeight(120);
        panes->SetMiddleHeight(100);
        main.Userfunctions1()->trigger();
        QVERIFY(!main.Userfunctions1()->isChecked());
        QCOMPARE(panes->TopHeight(), 2);
        // The pane is hidden by shrinking it to 2 pixels, and the middle one takes the 118 set
        // free: 100 + 118 = 218. The sum stays 220.
        QCOMPARE(panes->MiddleHeight(), 218);
        main.Userfunctions1()->trigger();
        QCOMPARE(panes->TopHeight(), 120);
        QCOMPARE(panes->MiddleHeight(), 100);

        // Hidden while already 2 pixels high: shown again with 50.
        panes->SetTopHeight(2);
        main.Userfunctions1()->trigger();
        QCOMPARE(panes->TopHeight(), 2);
        // Going from 2 to 2 frees nothing, so the middle pane keeps its 100.
        QCOMPARE(panes->MiddleHeight(), 100);
        main.Userfunctions1()->trigger();
        QCOMPARE(panes->TopHeight(), 50);
        // The 48 pixels from 2 to 50 come out of the middle pane: 100 − 48 = 52.
        QCOMPARE(panes->MiddleHeight(), 52);
    }

    void fontSizesReachRegisteredAreas() {
        DataFolder folder;
        Calculator calc(folder);
        CalculatorWindow& main = calc.windows->Main();
        FunctionVariableDialog& variable = calc.windows->FunctionVariable();
        ConstantEditorDialog& editor = calc.windows->ConstantEditor();
        // Includes fields of two dialogs that were never shown: a font change must reach them as
        // well, not just what is on screen.
        const QList<QWidget*> areas = {main.DefinitionsPane(), main.ExpressionsPane(), main.ResultsPane(),
                                       variable.NameEdit(),   editor.NameEdit(),       editor.ExpressionEdit(),
                                       editor.DescriptionEdit()};
        main.Large1()->trigger();
        QVERIFY(main.Large1()->isChecked() && !main.Normal1()->isChecked());
        for (QWidget* w : areas) QCOMPARE(PixelSize(w), 27);
        main.Normal1()->trigger();
        for (QWidget* w : areas) QCOMPARE(PixelSize(w), 19);
        QCOMPARE(main.DefinitionsPane()->font().family(), QStringLiteral("Times New Roman"));
    }

    void colorAndStayOnTop() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        main.Sky1()->trigger();
        QCOMPARE(main.ExpressionsPane()->palette().color(QPalette::Base), QColor(169, 205, 225));
        // The two colours exclude each other, so choosing one clears the other's mark.
        QVERIFY(!main.Money1()->isChecked());
        main.Money1()->trigger();
        QCOMPARE(main.ExpressionsPane()->palette().color(QPalette::Base), QColor(192, 220, 192));

        main.Stayontop1()->trigger();
        QVERIFY(!(main.windowFlags() & Qt::WindowStaysOnTopHint));
        // Qt hides a shown window when its flags change, so it has to be shown again after each
        // switch; without that the calculator would vanish here.
        QVERIFY(main.isVisible());
        main.Stayontop1()->trigger();
        QVERIFY(main.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(main.isVisible());
    }

    void settingsRoundTrip() {
        DataFolder folder;
        {
            // The inner block ends the first run completely before its file is read and a second
            // Calculator opens the same folder.
            Calculator calc(folder);
            QVERIFY(calc.Start());
            CalculatorWindow& main = calc.windows->Main();
            // Four switches and the geometry are moved off their defaults, so a value that was not
            // saved cannot pass by chance.
            main.Userfunctions1()->trigger();
            main.Currency1()->trigger();
            main.Errormessage1()->trigger();
            main.Stayontop1()->trigger();
            main.move(100, 120);
            main.resize(333, 480);
            // Connected before Close(), as a spy records only signals sent after it was made.
            QSignalSpy closed(&main, &CalculatorWindow::Closed);
            calc.Close();
            QCOMPARE(closed.count(), 1);  // the program ends
        }
        const QString ini = ReadFile(folder.File("numora.ini"));
        // Each string spans several lines, so the order of the keys and the CR LF line ends are
        // checked along with the values.
        for (const char* line : {"[FormPos]\r\nTop=120\r\nLeft=100\r\nHeight=480\r\nWidth=333\r\nMemo1Height=2\r\n",
                                 "[View]\r\nStayOnTop=0\r\nUserFunctions=0\r\nErrorMessage=0\r\nCurrencyType=1\r\n"}) {
            QVERIFY2(ini.contains(QString::fromLatin1(line)), qPrintable(ini));
        }
        QVERIFY(!ini.contains(QStringLiteral("plumtreex")));

        Calculator again(folder);
        CalculatorWindow& main = again.windows->Main();
        // A hidden pane is saved with its shrunken height and comes back hidden.
        QCOMPARE(main.Panes()->TopHeight(), 2);
        QVERIFY(!main.Userfunctions1()->isChecked());
        QVERIFY(!main.Errormessage1()->isChecked());
        QVERIFY(!main.Stayontop1()->isChecked());
        QVERIFY(!(main.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(main.Currency1()->isChecked() && !main.Scientific1()->isChecked());
        QCOMPARE(main.StatusPanel(0)->text(), QStringLiteral("TYPE: Currency"));
        QCOMPARE(main.x(), 100);
        QCOMPARE(main.width(), 333);
        main.Userfunctions1()->trigger();
        // The 113 pixels from before it was hidden do not survive the restart, so the pane opens
        // with 50, as in userFunctionsHidesAndRestoresTheDefinitionsPane.
        QCOMPARE(main.Panes()->TopHeight(), 50);
    }

    void formPosWithSeventhKeyIsIgnored() {
        DataFolder folder;
        // [FormPos] has seven keys here. The one extra key makes the whole section void, so all
        // six values below are the defaults, though each given number could be read.
        WriteFile(folder.File("numora.ini"),
                  "[FormPos]\r\nTop=10\r\nLeft=20\r\nHeight=500\r\nWidth=400\r\nMemo1Height=90\r\nMemo2Height=80\r\n"
                  "Extra=1\r\n[View]\r\nStayOnTop=1\r\nUserFunctions=1\r\nErrorMessage=1\r\nCurrencyType=0\r\n");
        Calculator calc(folder);
        CalculatorWindow& main = calc.windows->Main();
        QCOMPARE(main.y(), 242);
        QCOMPARE(main.x(), 273);
        QCOMPARE(main.height(), 443);
        QCOMPARE(main.width(), 300);
        QCOMPARE(main.Panes()->TopHeight(), 113);
        QCOMPARE(main.Panes()->MiddleHeight(), 161);

        DataFolder six;
        // Six keys are accepted and then judged one by one. The lower-case memo1height still
        // counts, so key names are matched without regard to case.
        WriteFile(six.File("numora.ini"),
                  "[FormPos]\r\nTop=10\r\nLeft=20\r\nHeight=500\r\nWidth=400\r\nmemo1height=90\r\nMemo2Height=x\r\n");
        Calculator sized(six);
        CalculatorWindow& other = sized.windows->Main();
        QCOMPARE(other.y(), 10);
        QCOMPARE(other.width(), 400);
        // 90 comes from the file, while the unreadable height beside it costs only its own key.
        QCOMPARE(other.Panes()->TopHeight(), 90);
        QCOMPARE(other.Panes()->MiddleHeight(), 161);  // not an integer: skipped
    }
};

// The tests work on real widgets, so the main() made here has to provide a QApplication.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
