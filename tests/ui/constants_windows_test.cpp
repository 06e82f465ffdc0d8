// The constants list, the constant editor and the delete dialog driven
// through their own controls, seen from the main window.

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "constants/ui/constants_window.h"
#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/delete_constant_dialog.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/workspace_bridge.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// A column's planned width, or its header's and values' when wider.
int FittedWidth(QTableView* grid, int column, int planned) {
    // QTableView redeclares sizeHintForColumn as protected, while its base class has it public.
    // Going through the base pointer makes the call legal, and virtual dispatch still runs the
    // table's own version.
    const int content = std::max(static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column),
                                 grid->horizontalHeader()->sectionSizeHint(column));
    // A planned width of 40 stays 40 when the content needs 30, and becomes 55 when the content
    // needs 55.
    return std::max(planned, content);
}

// Rows count from 1, as in the "#" column, but columns count from 0. Cell(grid, 7, 1) therefore
// reads model index (6, 1), the name in the seventh row.
QString Cell(QTableView* grid, int row, int column) {
    return grid->model()->index(row - 1, column).data().toString();
}

// Member order matters here: calc is built from folder, and the four references are bound from
// calc.windows, so both must be declared before them. Destruction runs the other way, so the
// calculator goes before its folder.
struct ConstantsFixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    ConstantsWindow& list = calc.windows->ConstantList();
    ConstantEditorDialog& editor = calc.windows->ConstantEditor();
    DeleteConstantDialog& remover = calc.windows->DeleteConstants();

    // Every test calls this first. The windows already exist as references by then, but the list
    // only becomes visible through the main window's tool action, and a list that stays hidden
    // makes the start fail.
    bool Start() {
        if (!calc.Start()) return false;
        main.ToolAction(ToolItem::Constants)->trigger();
        return list.isVisible();
    }

    // Edit > Add const, the three fields, "&Ok".
    void Add(const QString& name, const QString& expression, const QString& description = {}) {
        // Nothing here checks the outcome: an accepted constant closes the editor and a refused
        // one leaves it open with its fields filled, so each test must look at the editor, the
        // messages or the grid itself.
        list.AddConst1()->trigger();
        Fill(editor.NameEdit(), name);
        Fill(editor.ExpressionEdit(), expression);
        Fill(editor.DescriptionEdit(), description);
        QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    }

    // Edit > Delete const with the two fields and the answer to "ARE YOU SURE ?".
    void Delete(const QString& from, const QString& count, bool yes) {
        // The action only opens the dialog and returns, so the fields can be filled afterwards.
        // The result of the wait is dropped on purpose: a window that does not become active in
        // time does not end the test here.
        list.DeleteConst1()->trigger();
        (void)QTest::qWaitForWindowActive(&remover);
        Fill(remover.FromEdit(), from);
        Fill(remover.CountEdit(), count);
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled. When the deletion is refused before the question, the answer
        // stays in the queue and would be taken by a later one.
        calc.messages.confirmAnswers << yes;
        QTest::mouseClick(remover.OkButton(), Qt::LeftButton);
    }
};

}  // namespace

class ConstantsWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void listShowsTheControlVariables() {
        ConstantsFixture f;
        QVERIFY(f.Start());
        QTableView* grid = f.list.Grid();
        QCOMPARE(f.list.windowTitle(), QStringLiteral("Constant list"));
        QStringList header;
        for (int c = 0; c < grid->model()->columnCount(); ++c) header << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(header, (QStringList{"#", "Name", "Value", "Expression", "Description"}));
        QCOMPARE(grid->toolTip(), QStringLiteral("Double click for edit!"));
        QCOMPARE(grid->model()->rowCount(), 6);
        const QStringList names = {"FROM", "TO", "STEP", "COLWIDTH", "DETTOLERANCE", "INTEGRTOLERANCE"};
        const QStringList values = {"-100", "100", "0.1", "150", "1E-14", "1E-14"};
        // Row r counts from 1 and the two lists from 0. Row 3, for example, must show STEP, 0.1
        // and the expression _step, which is the name in lower case behind an underscore.
        for (int r = 1; r <= 6; ++r) {
            QCOMPARE(Cell(grid, r, 0), QString::number(r));
            QCOMPARE(Cell(grid, r, 1), names[r - 1]);
            QCOMPARE(Cell(grid, r, 2), values[r - 1]);
            QCOMPARE(Cell(grid, r, 3), QStringLiteral("_") + names[r - 1].toLower());
            QCOMPARE(Cell(grid, r, 4), QStringLiteral("Internal constant"));
        }
        // Column widths follow the grid: 40, then 2a, 2a, 4a, 2a, each wider
        // when its texts need it.
        const int a = (grid->viewport()->width() - 40) / 10 - 3;
        // With a viewport 640 wide, a is (640 - 40) / 10 - 3 = 57, so the plan is 114 for the 2a
        // columns and 228 for the 4a column. FittedWidth then raises a plan that is too narrow for
        // its texts.
        QCOMPARE(grid->columnWidth(0), FittedWidth(grid, 0, 40));
        QCOMPARE(grid->columnWidth(1), FittedWidth(grid, 1, 2 * a));
        QCOMPARE(grid->columnWidth(3), FittedWidth(grid, 3, 4 * a));
        QCOMPARE(grid->columnWidth(4), FittedWidth(grid, 4, 2 * a));

