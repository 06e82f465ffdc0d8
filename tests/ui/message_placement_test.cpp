// Where the real message boxes open: over the window the user looks at,
// never over a hidden one, and above a window that stays on top.

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "apps/numora/calculator_windows.h"
#include "constants/ui/constants_window.h"
#include "tools/ui/function_table_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"
#include "workspace/workspace_session.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// What a box looked like while it was open; it is then answered with its
// default (Escape) button.
struct SeenBox {
    QString text;
    QWidget* parent = nullptr;
    bool onTop = false;
    bool active = false;
};

class BoxWatcher {
public:
    BoxWatcher() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            // Raised and activated once its own event loop runs.
            if (QApplication::activeWindow() != box && ++waited_ < 50) return;
            seen.push_back({box->text(), box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                            QApplication::activeWindow() == box});
            waited_ = 0;
            box->reject();
        });
        timer_.start();
    }

    QList<SeenBox> seen;

private:
    QTimer timer_;
    int waited_ = 0;
};

struct RealBoxes {
    DataFolder folder;
    QtMessageService messages{QStringLiteral("Numora")};
    CalculatorWindows windows{messages, folder.Files()};
    CalculatorWindow& main = windows.Main();

    RealBoxes() { messages.SetMainWindow(&main); }

    bool Start() {
        main.show();
        main.activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &main; });
    }
};

}  // namespace

class MessagePlacementTest : public QObject {
    Q_OBJECT

private slots:
    void aBoxForAHiddenWindowOpensOverTheWindowInUse() {
        RealBoxes f;
        QVERIFY(f.Start());
        FunctionTableWindow& table = f.windows.FunctionTable();
        QVERIFY(!table.isVisible());
        // The calculator stays on top; the table window that reports is hidden.
        QVERIFY(f.main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        BoxWatcher watcher;
        f.main.DefinitionsPane()->setPlainText(QStringLiteral("f(x)~Sin(x"));
        f.main.ToolAction(ToolItem::Table)->trigger();
        QVERIFY(!watcher.seen.isEmpty());
        const SeenBox& box = watcher.seen.back();
        QCOMPARE(box.text, QStringLiteral("Please correct user definitions"));
        QCOMPARE(box.parent, &f.main);
        QVERIFY(box.onTop);
        QVERIFY(box.active);
    }

    void aBoxOpensInFrontOfAnotherToolWindowToo() {
        RealBoxes f;
        QVERIFY(f.Start());
        ConstantsWindow& constants = f.windows.ConstantList();
        f.main.ToolAction(ToolItem::Constants)->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), &constants);
        // Back to the calculator's menu, as the user does for Functions > Table.
        f.main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &f.main);
        f.main.Workspace().Run([](numora::workspace::WorkspaceSession& s) {
            s.SetControlVariable(1, -100);
            s.SetControlVariable(2, 100);
            s.SetControlVariable(3, 1e-6);
        });
        BoxWatcher watcher;
        f.main.ToolAction(ToolItem::Table)->trigger();
        QVERIFY(!watcher.seen.isEmpty());
        const SeenBox& box = watcher.seen.back();
        QVERIFY2(box.text.contains(QStringLiteral("more than 1000000 rows")), qPrintable(box.text));
        QCOMPARE(box.parent, &f.main);
        // The constants window stays on top with the calculator; the box must too.
        QVERIFY(constants.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(box.onTop);
        QVERIFY(box.active);
    }

    void theParentIsTheShownWindowThatAsked() {
        RealBoxes f;
        QVERIFY(f.Start());
        ConstantsWindow& constants = f.windows.ConstantList();
        FunctionTableWindow& table = f.windows.FunctionTable();
        // Hidden: the active window; shown: the window itself; a child: its window.
        QCOMPARE(FrontParent(&table, &f.main), &f.main);
        f.main.ToolAction(ToolItem::Constants)->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), &constants);
        QCOMPARE(FrontParent(&table, &f.main), &constants);
        QCOMPARE(FrontParent(f.main.ExpressionsPane(), nullptr), &f.main);
        // Nothing shown and nothing active: the main window when shown, else none.
        QCOMPARE(FrontParent(nullptr, &f.main), &constants);
        constants.hide();
        f.main.hide();
        QCOMPARE(FrontParent(&table, &f.main), nullptr);
    }
};

QTEST_MAIN(MessagePlacementTest)
#include "message_placement_test.moc"
