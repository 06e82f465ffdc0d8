// The linear systems solver window driven through its own areas and menus,
// opened from the calculator's Functions > System Solver.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>

#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/constants_window.h"
#include "linsys/ui/linear_system_window.h"
#include "ui_test_support.h"
#include "workspace/ui/pane_stack.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// Drives the solver window of a fresh calculator and checks its results area, check marks, message
// boxes and files. A test builds the fixture and calls Start(), which opens the window by the
// calculator's own menu action; then it fills the two input areas and triggers a command, mostly
// through Run(). Boxes and file choices go through calc.messages: a file answer is queued before
// the action that asks for it, and TakeShown() hands over the messages shown so far and empties
// the list, so each check sees only what came after the last one.
struct SolverFixture {
    // The order of these members matters: calc is built from folder and both references from
    // calc.windows, so each must follow what it uses. Destruction runs backwards, so calc goes
    // before its folder.
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    LinearSystemWindow& solver = calc.windows->LinearSystem();

    // Returns a bool for the test to verify, because QVERIFY leaves the enclosing function with a
    // bare return and cannot stand in a function with a result.
    bool Start() {
        if (!calc.Start()) return false;
        main.ToolAction(ToolItem::SystemSolver)->trigger();
        return solver.isVisible();
    }

    // Types both texts and runs the command behind `item`.
    QString Run(QAction* item, const QString& variables, const QString& equations) {
        Fill(solver.VariablesArea(), variables);
        Fill(solver.EquationsArea(), equations);
        item->trigger();
        // Read straight after trigger(), so a command must have finished its work by then. A
        // refused system gives an empty string here.
        return solver.ResultsArea()->toPlainText();
    }

    // The command items that carry a check mark.
    QStringList Checked() const {
        // Names come in the order of the list below. Comparing with a one-name list therefore also
        // proves that no second command is marked.
        QStringList names;
        for (QAction* a : {solver.SystemSolve1(), solver.Determinant1(), solver.Inversematrix1(),
                           solver.Initialmatrix1(), solver.Rightpart1()})
            if (a->isChecked()) names << a->objectName();
        return names;
    }
};

}  // namespace

class LinearSystemWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheDefaultSystemAndSolvesIt() {
        SolverFixture f;
        QVERIFY(f.Start());
        QCOMPARE(f.solver.objectName(), QStringLiteral("TlssForm1"));
        // Opened above the calculator, and on top with it.
        QVERIFY(f.solver.windowHandle() != nullptr);
        QCOMPARE(f.solver.windowHandle()->transientParent(), f.main.windowHandle());
        QVERIFY(f.solver.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(f.solver.windowTitle(), QStringLiteral("System of linear equations solver"));
        QCOMPARE(f.solver.VariablesArea()->toPlainText(), QStringLiteral("x,y,z"));
        QCOMPARE(f.solver.EquationsArea()->toPlainText(),
                 QStringLiteral("sin(e) x+ 2 y+ 3 z+1,\n4 x + 5 y+6 z-2,\n7 x+ 8 y+ 9 z+3"));
        // No file belongs to the window yet; savesAndOpensSystemFiles shows Save enabled after a
        // successful Open.
        QCOMPARE(f.solver.Save1()->isEnabled(), false);
        QCOMPARE(f.solver.VariablesArea()->font().pixelSize(), 19);

        f.solver.SystemSolve1()->trigger();
        const QStringList lines = f.solver.ResultsArea()->toPlainText().split('\n');
        // A heading and one line per variable, in the order of the variables area. A wrong count
        // ends the test here, before the indexes below are used.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Solution:"));
        QVERIFY(lines[1].startsWith(QStringLiteral("x = ")));
        QVERIFY(lines[3].startsWith(QStringLiteral("z = ")));
        QCOMPARE(f.Checked(), QStringList{"SystemSolve1"});

        // 3 − 3·sin(e) ≈ 1.7677.
        f.solver.Determinant1()->trigger();
        // With s = sin(e) ≈ 0.4108, expanding along the first row gives s(45−48) − 2(36−42) +
        // 3(32−35) = −3s + 12 − 9. The constants +1, −2 and +3 play no part.
        QVERIFY(f.solver.ResultsArea()->toPlainText().startsWith(QStringLiteral("Determinant = 1.767")));
        QCOMPARE(f.Checked(), QStringList{"Determinant1"});
        QVERIFY(f.calc.messages.TakeShown().isEmpty());
    }