        // The key is sent to the grid and not to the window, so closing must also work while the
        // table has the focus.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!f.list.isVisible());
    }

    void addedConstantsReachTheExpressions() {
        ConstantsFixture f;
        QVERIFY(f.Start());
        f.list.AddConst1()->trigger();
        QVERIFY(f.editor.isVisible());
        QCOMPARE(f.editor.windowTitle(), QStringLiteral("Edit constants"));
        QVERIFY(f.editor.NameEdit()->isEnabled());
        // Six rows exist, so a new constant is announced as row 7 before it is stored. The cancel
        // that follows must leave nothing behind, which the later count of 8 rows, 6 + 2,
        // confirms.
        QCOMPARE(f.editor.Row(), 7);
        QTest::mouseClick(f.editor.CancelButton(), Qt::LeftButton);

        f.Add(QStringLiteral("g"), QStringLiteral("9.81"), QStringLiteral("gravity"));
        QVERIFY(!f.editor.isVisible());
        // This depends on g being there already: 2 * 9.81 gives the 19.62 expected in row 8.
        f.Add(QStringLiteral("w"), QStringLiteral("2*g"));
        QVERIFY(f.calc.messages.TakeShown().isEmpty());
        QTableView* grid = f.list.Grid();
        QCOMPARE(grid->model()->rowCount(), 8);
        QCOMPARE(Cell(grid, 7, 1), QStringLiteral("g"));
        QCOMPARE(Cell(grid, 7, 2), QStringLiteral("9.81"));
        QCOMPARE(Cell(grid, 7, 4), QStringLiteral("gravity"));
        QCOMPARE(Cell(grid, 8, 2), QStringLiteral("19.62"));

        // Setting the text is enough to get a result, with no button or key: w/2 is 19.62 / 2 =
        // 9.81.
        f.main.ExpressionsPane()->setPlainText(QStringLiteral("w/2"));
        QCOMPARE(f.main.ResultsPane()->toPlainText(), QStringLiteral("9.81"));

        // The constants go into the workspace file.
        f.calc.messages.saveAnswers << f.folder.File("constants.txt");
        // The constant w was added without a description, so its line in the file ends right after
        // the expression, while g carries its text behind two slashes.
        f.main.SaveAs1()->trigger();
        QVERIFY(ReadFile(f.folder.File("constants.txt"))
                    .contains(QStringLiteral("INTEGRTOLERANCE = _integrtolerance //Internal constant;\r\n"
                                             "g = 9.81 //gravity;\r\nw = 2*g;\r\n}")));
    }

    void refusedConstantsKeepTheEditorOpen() {
        ConstantsFixture f;
        QVERIFY(f.Start());
        // No constant h has been defined, so the expression cannot be evaluated and the definition
        // must not reach the list.
        f.Add(QStringLiteral("w"), QStringLiteral("2*h"));
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{QStringLiteral("Invalid expression : 2*h")});
        QVERIFY(f.editor.isVisible());
        QCOMPARE(f.list.Grid()->model()->rowCount(), 6);
        // A date function is not available to constants.
        Fill(f.editor.ExpressionEdit(), QStringLiteral("Year(1)"));
        // The editor is still open from the refusal, so only the expression is replaced and the
        // name w is used again.
        QTest::mouseClick(f.editor.OkButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{QStringLiteral("Invalid expression : Year(1)")});
        // Closing the editor empties the results pane, where its engine reported.
        f.main.ExpressionsPane()->setPlainText(QStringLiteral("1"));
        QTest::keyClick(f.editor.ExpressionEdit(), Qt::Key_Escape);
        QVERIFY(!f.editor.isVisible());
        QCOMPARE(f.main.ResultsPane()->toPlainText(), QString());
    }

    void editingAControlVariable() {
        ConstantsFixture f;
        QVERIFY(f.Start());
        QTableView* grid = f.list.Grid();
        // Model index (2, 1) is the name cell of the third row, STEP. visualRect answers in
        // viewport coordinates, which is why the clicks below go to the viewport and not to the
        // grid.
        const QPoint step = grid->visualRect(grid->model()->index(2, 1)).center();
        // An item view accepts a double click only on the cell that was pressed before it, so a
        // plain click on the same point comes first.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, step);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, step);
        QVERIFY(f.editor.isVisible());
        QCOMPARE(f.editor.Row(), 3);
        QCOMPARE(f.editor.NameEdit()->text(), QStringLiteral("STEP"));
        // The name of a control variable is locked, whereas the field is enabled when a constant
        // is being added.
        QVERIFY(!f.editor.NameEdit()->isEnabled());
        QCOMPARE(f.editor.ExpressionEdit()->toPlainText(), QStringLiteral("_step"));
        // Focus may arrive only after further events have been handled, so the check is repeated
        // until it holds or times out.
        QTRY_VERIFY(f.editor.ExpressionEdit()->hasFocus());

        Fill(f.editor.ExpressionEdit(), QStringLiteral("0"));
        QTest::mouseClick(f.editor.OkButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{QStringLiteral("Invalid value : STEP = 0")});
        // Zero is a valid expression but not a valid step, so the session must still hold 0.1. The
        // argument 3 is the list's row number for STEP.
        QCOMPARE(f.main.Workspace().Session().ControlVariable(3), 0.1);

        Fill(f.editor.ExpressionEdit(), QStringLiteral("0.5"));
        QTest::mouseClick(f.editor.OkButton(), Qt::LeftButton);
        QVERIFY(!f.editor.isVisible());
        QCOMPARE(Cell(grid, 3, 2), QStringLiteral("0.5"));
        QCOMPARE(f.main.Workspace().Session().ControlVariable(3), 0.5);

        // Enter on a selected row opens the editor as well.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        // The current index was set to model row 0, which the editor reports as row 1, FROM.
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(f.editor.isVisible());
        QCOMPARE(f.editor.Row(), 1);
        QCOMPARE(f.editor.NameEdit()->text(), QStringLiteral("FROM"));
    }

    void deletingConstants() {
        ConstantsFixture f;
        QVERIFY(f.Start());
        // The order fixes the row numbers used below: a is 7, b is 8 and c is 9, with b depending
        // on a.
        f.Add(QStringLiteral("a"), QStringLiteral("3"));
        f.Add(QStringLiteral("b"), QStringLiteral("2*a"));
        f.Add(QStringLiteral("c"), QStringLiteral("7"));
        QTableView* grid = f.list.Grid();
        QCOMPARE(grid->model()->rowCount(), 9);

        f.list.DeleteConst1()->trigger();
        QVERIFY(f.remover.isVisible());
        QCOMPARE(f.remover.windowTitle(), QStringLiteral("Delete constants"));
        // The proposed start is the first row after the six control variables. It is polled, since
        // the field may be filled only after the dialog has been shown.
        QTRY_COMPARE(f.remover.FromEdit()->text(), QStringLiteral("7"));
        QCOMPARE(f.remover.CountEdit()->text(), QStringLiteral("1"));
        QTest::keyClick(f.remover.FromEdit(), Qt::Key_Escape);
        QVERIFY(!f.remover.isVisible());

        // Row 3 is STEP. The refusal comes before the question, so the queued yes is never used
        // and must be cleared, or the next deletion would find it first.
        f.Delete(QStringLiteral("3"), QStringLiteral("1"), true);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{QStringLiteral("Cannot delete internal constants")});
        QVERIFY(f.calc.messages.confirmed.isEmpty());
        f.calc.messages.confirmAnswers.clear();
        QVERIFY(f.remover.isVisible());

        // Here the question is asked and answered yes, and only then does the use of a in b stop
        // the deletion. All 9 rows remain.
        f.Delete(QStringLiteral("7"), QStringLiteral("1"), true);
        QCOMPARE(f.calc.messages.confirmed, QStringList{QStringLiteral("ARE YOU SURE ?")});
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{QStringLiteral("Cannot delete variable dependece : b")});
        QCOMPARE(grid->model()->rowCount(), 9);

        f.Delete(QStringLiteral("7"), QStringLiteral("2"), false);  // answered No
        QCOMPARE(grid->model()->rowCount(), 9);
        QVERIFY(f.remover.isVisible());

        // Rows 7 and 8 go together, so b no longer stands in the way of a. That leaves 9 - 2 = 7
        // rows, and c moves up and is renumbered from 9 to 7.
        f.Delete(QStringLiteral("7"), QStringLiteral("2"), true);
        QVERIFY(f.calc.messages.TakeShown().isEmpty());
        QVERIFY(!f.remover.isVisible());
        QCOMPARE(grid->model()->rowCount(), 7);
        QCOMPARE(Cell(grid, 7, 1), QStringLiteral("c"));
        QCOMPARE(Cell(grid, 7, 0), QStringLiteral("7"));

        f.Delete(QStringLiteral("x"), QStringLiteral("1"), true);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{QStringLiteral("'x' is not a valid integer value")});
        QCOMPARE(grid->model()->rowCount(), 7);
    }

    void aConstantNamedLikeTheFunctionVariable() {
        ConstantsFixture f;
        QVERIFY(f.Start());
        f.Add(QStringLiteral("x"), QStringLiteral("1"));
        QVERIFY(!f.editor.isVisible());
        // The constant is accepted, but with x taken the workspace is left without a function
        // variable.
        QCOMPARE(f.main.Workspace().FunctionVariable(), QString());
        // Messages shown so far are dropped, so that the comparison below counts only those caused
        // by the new expression.
        f.calc.messages.TakeShown();
        // Both the pending definitions and then the expressions refuse.
        f.main.ExpressionsPane()->setPlainText(QStringLiteral("2"));
        // The list constructor makes two copies of the text. Even the expression 2, which uses no
        // variable, is refused.
        QCOMPARE(f.calc.messages.TakeShown(), QStringList(2, QStringLiteral("Please correct function varable name")));
    }
};

QTEST_MAIN(ConstantsWindowsTest)
#include "constants_windows_test.moc"
