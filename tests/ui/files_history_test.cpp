// File > Open / Save / Save As through the real menu items, the caption
// rules, and undo / redo across saves.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "constants/ui/constants_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// Saves, opens and reopens workspace files through the File menu and checks the caption, the file
// on disk, the results, and the undo history. Each test builds a Calculator over its own
// DataFolder and starts it, queues the answers for the file dialogs, and then triggers the menu
// actions. The folder outlives the Calculator, so a second one on the same folder acts as a later
// run. The history is followed through the status panel and the number of entries in the log file.
const QString kFilter = QStringLiteral("Text files (*.txt)|*.txt|All files (*.)|*.");

// The expressions are replaced through key events, as a user would type them over, and not with
// setPlainText.
void SetExpressions(CalculatorWindow& main, const QString& text) {
    main.ExpressionsPane()->selectAll();
    QTest::keyClick(main.ExpressionsPane(), Qt::Key_Delete);
    QTest::keyClicks(main.ExpressionsPane(), text);
}

QString Results(CalculatorWindow& main) { return main.ResultsPane()->toPlainText(); }
QString History(CalculatorWindow& main) { return main.StatusPanel(1)->text(); }

int LogEntries(const DataFolder& folder) {
    // A line of 65 equals signs marks an entry. With the line end in the pattern a run of signs
    // counts once, even if it is longer. Tests compare this number with an earlier one, since
    // starting the program may already have written entries.
    return int(ReadFile(folder.File("numora.log")).count(QString(65, QLatin1Char('=')) + QStringLiteral("\r\n")));
}

}  // namespace

class FilesHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void saveAsThenOpenInALaterRun() {
        DataFolder folder;
        const QString work = folder.File("work.txt");
        {
            // The inner block ends the first run completely before a second Calculator opens the
            // same folder.
            Calculator calc(folder);
            QVERIFY(calc.Start());
            CalculatorWindow& main = calc.windows->Main();
            SetExpressions(main, QStringLiteral("2*3"));
            // One answer is queued, so the first Save As gets a name. The second one finds the
            // queue empty and counts as cancelled.
            calc.messages.saveAnswers << work;
            main.SaveAs1()->trigger();
            QCOMPARE(calc.messages.saveRequests.size(), 1);
            QCOMPARE(calc.messages.saveRequests[0].filter, kFilter);
            QCOMPARE(calc.messages.saveRequests[0].defaultExtension, QStringLiteral("txt"));
            QCOMPARE(main.windowTitle(), work);
            QVERIFY(ReadFile(work).contains(QStringLiteral("Mathematical expressions\r\n{\r\n2*3\r\n}")));
            QVERIFY(ReadFile(work).startsWith(QStringLiteral("Constants\r\n{\r\nFROM = _from //Internal constant;\r\n")));

            // Cancelling the dialog leaves the plain caption.
            main.SaveAs1()->trigger();
            QCOMPARE(main.windowTitle(), QStringLiteral("Calculator"));
            calc.Close();
        }
        // The path of the successful save is remembered across runs, although the cancelled dialog
        // had already reset the caption.
        QVERIFY(ReadFile(folder.File("numora.ini")).contains(QStringLiteral("FilePath=") + work + "\r\n"));