    void listsInverseMatrixAndRightPart() {
        SolverFixture f;
        QVERIFY(f.Start());
        // The determinant is 1·4 − 2·3 = −2, so the entries are 4, −2, −3 and 1 over −2: −2, 1,
        // 1.5 and −0.5. Three spaces follow every number, the last of a line too.
        QCOMPARE(f.Run(f.solver.Inversematrix1(), "x,y", "x+2 y, 3 x+4 y"),
                 QStringLiteral("Inverse  matrix :\n-2.00000000000000E+0   1.50000000000000E+0   \n"
                                "1.00000000000000E+0   -5.00000000000000E-1   "));
        QCOMPARE(f.Checked(), QStringList{"Inversematrix1"});
        QCOMPARE(f.Run(f.solver.Initialmatrix1(), "x", "Complex(0,1) x - 1"),
                 QStringLiteral("Initial matrix:\nComplex(0.00000000000000E+0, 1.00000000000000E+0)   "));
        // An equation is an expression equal to zero, so the constant −1 crosses over and becomes
        // 1, listed as a complex pair with imaginary part 0.
        QCOMPARE(f.Run(f.solver.Rightpart1(), "x", "Complex(0,1) x - 1"), QStringLiteral("Right part:\nComplex(1, 0)"));
        QCOMPARE(f.Checked(), QStringList{"Rightpart1"});
    }

