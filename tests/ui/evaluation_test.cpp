// Typing into the real panes and reading the results pane; the keys and
// menu items that act on what is evaluated; the help window.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tools/ui/function_variable_dialog.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/help_window.h"
#include "workspace/ui/workspace_bridge.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// Replaces a pane's text by typing: select all, then the keys one by one.
void Type(QPlainTextEdit* pane, const QString& text) {
    // Each key is a change of its own, so a pane that evaluates on change passes through all the
    // partial texts: "1/0" is seen as "1", then "1/", then "1/0". Results are meaningful only once
    // this returns, and messages raised by a partial text stay recorded until taken.
    pane->selectAll();
    QTest::keyClick(pane, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Return is pressed before each line except the first, so "y=1\nz=2" gets exactly one line
        // break and no trailing one.
        if (i > 0) QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClicks(pane, lines[i]);
    }
}

QString Results(CalculatorWindow& main) { return main.ResultsPane()->toPlainText(); }

}  // namespace

class EvaluationTest : public QObject {
    Q_OBJECT

private slots:
    // Pins the state a fresh start leaves behind; other tests here build on it, above all on the
    // definitions of f, Fact and y.
    void startLoadsTheDefaultWorkspace() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        QCOMPARE(main.windowTitle(), folder.File("numora.txt"));
        QCOMPARE(main.DefinitionsPane()->toPlainText(),
                 QStringLiteral("f(x)~Sin(x),\nFact(n)~if(eq(n,0),1,n*Fact(n-1)),\ny=1/3\n"));
        QCOMPARE(main.ExpressionsPane()->toPlainText(), QString());
        // The empty expressions pane is evaluated as it is.
        QCOMPARE(Results(main), QStringLiteral("Mathematical expression is empty"));
        // The history counts one entry at the start, before anything has been typed.
        QCOMPARE(main.StatusPanel(1)->text(), QStringLiteral("History Index: 1/1"));
        // The byte count varies from run to run, so only the text around it is compared.
        QVERIFY(main.StatusPanel(2)->text().startsWith(QStringLiteral("Total allocated memory: ")));
        QVERIFY(main.StatusPanel(2)->text().endsWith(QStringLiteral(" bytes")));
        QVERIFY(main.Save2()->isEnabled());
        QVERIFY(calc.messages.TakeShown().isEmpty());
    }

    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row, so the two names must be changed together.
    void typedExpressionsGiveOneLinePerResult_data() {
        QTest::addColumn<QString>("expressions");
        QTest::addColumn<QString>("results");
        // y is 1/3 in the default definitions, so y*3 gives 1. Without that definition the row
        // would fail.
        QTest::newRow("two results") << "1+2,y*3" << "3\n1";
        // Line breaks vanish without a separator: the text becomes "2*3,4", and only the commas
        // split it into 6 and 4.
        QTest::newRow("lines joined with nothing between") << "2*\n3,\n4" << "6\n4";
        // Fact(5) recurses to 5*4*3*2*1 = 120, and f(0) is Sin(0) = 0.
        QTest::newRow("user function: the block is not listed") << "Fact(5),f(0)" << "120\n0";
        QTest::newRow("the function variable is NaN") << "x" << "NAN";
        QTest::newRow("parse error message") << "1+(2" << "Mismatched parenthesis";
    }

    void typedExpressionsGiveOneLinePerResult() {
        QFETCH(QString, expressions);
        QFETCH(QString, results);
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        Type(main.ExpressionsPane(), expressions);
        QCOMPARE(Results(main), results);
        // Typing "1+(2" passes through several incomplete expressions, so this also shows that
        // parse errors go to the results pane and never to a message box.
        QVERIFY(calc.messages.TakeShown().isEmpty());
    }

    // Broken definitions stop any evaluation of the expressions: a keystroke there brings a
    // message and an empty results pane until the definitions are corrected.
    void definitionsErrorsBlockTheExpressions() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        // Lines without a trailing comma join into 'y=1z=2'.
        Type(main.DefinitionsPane(), QStringLiteral("y=1\nz=2"));
        // The fault in the definitions is reported in the results pane at once, before the
        // expressions are touched.
        QVERIFY(!Results(main).isEmpty());
        // Drops whatever was recorded while the definitions were typed, so that the next
        // comparison sees only what the single key below causes.
        calc.messages.TakeShown();
        QTest::keyClicks(main.ExpressionsPane(), QStringLiteral("1"));
        QCOMPARE(calc.messages.TakeShown(), QStringList{QStringLiteral("Please corect user definitions")});
        QCOMPARE(Results(main), QString());

        // The added comma separates the two definitions, so y+z is 1+2 = 3.
        Type(main.DefinitionsPane(), QStringLiteral("y=1,\nz=2"));
        Type(main.ExpressionsPane(), QStringLiteral("y+z"));
        QCOMPARE(Results(main), QStringLiteral("3"));
    }

    void clickIntoTheExpressionsPaneEvaluates() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        // Setting the text from code evaluates as typing does: y is 1/3, and 1/3*6 gives 2.
        main.ExpressionsPane()->setPlainText(QStringLiteral("y*6"));
        QCOMPARE(Results(main), QStringLiteral("2"));
        // Emptied so that a 2 afterwards can come only from the click; the expressions themselves
        // do not change.
        main.ResultsPane()->clear();
        // The click goes to the viewport because a scroll area such as QPlainTextEdit receives its
        // mouse events there.
        QTest::mouseClick(main.ExpressionsPane()->viewport(), Qt::LeftButton);
        QCOMPARE(Results(main), QStringLiteral("2"));
    }

    // The item starts out checked, so one trigger turns the detailed messages off. From then on an
    // error reads ERROR, while valid results stay as they were.
    void errorMessageItemShowsErrorInstead() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        Type(main.ExpressionsPane(), QStringLiteral("1/0"));
        QCOMPARE(Results(main), QStringLiteral("Division by 0"));
        main.Errormessage1()->trigger();
        QVERIFY(!main.Errormessage1()->isChecked());
        QCOMPARE(Results(main), QString());  // emptied, nothing evaluated
        // Switching the item only empties the pane, so the same expression has to be typed again
        // to show the new wording.
        Type(main.ExpressionsPane(), QStringLiteral("1/0"));
        QCOMPARE(Results(main), QStringLiteral("ERROR"));
        Type(main.ExpressionsPane(), QStringLiteral("2"));
        QCOMPARE(Results(main), QStringLiteral("2"));
    }

    void currencyFormat() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        // The four results differ in kind: a plain quotient, a number in exponent form, a variable
        // from the definitions and a truth value. Under Currency only the first is formatted, to
        // four decimals; the others each report Not Currency on their own line, so the line count
        // stays at four.
        Type(main.ExpressionsPane(), QStringLiteral("1/3,1e1,y,eq(1,1)"));
        QCOMPARE(Results(main), QStringLiteral("0.333333333333333\n10\n0.333333333333333\nTrue"));
        main.Currency1()->trigger();
        QCOMPARE(main.StatusPanel(0)->text(), QStringLiteral("TYPE: Currency"));
        QCOMPARE(Results(main), QStringLiteral("0.3333\nNot Currency\nNot Currency\nNot Currency"));
        // Choosing it again evaluates again.
        main.ResultsPane()->clear();
        // Currency is already selected here. The pane was emptied first, so the results can only
        // come from a new evaluation, not from a change of format.
        main.Currency1()->trigger();
        QCOMPARE(Results(main), QStringLiteral("0.3333\nNot Currency\nNot Currency\nNot Currency"));
        main.Scientific1()->trigger();
        QCOMPARE(main.StatusPanel(0)->text(), QStringLiteral("TYPE: Scientific"));
        // Only the first line is compared; 1/3 is back to the fifteen digits it had before
        // Currency.
        QCOMPARE(Results(main).section(QLatin1Char('\n'), 0, 0), QStringLiteral("0.333333333333333"));
    }

    // Traces the history index through the keys: 1/1 at the start, 2/2 after Esc stores the
    // expressions, 1/2 after F1 and 2/2 after F2. The keys are pressed in different panes on
    // purpose, as they must work wherever the focus is.
    void escClearsAndF1BringsTheExpressionsBack() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        Type(main.ExpressionsPane(), QStringLiteral("40+2"));
        QCOMPARE(Results(main), QStringLiteral("42"));
        QTest::keyClick(main.ExpressionsPane(), Qt::Key_Escape);
        QCOMPARE(main.ExpressionsPane()->toPlainText(), QString());
        // Esc leaves the results really empty, without the message that an empty expressions pane
        // gives at the start.
        QCOMPARE(Results(main), QString());
        QCOMPARE(main.StatusPanel(1)->text(), QStringLiteral("History Index: 2/2"));
        QVERIFY(main.Undo1()->isEnabled());
        QTest::keyClick(main.DefinitionsPane(), Qt::Key_F1);
        QCOMPARE(main.ExpressionsPane()->toPlainText(), QStringLiteral("40+2"));
        QCOMPARE(Results(main), QStringLiteral("42"));
        QCOMPARE(main.StatusPanel(1)->text(), QStringLiteral("History Index: 1/2"));
        QVERIFY(main.Redo1()->isEnabled());
        QTest::keyClick(main.ResultsPane(), Qt::Key_F2);
        QCOMPARE(main.StatusPanel(1)->text(), QStringLiteral("History Index: 2/2"));
        QVERIFY(!main.Redo1()->isEnabled());
        // F3 reloads the snapshot at the index: none past the end.
        Type(main.ExpressionsPane(), QStringLiteral("7"));
        // The index stands at 2 of 2, where there is nothing stored to reload, so the unsaved 7
        // survives.
        QTest::keyClick(main.ExpressionsPane(), Qt::Key_F3);
        QCOMPARE(main.ExpressionsPane()->toPlainText(), QStringLiteral("7"));
        // Moves the index back to the stored entry, so that the following F3 has a snapshot to
        // load.
        QTest::keyClick(main.ExpressionsPane(), Qt::Key_F1);
        QTest::keyClick(main.ExpressionsPane(), Qt::Key_F3);
        QCOMPARE(main.ExpressionsPane()->toPlainText(), QStringLiteral("40+2"));

        main.ClearHistory1()->trigger();
        // Clearing goes down to 0/0, not back to the 1/1 of a fresh start, and leaves nothing to
        // undo or redo.
        QCOMPARE(main.StatusPanel(1)->text(), QStringLiteral("History Index: 0/0"));
        QVERIFY(!main.Undo1()->isEnabled());
        QVERIFY(!main.Redo1()->isEnabled());
    }

    // Checks the help text by position: twelve heading lines, one line per function and a closing
    // rule.
    void helpListsShortcutsAndFunctions() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        HelpWindow& help = calc.windows->Help();
        main.Builtinfunctions1()->trigger();
        QVERIFY(help.isVisible());
        QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(help.size(), QSize(696, 480));
        QCOMPARE(help.Memo()->font().pixelSize(), 16);
        const QStringList lines = help.Memo()->toPlainText().split(QLatin1Char('\n'));
        const QString rule(52, QLatin1Char('='));
        QCOMPARE(lines.mid(0, 12),
                 (QStringList{"COMMAND SHORTCUTS", rule, "Clear -> [Esc]", "Undo ->  [F1]", "Redo ->  [F2]",
                              "Memo Zoom In ->  [Ctrl+'Gray +']", "Memo Zoom Out ->  [Ctrl+'Gray -']",
                              "Form Zoom In ->  [Ctrl+Shift+'Gray +']", "Form Zoom Out ->  [Ctrl+Shift+'Gray -']", "",
                              "BUILT-IN FUNCTIONS", rule}));
        // 0 to 104 + 112 + 65 + the two user functions of the default definitions.
        const int last = 104 + 112 + 65 + 2;
        QCOMPARE(lines.size(), 12 + last + 1 + 1);
        QCOMPARE(lines.last(), rule);
        QVERIFY(lines[12].startsWith(QStringLiteral("0.  ")));
        QVERIFY(lines[12 + last].startsWith(QStringLiteral("%1.  RUNTIME FUNCTION 'FACT'").arg(last)));
        QTest::keyClick(help.Memo(), Qt::Key_Escape);
        QVERIFY(!help.isVisible());
    }

    // Takes the dialog through a refusal, a cancel and an accepted change. The field and the
    // workspace are compared separately, because the typed name must not reach the workspace until
    // OK accepts it.
    void functionVariableDialog() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        FunctionVariableDialog& dialog = calc.windows->FunctionVariable();
        QAction* variable = main.ToolAction(ToolItem::Variable);
        QVERIFY(variable->isVisible());
        variable->trigger();
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.isModal() || dialog.windowModality() == Qt::ApplicationModal);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Function variable"));
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("x"));

        // A constant's name is refused and the dialog stays open.
        dialog.NameEdit()->selectAll();
        QTest::keyClicks(dialog.NameEdit(), QStringLiteral("from"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        QCOMPARE(calc.messages.TakeShown(),
                 QStringList{QStringLiteral("Incorrect name of function variable (must not be constant)")});
        QVERIFY(dialog.isVisible());
        // Esc cancels: the name it was shown with comes back.
        QTest::keyClick(dialog.NameEdit(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("x"));
        QCOMPARE(main.Workspace().FunctionVariable(), QStringLiteral("x"));

        variable->trigger();
        dialog.NameEdit()->selectAll();
        // The blanks are typed on purpose: both the workspace and the field end up with "t", so OK
        // trims the name.
        QTest::keyClicks(dialog.NameEdit(), QStringLiteral(" t "));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(main.Workspace().FunctionVariable(), QStringLiteral("t"));
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("t"));
        Type(main.ExpressionsPane(), QStringLiteral("t,x"));
        // x is now an ordinary new variable, without a value.
        QCOMPARE(Results(main), QStringLiteral("NAN\nNull"));
        QVERIFY(calc.messages.TakeShown().isEmpty());
    }

    // An unconfirmed name in the open dialog is still checked when the definitions are evaluated.
    // A bad one is reported and wiped from the field, but the workspace keeps its old name.
    void theNameFieldIsCheckedByEveryDefinitionsEvaluation() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        FunctionVariableDialog& dialog = calc.windows->FunctionVariable();
        main.ToolAction(ToolItem::Variable)->trigger();
        dialog.NameEdit()->selectAll();
        QTest::keyClicks(dialog.NameEdit(), QStringLiteral("step"));
        // Typed but not confirmed: the next evaluation checks it all the same.
        main.DefinitionsPane()->appendPlainText(QStringLiteral(","));
        QCOMPARE(calc.messages.TakeShown(), QStringList{QStringLiteral("Please correct function varable name")});
        QCOMPARE(dialog.NameEdit()->text(), QString());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        QCOMPARE(main.Workspace().FunctionVariable(), QStringLiteral("x"));
        // Cancel restores the name in force even though the check had emptied the field.
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("x"));
    }
};

QTEST_MAIN(EvaluationTest)
#include "evaluation_test.moc"
