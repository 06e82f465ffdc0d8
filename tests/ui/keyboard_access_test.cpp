// The keyboard as a menu user meets it: every menu bar and every menu of
// both programs gives each item an access key of its own, and an Alt
// combination that no menu takes types nothing.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableWidget>
#include <QTest>

#include "apps/numora/calculator_windows.h"
#include "interpolation/ui/interpolation_window.h"
#include "loader/ui/loader_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/focus_keys.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// The access key of a caption ("Save &As..." gives "a"), empty without one.
QString AccessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// "where: two items share a key" for each clash among `actions`.
QStringList Clashes(const QString& where, const QList<QAction*>& actions) {
    QStringList clashes;
    QHash<QString, QString> taken;
    for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QString key = AccessKey(action->text());
        if (key.isEmpty()) {
            clashes << where + QStringLiteral(": no access key in ") + action->text();
        } else if (taken.contains(key)) {
            clashes << where + QStringLiteral(": ") + taken[key] + QStringLiteral(" and ") + action->text();
        } else {
            taken.insert(key, action->text());
        }
    }
    return clashes;
}

// Every menu bar and menu of every window that exists, hidden items included
// (they show once their window is there).
QStringList AllClashes() {
    QStringList clashes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            clashes << Clashes(window->objectName() + QStringLiteral(" menu bar"), bar->actions());
        }
        if (const auto* menu = qobject_cast<const QMenu*>(window)) {
            const QWidget* owner = menu->parentWidget() != nullptr ? menu->parentWidget()->window() : nullptr;
            clashes << Clashes((owner != nullptr ? owner->objectName() : QString()) + QStringLiteral(" ") + menu->title(),
                               menu->actions());
        }
        for (const QMenu* menu : window->findChildren<QMenu*>()) {
            if (menu->isWindow()) continue;  // met above as a window of its own
            clashes << Clashes(window->objectName() + QStringLiteral(" ") + menu->title(), menu->actions());
        }
    }
    clashes.removeDuplicates();
    return clashes;
}

}  // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DropUnusedAltKeys(*qApp); }

    void everyMenuGivesEachItemItsOwnAccessKey() {
        DataFolder folder;
        Calculator calc(folder);
        DataFolder loaderFolder;
        ScriptedMessages loaderMessages;
        LoaderWindow loader(loaderFolder.Path().toStdString(), loaderMessages);
        int menus = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) menus += window->findChildren<QMenu*>().size();
        // Both programs' windows are there: the calculator's many and the loader's.
        QVERIFY2(menus > 40, qPrintable(QString::number(menus)));
        const QStringList clashes = AllClashes();
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    void anAltKeyNoMenuTakesTypesNothing() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        QPlainTextEdit* pane = main.ExpressionsPane();
        pane->setFocus();
        QTest::keyClicks(pane, QStringLiteral("1+"));
        QTest::keyClick(pane, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(pane, Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClicks(pane, QStringLiteral("2"));
        QCOMPARE(pane->toPlainText(), QStringLiteral("1+2"));
        QCOMPARE(main.ResultsPane()->toPlainText(), QStringLiteral("3"));

        // Alt+U is the Functions menu's now, not a "u" in the pane.
        QTest::keyClick(pane, Qt::Key_U, Qt::AltModifier);
        QMenu* functions = main.findChild<QMenu*>(QStringLiteral("Functions1"));
        QVERIFY(functions != nullptr);
        QTRY_VERIFY(functions->isVisible());
        functions->hide();
        QCOMPARE(pane->toPlainText(), QStringLiteral("1+2"));

        // Nor does one start an edit in a grid.
        InterpolationWindow& sheets = calc.windows->Interpolation();
        main.ToolAction(ToolItem::Interpolation)->trigger();
        QTableView* grid = sheets.Grid(1);
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Q, Qt::AltModifier);
        for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>()) QVERIFY(!editor->isVisible());
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QString());
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
