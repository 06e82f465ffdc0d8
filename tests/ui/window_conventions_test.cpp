// What every window shares: Tab and Shift+Tab move the focus out of
// multi-line fields, and windows open above the one they come from, on top
// while the calculator stays on top.

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/constants_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// Looks at the flag Qt holds for the window, not at where the window manager has actually placed
// it.
bool OnTop(const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

}  // namespace

class WindowConventionsTest : public QObject {
    Q_OBJECT

private slots:
    void tabLeavesTheExpressionsPaneAsTyped() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        QPlainTextEdit* expressions = calc.windows->Main().ExpressionsPane();
        expressions->setFocus();
        // The window system may deliver the focus later than the call, so typing waits for it.
        // Otherwise the keys could arrive before the pane is ready.
        QVERIFY(QTest::qWaitFor([&] { return expressions->hasFocus(); }));
        expressions->selectAll();
        QTest::keyClicks(expressions, QStringLiteral("1+1"));
        QTest::keyClick(expressions, Qt::Key_Tab);
        // The pane's text was selected first, so the typed keys replaced it. An exact match shows
        // that Tab put no tab character into the text.
        QCOMPARE(expressions->toPlainText(), QStringLiteral("1+1"));
        QVERIFY(!expressions->hasFocus());
        // The key goes to whichever widget took the focus, so the test does not depend on which
        // one follows the pane. It only requires that Shift+Tab undoes the step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(expressions->hasFocus());
    }

    void tabMovesFromTheEditorsExpressionToItsDescription() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        calc.windows->Main().ToolAction(ToolItem::Constants)->trigger();
        ConstantsWindow& list = calc.windows->ConstantList();
        list.AddConst1()->trigger();
        ConstantEditorDialog& editor = calc.windows->ConstantEditor();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.ExpressionEdit()->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return editor.ExpressionEdit()->hasFocus(); }));
        QTest::keyClicks(editor.ExpressionEdit(), QStringLiteral("2*pi"));
        QTest::keyClick(editor.ExpressionEdit(), Qt::Key_Tab);
        // Typed into the focused widget on purpose, not into DescriptionEdit directly: the word
        // turns up in the description only if Tab moved there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("circle"));
        QCOMPARE(editor.ExpressionEdit()->toPlainText(), QStringLiteral("2*pi"));
        QCOMPARE(editor.DescriptionEdit()->toPlainText(), QStringLiteral("circle"));
    }

    void toolWindowsAndDialogsOpenAboveTheirOwner() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        ConstantsWindow& list = calc.windows->ConstantList();
        ConstantEditorDialog& editor = calc.windows->ConstantEditor();
        main.ToolAction(ToolItem::Constants)->trigger();
        list.AddConst1()->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // A widget has no window handle until its native window exists, and both handles are
        // dereferenced below, so they are checked first.
        QVERIFY(list.windowHandle() != nullptr && editor.windowHandle() != nullptr);
        // The owners form a chain: the editor belongs to the list and the list to the main window.
        // The transient parent is what tells the window manager to keep a window above its owner.
        QCOMPARE(list.windowHandle()->transientParent(), main.windowHandle());
        QCOMPARE(editor.windowHandle()->transientParent(), list.windowHandle());

        // Stay on top is on at start: the calculator and the windows it opens are on top.
        QVERIFY(main.Stayontop1()->isChecked());
        QVERIFY(OnTop(main) && OnTop(list) && OnTop(editor));
        main.Stayontop1()->trigger();
        // One toggle in the main window has to reach windows that are already open, not just those
        // opened later. Changing window flags in Qt hides a widget, hence the visibility check
        // that follows.
        QVERIFY(!OnTop(main) && !OnTop(list) && !OnTop(editor));
        // A shown window stays shown when its flag follows.
        QVERIFY(list.isVisible() && editor.isVisible());
        main.Stayontop1()->trigger();
        QVERIFY(OnTop(list) && OnTop(editor));
    }
};

QTEST_MAIN(WindowConventionsTest)
#include "window_conventions_test.moc"