    void theInverseShowsEveryColumnAndLongMessagesWrap() {
        SolverFixture f;
        QVERIFY(f.Start());
        f.solver.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.solver));
        // A 3x3 inverse: each line three numbers of 20 characters, wider than
        // the planned 520 pixels (and narrower than the test screen's 800).
        const QString listed =
            f.Run(f.solver.Inversematrix1(), "x,y,z", "-3 x+y+z-1, x+5 y+z-2, x+y-7 z-3");
        QVERIFY2(listed.startsWith(QStringLiteral("Inverse")), qPrintable(listed));
        // Lets pending resize and layout events through, since the line counts below depend on the
        // width the area really has.
        QApplication::processEvents();
        QTextDocument* results = f.solver.ResultsArea()->document();
        QCOMPARE(results->blockCount(), 4);
        // A block is one line of the text, and its layout's lineCount() is the number of rows it
        // takes on screen; 1 means it did not wrap.
        for (int i = 0; i < results->blockCount(); ++i)
            QCOMPARE(results->findBlockByNumber(i).layout()->lineCount(), 1);
        // The window's own messages wrap instead of running off to the right.
        const QString message = f.Run(f.solver.SystemSolve1(), "x,y",
              "x + an_undefined_name_long_enough_to_run_past_the_right_edge_of_the_results_area, y");
        QApplication::processEvents();
        QVERIFY2(f.solver.ResultsArea()->document()->firstBlock().layout()->lineCount() > 1, qPrintable(message));
    }

    // Two ways to fail: a system that cannot be built puts its reason in the results area without
    // a box, while a singular one empties the area and shows a box. Neither leaves a command
    // checked.
    void buildFailuresGoToResultsAndRefusalsToABox() {
        SolverFixture f;
        QVERIFY(f.Start());
        QCOMPARE(f.Run(f.solver.SystemSolve1(), "x,y", "x*y-1, x+y"), QStringLiteral("System of equations is not linear"));
        QCOMPARE(f.Checked(), QStringList{});
        QVERIFY(f.calc.messages.TakeShown().isEmpty());

        f.solver.Determinant1()->trigger();
        // The second equation is twice the first: 1·2 − 1·2 = 0.
        QCOMPARE(f.Run(f.solver.SystemSolve1(), "x,y", "x+y-1, 2 x+2 y-2"), QString());
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"System is ill conditioned: Determinat is zero"});
        QCOMPARE(f.Checked(), QStringList{});
    }

    // The determinant is 1·(−1) − 1·1 = −2. Its size 2 passes at first and is refused once the
    // tolerance is 3, with the same system in the areas.
    void detToleranceIsTheUsersConstant() {
        SolverFixture f;
        QVERIFY(f.Start());
        QCOMPARE(f.Run(f.solver.Determinant1(), "x,y", "x+y-2, x-y"), QStringLiteral("Determinant = -2"));

        // DETTOLERANCE = 3 through the constant editor.
        f.main.ToolAction(ToolItem::Constants)->trigger();
        // Relies on the constant standing at row 5; if the list's order changes, another constant
        // would be edited here.
        f.calc.windows->ConstantList().EditRow(5);
        ConstantEditorDialog& editor = f.calc.windows->ConstantEditor();
        Fill(editor.ExpressionEdit(), QStringLiteral("3"));
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);

        f.solver.Determinant1()->trigger();
        QCOMPARE(f.solver.ResultsArea()->toPlainText(), QString());
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"System is ill conditioned: Determinat is -2"});
    }

    void savesAndOpensSystemFiles() {
        SolverFixture f;
        QVERIFY(f.Start());
        const QString file = f.folder.File(QStringLiteral("two.sle"));
        Fill(f.solver.VariablesArea(), QStringLiteral("a, b"));
        Fill(f.solver.EquationsArea(), QStringLiteral("a+b-3,"));
        QTest::keyClick(f.solver.EquationsArea(), Qt::Key_Return);
        QTest::keyClicks(f.solver.EquationsArea(), QStringLiteral("a-b-1"));
        // Queued first, because the file question is asked while trigger() is still running.
        f.calc.messages.saveAnswers << file;
        f.solver.SaveAs1()->trigger();
        QCOMPARE(f.calc.messages.saveRequests.last().defaultExtension, QStringLiteral("sle"));
        QCOMPARE(f.calc.messages.saveRequests.last().filter,
                 QStringLiteral("System of linear equatins files (*.sle)|*.sle|Text files (*.txt)|*.txt|All files (*.)|*."));
        QCOMPARE(f.solver.windowTitle(), file);
        QCOMPARE(ReadFile(file), QStringLiteral("List of variables\r\n{\r\na, b\r\n}\r\n\r\nSystem of linear equatins\r\n"
                                                "{\r\na+b-3,\r\na-b-1\r\n}\r\n"));

        // A bad file: message, no file, Save disabled; the texts stay.
        const QString bad = f.folder.File(QStringLiteral("bad.sle"));
        WriteFile(bad, QStringLiteral("{x}"));
        f.calc.messages.openAnswers << bad;
        f.solver.Open1()->trigger();
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{bad + ": Bad file format"});
        // The window had two.sle from Save As; the failed open makes it let go of that file too,
        // so a later Save cannot overwrite it.
        QVERIFY(!f.solver.HasFile());
        QVERIFY(!f.solver.Save1()->isEnabled());
        QCOMPARE(f.solver.windowTitle(), QStringLiteral("System of linear equations solver"));

        // Puts a result and a check mark in the window, so that the next open can be seen to clear
        // both.
        f.solver.SystemSolve1()->trigger();
        QCOMPARE(f.Checked(), QStringList{"SystemSolve1"});
        f.calc.messages.openAnswers << file;
        f.solver.Open1()->trigger();
        QVERIFY(f.calc.messages.TakeShown().isEmpty());
        // Reading back is not an exact mirror: "a, b" loses its space and the equations gain a
        // final line break, which the solver accepts below.
        QCOMPARE(f.solver.VariablesArea()->toPlainText(), QStringLiteral("a,b"));
        QCOMPARE(f.solver.EquationsArea()->toPlainText(), QStringLiteral("a+b-3,\na-b-1\n"));
        QCOMPARE(f.solver.ResultsArea()->toPlainText(), QString());
        QCOMPARE(f.Checked(), QStringList{});
        QVERIFY(f.solver.Save1()->isEnabled());
        QCOMPARE(f.solver.windowTitle(), file);
        f.solver.SystemSolve1()->trigger();
        // Adding a + b = 3 and a − b = 1 gives 2a = 4.
        QCOMPARE(f.solver.ResultsArea()->toPlainText(), QStringLiteral("Solution:\na = 2\nb = 1"));

        // A brace would not read back: refused, the file kept.
        const QString before = ReadFile(file);
        Fill(f.solver.EquationsArea(), QStringLiteral("a+b-3, {a-b-1}"));
        f.solver.Save1()->trigger();
        QCOMPARE(f.calc.messages.TakeShown().size(), 1);
        QCOMPARE(ReadFile(file), before);
    }

    void areasFontsAndEscape() {
        SolverFixture f;
        QVERIFY(f.Start());
        // Options > Font > Large reaches the three areas.
        f.main.Large1()->trigger();
        for (QPlainTextEdit* area : {f.solver.VariablesArea(), f.solver.EquationsArea(), f.solver.ResultsArea()}) {
            QCOMPARE(area->font().pixelSize(), 27);
            QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
        // Tab leaves the equations for the next control instead of typing a tab.
        f.solver.EquationsArea()->setFocus();
        QTest::keyClick(f.solver.EquationsArea(), Qt::Key_Tab);
        QVERIFY(!f.solver.EquationsArea()->toPlainText().contains('\t'));

        // The splitters stop the areas above them at 50 pixels.
        PaneStack* areas = f.solver.Areas();
        auto drag = [](QWidget* handle, int dy) {
            QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 1));
            // A move event names no button of its own, but must report the left one as held to
            // count as a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(10, 1 + dy), handle->mapToGlobal(QPointF(10, 1 + dy)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &move);
            QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, 1));
        };
        // Far more than the area's height, so only the limit can stop it.
        drag(areas->TopHandle(), -500);
        QCOMPARE(areas->TopHeight(), 50);
        drag(areas->MiddleHandle(), -500);
        QCOMPARE(areas->MiddleHeight(), 50);

        // Sent to a child area, so the window must answer Escape without having the focus itself.
        QTest::keyClick(f.solver.ResultsArea(), Qt::Key_Escape);
        QVERIFY(!f.solver.isVisible());
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class lives in a .cpp file.
QTEST_MAIN(LinearSystemWindowTest)
#include "linear_system_window_test.moc"
