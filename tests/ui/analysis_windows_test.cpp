// The differentiation, equivalence and integration windows opened from the
// Functions menu and driven through their own controls.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include "tools/ui/differentiation_window.h"
#include "tools/ui/equivalence_window.h"
#include "tools/ui/integration_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// The order of the members matters: the calculator is built from the folder, and the reference to
// the main window is taken from the calculator. Destruction runs the other way, so the folder
// outlives the calculator that uses it.
struct AnalysisFixture {
    DataFolder folder;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();

    // Starts the calculator and opens the window of `item`.
    bool Open(ToolItem item, QWidget& window) {
        // Without a started calculator the menu item is not triggered. Callers check the one
        // result for both the start and the opening.
        if (!calc.Start()) return false;
        main.ToolAction(item)->trigger();
        return window.isVisible();
    }
};

}  // namespace

// Qt Test runs the private slots one by one as test functions. They share no state, since each
// builds its own fixture. The class is declared in a .cpp file, so the moc output has to be
// included at the end.
class AnalysisWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void differentiationShowsTheDerivativeOrTheMessage() {
        AnalysisFixture f;
        DifferentiationWindow& w = f.calc.windows->Differentiation();
        QVERIFY(f.Open(ToolItem::Derivative, w));
        QCOMPARE(w.objectName(), QStringLiteral("TForm14"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Symbolic Differentiate"));
        QCOMPARE(w.VariableEdit()->text(), QStringLiteral("x"));
        // Focus arrives through the event loop, so the check is repeated until it holds or times
        // out.
        QTRY_VERIFY(w.ExpressionMemo()->hasFocus());

        QTest::keyClicks(w.ExpressionMemo(), QStringLiteral("x^2"));
        QTest::mouseClick(w.DifferentiateButton(), Qt::LeftButton);
        QCOMPARE(w.DerivativeMemo()->toPlainText(), QStringLiteral("2*x"));
        // Editing the expression or the variable clears the result.
        QTest::keyClick(w.ExpressionMemo(), Qt::Key_Space);
        // The added blank does not change what x^2 means, so the result is cleared by the edit
        // itself and not by a comparison of expressions.
        QCOMPARE(w.DerivativeMemo()->toPlainText(), QString());

        Fill(w.ExpressionMemo(), QStringLiteral("abs(x)"));
        QTest::mouseClick(w.DifferentiateButton(), Qt::LeftButton);
        // The window shows "nan" as the derivative of abs(x), as an ordinary result and not as an
        // error text.
        QCOMPARE(w.DerivativeMemo()->toPlainText(), QStringLiteral("nan"));
        Fill(w.VariableEdit(), QStringLiteral("1x"));
        QCOMPARE(w.DerivativeMemo()->toPlainText(), QString());
        QTest::mouseClick(w.DifferentiateButton(), Qt::LeftButton);
        // A bad variable name is reported in the result area. The check below makes sure that no
        // message box came up for it or for the earlier steps.
        QCOMPARE(w.DerivativeMemo()->toPlainText(), QStringLiteral("Invalid name of derivative variable :  1x"));
        QVERIFY(f.calc.messages.TakeShown().isEmpty());

        // The splitter never lets an upper pane shrink below 50 pixels.
        w.Splitter()->setSizes({1, 1000});
        // sizes() gives the heights the splitter really granted, after the request for 1 pixel met
        // the minimum.
        for (int size : w.Splitter()->sizes()) QVERIFY(size >= DifferentiationWindow::kMinimumPaneHeight);

        // The Font menu reaches the window's text areas.
        f.main.Large1()->trigger();
        // The font is changed from the main window while this window is already open, so the
        // change must reach open windows as well.
        QCOMPARE(w.ExpressionMemo()->font().pixelSize(), 27);
        QCOMPARE(w.DerivativeMemo()->font().pixelSize(), 27);

        QTest::keyClick(w.ExpressionMemo(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void equivalenceAnswersInAMessageBox() {
        AnalysisFixture f;
        EquivalenceWindow& w = f.calc.windows->Equivalence();
        QVERIFY(f.Open(ToolItem::EquivalentTest, w));
        QCOMPARE(w.objectName(), QStringLiteral("TForm15"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Are expressions equivalent?"));
        QCOMPARE(w.Test1()->text(), QStringLiteral("&Test"));

        const struct {
            const char* first;
            const char* second;
            QStringList shown;
        } cases[] = {
            {"(x+1)^2", "x^2+2*x+1", {"Yes"}},
            {"x", "x+1", {"No"}},
            {"x", "abs(x)", {"No"}},
            // Blanks between operands multiply; line ends are deleted, so
            // "x" before "(" on the next line would call a function x.
            {"2 x\n (y+1)", "2*x*y+2*x", {"Yes"}},
            {"2 x\n(y+1)", "2*x*y+2*x", {"First expression -> Defined function was not implimented :  x"}},
            {"x/(x-x)", "y/(y-y)", {"Indeterminate"}},
            {"(x", "x", {"First expression -> Mismatched parenthesis"}},
            {"x", "1, 2", {"Second expression -> Please insert only one expression"}},
        };
        // The table covers the three verdicts and the errors. "x" and "abs(x)" agree for x >= 0,
        // so a "No" needs a negative sample. In "x/(x-x)" the divisor is 0 for any x, which leaves
        // nothing to compare. Errors name the expression they come from.
        for (const auto& c : cases) {
            Fill(w.FirstMemo(), QString::fromLatin1(c.first));
            Fill(w.SecondMemo(), QString::fromLatin1(c.second));
            // The seed is set again for each case, so an answer does not depend on how many cases
            // ran before it.
            w.SetSeed(7);
            w.Test1()->trigger();
            // TakeShown hands over the messages and empties the list, so each case must have shown
            // exactly its own box.
            QCOMPARE(f.calc.messages.TakeShown(), c.shown);
        }

        // Tab moves on to the second expression instead of typing a tab.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Keyboard focus only takes effect in an active window, which is why the test waits for
        // activation first.
        w.FirstMemo()->setFocus();
        QTest::keyClick(w.FirstMemo(), Qt::Key_Tab);
        QTRY_VERIFY(w.SecondMemo()->hasFocus());
        QVERIFY(!w.FirstMemo()->toPlainText().contains(QLatin1Char('\t')));

        f.main.Large1()->trigger();
        QCOMPARE(w.SecondMemo()->font().pixelSize(), 27);
        QTest::keyClick(w.FirstMemo(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void integrationShowsLimitsAndResult() {
        AnalysisFixture f;
        IntegrationWindow& w = f.calc.windows->Integration();
        QVERIFY(f.Open(ToolItem::Integral, w));
        QCOMPARE(w.objectName(), QStringLiteral("TForm30"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Numerical Integration"));

        // The definitions go into the main window while the integration window is open. The cases
        // below use a and sq, so each integration must read the current definitions.
        Fill(f.main.DefinitionsPane(), QStringLiteral("a=2, sq(t)~t^2"));
        const struct {
            const char* function;
            const char* from;
            const char* to;
            const char* fromLabel;
            const char* toLabel;
            const char* result;
        } cases[] = {
            {"x^2", "0", "3", "From: 0", "To: 3", "9"},
            {"sq(x)", "a/2", "sq(a)-1", "From: 1", "To: 3", "8.66666666666667"},
            {"1/x", "0", "1", "From: 0", "To: 1",
             "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14; the integral seems to diverge"},
            {"abs(x-0.3)", "0", "1", "From: 0", "To: 1", "0.29"},
            {"x", "3", "0", "From: 3", "To: 0", "DGAINT-> Incorrect Integral limits: From >= To"},
            {"Gamma(x)", "1", "2", "From: 1", "To: 2", "Function: Defined function was not implimented :  gamma"},
            {"x", "b", "1", "From:", "To:", "From: Undefined variable :  b"},
        };
        // Limits are expressions: with a = 2, "a/2" is 1 and "sq(a)-1" is 3, and the integral of
        // t^2 between them is 26/3 = 8.66666666666667. For abs(x-0.3) the two triangles give 0.045
        // + 0.245 = 0.29. Reversed limits are refused, not integrated with a changed sign.
        for (const auto& c : cases) {
            Fill(w.FunctionMemo(), QString::fromLatin1(c.function));
            Fill(w.FromEdit(), QString::fromLatin1(c.from));
            Fill(w.ToEdit(), QString::fromLatin1(c.to));
            QTest::mouseClick(w.IntegrateButton(), Qt::LeftButton);
            // The labels show the evaluated limits, not the typed text. When the lower limit fails
            // to evaluate, both labels go back to the bare captions, although the upper limit "1"
            // is valid.
            QCOMPARE(w.FromLabel()->text(), QString::fromLatin1(c.fromLabel));
            QCOMPARE(w.ToLabel()->text(), QString::fromLatin1(c.toLabel));
            QCOMPARE(w.ResultEdit()->text(), QString::fromLatin1(c.result));
        }
        // Short of the accuracy: how far the rule got, the whole line also
        // in the tooltip, as the box is narrower than the text.
        Fill(w.FunctionMemo(), QStringLiteral("ln(abs(x-0.3))"));
        Fill(w.FromEdit(), QStringLiteral("0"));
        Fill(w.ToEdit(), QStringLiteral("1"));
        QTest::mouseClick(w.IntegrateButton(), Qt::LeftButton);
        // The exact value is 0.3*ln(0.3) + 0.7*ln(0.7) - 1 = -1.6108643, so the estimate is off by
        // about 1E-7. Only the start of the line is compared, which leaves its further digits and
        // the error figure free.
        QVERIFY(w.ResultEdit()->text().startsWith(QStringLiteral(
            "DGAINT->Integral failed to converge to prescribed accuracy: 1E-14; best estimate -1.610864192")));
        QVERIFY(w.ResultEdit()->text().contains(QStringLiteral(", estimated error ")));
        QCOMPARE(w.ResultEdit()->toolTip(), w.ResultEdit()->text());
        // Up to here the errors of limits, function and accuracy have all gone into the result
        // box, without a message box.
        QVERIFY(f.calc.messages.TakeShown().isEmpty());
        // Editing a limit clears the result; the workspace's x is NaN again.
        QTest::keyClick(w.ToEdit(), Qt::Key_1);
        QCOMPARE(w.ResultEdit()->text(), QString());
        QCOMPARE(w.ResultEdit()->toolTip(), QString());
        // Integrating uses x as its variable. Evaluating x in the main window shows that no sample
        // point was left behind in the workspace.
        f.main.ExpressionsPane()->setPlainText(QStringLiteral("x"));
        QCOMPARE(f.main.ResultsPane()->toPlainText(), QStringLiteral("NAN"));

        // Definitions in error: a message box, nothing integrated.
        Fill(f.main.DefinitionsPane(), QStringLiteral("a=(2"));
        QTest::mouseClick(w.IntegrateButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"Please corect user definitions"});
        // The box was already empty after the edit above, so an empty box here means that no
        // integration ran.
        QCOMPARE(w.ResultEdit()->text(), QString());

        // The edits follow the window's width; the button stays centred.
        w.resize(500, 400);
        // The edits keep 25 pixels free: 500 - 25 = 475. The button at 210 is centred with a width
        // of 80, as (500 - 80) / 2 = 210.
        QCOMPARE(w.FromEdit()->width(), 475);
        QCOMPARE(w.ResultEdit()->width(), 475);
        QCOMPARE(w.IntegrateButton()->x(), 210);

        f.main.Large1()->trigger();
        QCOMPARE(w.FunctionMemo()->font().pixelSize(), 27);
        QCOMPARE(w.ResultEdit()->font().pixelSize(), 27);
        QTest::keyClick(w.FromEdit(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

// Supplies a main that creates the application object, which must exist before any widget is
// built.
QTEST_MAIN(AnalysisWindowsTest)
#include "analysis_windows_test.moc"