        Calculator later(folder);
        QVERIFY(later.Start());
        CalculatorWindow& main = later.windows->Main();
        QCOMPARE(main.windowTitle(), folder.File("numora.txt"));  // the default workspace, as always at start
        QCOMPARE(main.ExpressionsPane()->toPlainText(), QString());
        later.messages.openAnswers << work;
        main.Open1()->trigger();
        QCOMPARE(later.messages.openRequests.size(), 1);
        QCOMPARE(later.messages.openRequests[0].filter, kFilter);
        // The program starts with the default workspace, but the open dialog starts at the path
        // remembered from the earlier run.
        QCOMPARE(later.messages.openRequests[0].initialPath, work);
        // The section comes back with the line end that stood before its closing brace, so the
        // pane has "2*3\n" where "2*3" was typed. The extra line adds no second result.
        QCOMPARE(main.ExpressionsPane()->toPlainText(), QStringLiteral("2*3\n"));
        QCOMPARE(Results(main), QStringLiteral("6"));
        QCOMPARE(main.windowTitle(), work);
        QVERIFY(later.messages.TakeShown().isEmpty());
    }

    void saveRefusesFailingDefinitions() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        // Kept to show that the refused save below leaves the file on disk untouched.
        const QString before = ReadFile(folder.File("numora.txt"));
        // Definitions are separated by commas, so these two lines fail as they stand. The version
        // further down differs in the comma alone and is accepted.
        main.DefinitionsPane()->setPlainText(QStringLiteral("y=1\nz=2"));
        QVERIFY(main.Save2()->isEnabled());
        main.Save2()->trigger();
        // A refused save shows in two places: the caption falls back to the plain name, and the
        // results pane holds some text.
        QCOMPARE(main.windowTitle(), QStringLiteral("Calculator"));
        QVERIFY(!Results(main).isEmpty());
        QCOMPARE(ReadFile(folder.File("numora.txt")), before);

        main.DefinitionsPane()->setPlainText(QStringLiteral("y=1,\nz=2"));
        main.Save2()->trigger();
        QCOMPARE(main.windowTitle(), folder.File("numora.txt"));
        QVERIFY(ReadFile(folder.File("numora.txt")).contains(QStringLiteral("User definitions\r\n{\r\ny=1,\r\nz=2\r\n}")));
    }

    void openingWhatCannotBeReadDisablesSave() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        calc.messages.openAnswers << folder.File("missing.txt");
        // The failed opening leaves the workspace without a file, so there is nothing Save could
        // write to.
        main.Open1()->trigger();
        QVERIFY(!main.Save2()->isEnabled());
        QCOMPARE(main.windowTitle(), QStringLiteral("Calculator"));

        const QString three = folder.File("three.txt");
        // Three brace sections, one short of the four a workspace needs, so the file is refused as
        // a whole with a message that names it.
        WriteFile(three, QStringLiteral("A\r\n{\r\n}\r\nB\r\n{\r\nx\r\n}\r\nC\r\n{\r\ny=1\r\n}\r\n"));
        calc.messages.openAnswers << three;
        main.Open1()->trigger();
        QCOMPARE(calc.messages.TakeShown(), QStringList{three + QStringLiteral(": Bad file format")});
        QVERIFY(!main.Save2()->isEnabled());

        // Titles do not matter, only the four brace sections.
        const QString good = folder.File("good.txt");
        WriteFile(good, QStringLiteral("{\r\nA = 1; B = A+1 //twice a;\r\n}\r\n{\r\nx\r\n}\r\n{\r\nq=B*10\r\n}\r\n"
                                       "whatever\r\n{\r\nq+B\r\n}\r\n"));
        calc.messages.openAnswers << good;
        main.Open1()->trigger();
        QVERIFY(calc.messages.TakeShown().isEmpty());
        QVERIFY(main.Save2()->isEnabled());
        // The sections build on each other: A = 1, B = A+1 = 2, q = B*10 = 20, and the expression
        // q+B gives 22.
        QCOMPARE(Results(main), QStringLiteral("22"));
        QTableView* grid = calc.windows->ConstantList().Grid();
        // The file defines two constants, so six of the eight rows come from elsewhere, and B, the
        // last one defined, is in the last row. Columns 1, 2 and 4 hold the name, the value and
        // the comment.
        QCOMPARE(grid->model()->rowCount(), 8);
        QCOMPARE(grid->model()->index(7, 1).data().toString(), QStringLiteral("B"));
        QCOMPARE(grid->model()->index(7, 2).data().toString(), QStringLiteral("2"));
        QCOMPARE(grid->model()->index(7, 4).data().toString(), QStringLiteral("twice a"));
    }

    void undoRedoAcrossThreeSaves() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        // The history is emptied first, so the indexes below count the saves of this test and
        // nothing else.
        main.ClearHistory1()->trigger();
        QCOMPARE(History(main), QStringLiteral("History Index: 0/0"));
        // The log is not emptied with the history, so its entries are counted from here.
        const int logged = LogEntries(folder);

        calc.messages.saveAnswers << folder.File("undo.txt");
        SetExpressions(main, QStringLiteral("1"));
        main.SaveAs1()->trigger();
        SetExpressions(main, QStringLiteral("2"));
        main.Save2()->trigger();
        main.Save2()->trigger();  // unchanged: no second entry
        SetExpressions(main, QStringLiteral("3"));
        main.Save2()->trigger();
        QCOMPARE(History(main), QStringLiteral("History Index: 3/3"));
        QCOMPARE(LogEntries(folder), logged + 3);
        QVERIFY(main.Undo1()->isEnabled());
        QVERIFY(!main.Redo1()->isEnabled());

        // Snapshots are numbered from zero, and after three saves the index stands at 3, past the
        // last one. The first Undo therefore goes to 2 and loads the third snapshot, "3", which is
        // already in the pane; the second goes to 1 and loads "2". Redo returns to 2.
        const struct {
            QAction* action;
            const char* index;
            const char* expressions;
        } steps[] = {
            {main.Undo1(), "History Index: 2/3", "3"},
            {main.Undo1(), "History Index: 1/3", "2"},
            {main.Redo1(), "History Index: 2/3", "3"},
        };
        for (const auto& step : steps) {
            step.action->trigger();
            QCOMPARE(History(main), QString::fromLatin1(step.index));
            QCOMPARE(main.ExpressionsPane()->toPlainText(), QString::fromLatin1(step.expressions));
            // Each expression is a single number, so its result is the same text.
            QCOMPARE(Results(main), QString::fromLatin1(step.expressions));
        }
        // Redo ends at the last snapshot, index 2 of 3, and does not go back to the 3/3 seen after
        // saving.
        QVERIFY(!main.Redo1()->isEnabled());
        QVERIFY(main.Undo1()->isEnabled());
        QCOMPARE(LogEntries(folder), logged + 3);  // loading a snapshot adds none
    }

    void fileMenuEnablesSaveByHasFile() {
        DataFolder folder;
        Calculator calc(folder);
        QVERIFY(calc.Start());
        CalculatorWindow& main = calc.windows->Main();
        calc.messages.openAnswers << folder.File("nothing.txt");
        // Opening a missing file is the way to a workspace without a file.
        main.Open1()->trigger();
        main.Save2()->setEnabled(true);  // whatever it was: opening the menu decides
        // The menu is not really opened here, so its signal is sent by hand. The slot behind it
        // must overrule the state forced on the line before.
        emit main.FileMenu()->aboutToShow();
        QVERIFY(!main.Save2()->isEnabled());
        calc.messages.saveAnswers << folder.File("again.txt");
        // Save As gives the workspace a file again, so the same signal must now enable Save.
        main.SaveAs1()->trigger();
        emit main.FileMenu()->aboutToShow();
        QVERIFY(main.Save2()->isEnabled());
        QVERIFY(QFile::exists(folder.File("again.txt")));
    }
};

// Supplies main() with a QApplication and runs the slots. The class is declared in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(FilesHistoryTest)
#include "files_history_test.moc"
