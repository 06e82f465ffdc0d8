// The exchange windows, the Firebird user dialog and the history window,
// driven through their menus, keys and controls against real database files.

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "exchange/firebird_database.h"
#include "exchange/firebird_schema.h"
#include "exchange/iso_currencies.h"
#include "exchange/ui/exchange_history_window.h"
#include "exchange/ui/exchange_window.h"
#include "exchange/ui/firebird_user_dialog.h"
#include "tests/exchange/exchange_test_files.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"

using namespace numora::ui;
using namespace numora::ui::test;

namespace {

// Drives the two exchange windows, the Firebird user dialog and the history window with menu
// actions, clicks and key strokes, and checks what the user would then see. ExchangeFixture builds
// one application over its own data folder; a test calls calc.Start() first, then Open loads a
// database and Calculate fills in and runs a conversion. File dialogs and questions are answered
// from queues in calc.messages, so an answer has to be queued before the action that asks for it.
// Message boxes are collected there too, and TakeShown hands them over and empties the list, which
// keeps later checks apart from earlier ones.
void Type(QPlainTextEdit* edit, const QString& text) {
    edit->setFocus();
    // The old text is removed first, so the new text does not mix with it. keyClicks then sends
    // one character at a time, so the box changes with each: "1.2" passes through "1" and "1.",
    // and a window that evaluates at every change sees those too.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Clicks the row of `code` in a currency grid, as the user picks a currency.
bool Pick(QTableWidget* grid, const QString& code) {
    // Column 1 holds the currency code and must have an item in every row that is looked at. The
    // cell made current is in column 2, the name, because the code column starts out hidden. If no
    // row has the code, the selection stays as it was and the caller gets false.
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->item(row, 1)->text() == code) {
            grid->setCurrentCell(row, 2);
            return true;
        }
    }
    return false;
}

// Empty parts are kept by the split, so a blank line in the box shows up as an empty string in the
// list.
QStringList Lines(QPlainTextEdit* box) { return box->toPlainText().split('\n'); }

// The order of the members matters: calc is built on folder, and the references are taken from
// calc.windows, so each must come after what it uses. Destruction runs the other way, so the
// application is gone before its two folders are removed.
struct ExchangeFixture {
    DataFolder folder;
    QTemporaryDir files;
    Calculator calc{folder};
    CalculatorWindow& main = calc.windows->Main();
    ExchangeWindow& access = calc.windows->AccessExchange();
    ExchangeWindow& firebird = calc.windows->FirebirdExchange();
    ExchangeHistoryWindow& history = calc.windows->ExchangeHistory();

    // Returns the path of a copy made in the fixture's temporary folder, so a test works on its
    // own file and the copy disappears with the fixture.
    QString Sample() {
        return QString::fromStdString(
            numora::exchange_test::CopyAccessFixture("exchange-sample.mdb", files.path().toStdString()).string());
    }

    // File > Open in `window`, the file chosen and confirmed.
    void Open(ExchangeWindow& window, const QString& file) {
        // Both answers must be waiting before the trigger, since the file dialog and the
        // confirmation are answered while the action runs.
        calc.messages.openAnswers << file;
        calc.messages.confirmAnswers << true;
        window.Open1()->trigger();
    }

    // Dates are written month first, as in 12.31.2004. QVERIFY by default returns from this helper
    // alone, so an unknown code marks the test as failed and skips the click, but the calling test
    // goes on to its next line.
    void Calculate(ExchangeWindow& window, const QString& amount, const QString& from, const QString& to,
                   const QString& date = "12.31.2004") {
        Type(window.AmountBox(), amount);
        Type(window.DateBox(), date);
        QVERIFY(Pick(window.FromGrid(), from));
        QVERIFY(Pick(window.ToGrid(), to));
        QTest::mouseClick(window.CalculateButton(), Qt::LeftButton);
    }
};

}  // namespace

// QTest runs each private slot as a test of its own. Each slot builds its own application and
// folders, so the slots do not depend on their order.
class ExchangeWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void openingAnAccessFileShowsTheAccessWindowWithItsLists() {
        ExchangeFixture f;
        QVERIFY(f.calc.Start());
        // No file yet: the Firebird window is the one shown.
        f.main.ToolAction(ToolItem::Exchange)->trigger();
        QVERIFY(f.firebird.isVisible());
        QCOMPARE(f.firebird.windowTitle(), QString("Exchange"));
        // Without a file the button must answer with a message and do nothing else.
        QTest::mouseClick(f.firebird.CalculateButton(), Qt::LeftButton);
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"Please open Firebird/Access file with exchange datas"});

        const QString mdb = f.Sample();
        // The request is made in the Firebird window, but the chosen file is an Access one, so the
        // Access window has to take over and the Firebird window has to hide.
        f.Open(f.firebird, mdb);
        QCOMPARE(f.calc.messages.openRequests.last().filter,
                 QString("Access files (*.mdb)|*.mdb|Firebird files (*.FDB)|*.FDB"));
        QVERIFY(f.access.isVisible());
        QVERIFY(!f.firebird.isVisible());
        QCOMPARE(f.access.FromGrid()->rowCount(), 181);
        QCOMPARE(f.access.ReferenceGrid()->rowCount(), 1);
        QCOMPARE(f.access.ReferenceName()->text(), QString("Euro"));
        QCOMPARE(f.access.statusBar()->currentMessage(), mdb);
        QVERIFY(f.access.UseFile1()->isChecked());
        // Only the name column is shown until the pop-up menu says otherwise.
        QVERIFY(f.access.FromGrid()->isColumnHidden(0));
        QVERIFY(f.access.FromGrid()->isColumnHidden(1));
        QVERIFY(!f.access.FromGrid()->isColumnHidden(2));
        // The From grid and the To grid keep their own choice of columns: this item shows the code
        // column in the From grid, and the To grid must still hide it.
        f.access.ColumnItems(1)[1]->trigger();
        QVERIFY(!f.access.FromGrid()->isColumnHidden(1));
        QVERIFY(f.access.ToGrid()->isColumnHidden(1));

        // Options > Font reaches the three text boxes of both twins.
        f.main.Large1()->trigger();
        // The Firebird window is hidden at this point and must take the new font size all the
        // same.
        for (ExchangeWindow* window : {&f.access, &f.firebird}) {
            for (QPlainTextEdit* box : {window->AmountBox(), window->ResultsBox(), window->DateBox()}) {
                QCOMPARE(box->font().pixelSize(), 27);
            }
        }
    }

    void calculatesWithCrossRatesAndRateLines() {
        ExchangeFixture f;
        QVERIFY(f.calc.Start());
        f.Open(f.firebird, f.Sample());
        // The rates in the file are per euro, the reference currency, so dollars to pounds goes
        // through it: 100 * 0.7048 / 1.3621 = 51.7436, shown with four decimals.
        f.Calculate(f.access, "100", "USD", "GBP");
        QCOMPARE(f.access.ResultsBox()->toPlainText(), QString("51.7436 GBP"));
        QCOMPARE(f.access.AmountGroup()->title(), QString("Currency: 100 USD"));
        QCOMPARE(f.access.DateGroup()->title(), QString("Exchange date: 12.31.2004"));
        QCOMPARE(f.access.FromName()->text(), QString("US Dollar"));

        // Switching the rate lines on clears the old result, which was written without them. The
        // next calculation adds them.
        f.access.Exchangerate1()->trigger();
        QCOMPARE(f.access.ResultsBox()->toPlainText(), QString());
        f.Calculate(f.access, "1.5", "EUR", "USD");
        // 1.5 * 1.3621 = 2.04315 is shown as 2.0432. After a blank line come the rate that was
        // used and a function definition in the calculator's own syntax that does the same
        // conversion.
        QCOMPARE(Lines(f.access.ResultsBox()),
                 (QStringList{"2.0432 USD", "", "ExchangeDate= 12.31.2004, Currency= EUR, Nominal= 1, Value= 1.3621 USD",
                              "EUR2USD_12_31_2004_EUR(curr)~if(IsCurrency(curr),curr/1*1.3621)"}));
        QVERIFY(f.calc.messages.TakeShown().isEmpty());

        // The amount is an expression, and "true" is a valid one whose value is no amount of
        // money. In the full appearance the refusal comes as a message box.
        f.Calculate(f.access, "true", "EUR", "USD");
        QCOMPARE(f.calc.messages.TakeShown(), QStringList{"Currency: incorrect currency type"});
    }

    void quickAppearanceRepeatsTheLastConversion() {
        ExchangeFixture f;
        QVERIFY(f.calc.Start());
        f.Open(f.firebird, f.Sample());
        // This conversion sets the currencies and the date that the quick appearance goes on
        // using.
        f.Calculate(f.access, "1", "USD", "GBP");
        const QSize full = f.access.size();
        f.access.Quick1()->trigger();
        // The date and the reference currency move into the title, as the reference grid is hidden
        // in this appearance.
        QCOMPARE(f.access.ResultsGroup()->title(), QString("Date: 12.31.2004   Ref: EUR"));
        QVERIFY(!f.access.ButtonPanel()->isVisible());
        QVERIFY(!f.access.ReferenceGrid()->isVisible());
        QVERIFY(f.access.width() < full.width());
        // Each change evaluates at once; 1.2 * 0.7048 / 1.3621 = 0.620924...
        Type(f.access.AmountBox(), "1.2");
        QCOMPARE(f.access.ResultsBox()->toPlainText(), QString("0.6209 GBP"));
        QCOMPARE(f.access.AmountGroup()->title(), QString("Currency: 1.2 USD"));
        // The open parenthesis makes the expression fail. The reason goes into the results box,
        // because a message box at each key stroke would stop the typing.
        Type(f.access.AmountBox(), "(1");
        QVERIFY(f.access.ResultsBox()->toPlainText().startsWith("Currency: "));
        // From here a failing amount gives the single word ERROR in place of the reason.
        f.access.Errormessage1()->trigger();
        Type(f.access.AmountBox(), "(2");
        QCOMPARE(f.access.ResultsBox()->toPlainText(), QString("ERROR"));
        QVERIFY(f.calc.messages.TakeShown().isEmpty());

        f.access.Full1()->trigger();
        QCOMPARE(f.access.ResultsGroup()->title(), QString("Results:"));
        QVERIFY(f.access.ButtonPanel()->isVisible());
        // The size taken before the switch has to come back exactly.
        QCOMPARE(f.access.size(), full);
    }

    void escapeKeepsAmountsInTheHistory() {
        ExchangeFixture f;
        QVERIFY(f.calc.Start());
        f.Open(f.firebird, f.Sample());
        QTableWidget* grid = f.history.Grid();
        // An empty history still has one row, the blank one at the end.
        QCOMPARE(grid->rowCount(), 1);
        for (const char* amount : {"100*2", "100*2", "5"}) {
            Type(f.access.AmountBox(), amount);
            // Escape stores the amount as it was typed, "100*2" and not 200, then clears the box
            // and its title.
            QTest::keyClick(f.access.AmountBox(), Qt::Key_Escape);
            QCOMPARE(f.access.AmountBox()->toPlainText(), QString());
            QCOMPARE(f.access.AmountGroup()->title(), QString("Currency:"));
        }
        // The repeated amount is kept once; the last row stays empty.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 0)->text(), QString("1"));
        QCOMPARE(grid->item(1, 0)->text(), QString("2"));
        QCOMPARE(grid->item(1, 1)->text(), QString("5"));
        QCOMPARE(grid->item(2, 1)->text(), QString());

        // Recalling goes into the window of the current form.
        f.access.History1()->trigger();
        // The cell positions used below are right once the window is on screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&f.history));
        const QRect cell = grid->visualItemRect(grid->item(0, 1));
        // An item view accepts a double click on the cell that was pressed just before, so a plain
        // click goes first, as with a real mouse.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.access.AmountBox()->toPlainText(), QString("100*2"));
        const QRect empty = grid->visualItemRect(grid->item(2, 1));
        // The box is given a text first, so that a double click on the blank row would be noticed
        // if it replaced the amount with nothing.
        Type(f.access.AmountBox(), "7");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, empty.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, empty.center());
        QCOMPARE(f.access.AmountBox()->toPlainText(), QString("7"));

        f.history.Clearhistory1()->trigger();
        QCOMPARE(grid->rowCount(), 1);
        Type(f.access.AmountBox(), "5");
        QTest::keyClick(f.access.AmountBox(), Qt::Key_Escape);
        // Clearing also restarts the numbers in column 0, so the next amount is 1 again.
        QCOMPARE(grid->item(0, 0)->text(), QString("1"));
    }

    void firebirdWindowAsksTheUserAndReadsItsFile() {
        ExchangeFixture f;
        QVERIFY(f.calc.Start());
        const std::string fdb = (f.files.path() + "/rates.fdb").toStdString();
        numora::exchange_test::MakeFirebirdFile(fdb, true);
        f.main.ToolAction(ToolItem::Exchange)->trigger();

        FirebirdUserDialog& dialog = f.calc.windows->FirebirdUser();
        // The dialog holds up the action that opens it until it is closed, so its input has to be
        // scheduled beforehand. The zero timer fires as soon as the dialog's event loop runs.
        QTimer::singleShot(0, &dialog, [&dialog] {
            QCOMPARE(dialog.windowTitle(), QString("Firebird user"));
            QCOMPARE(dialog.PasswordField()->echoMode(), QLineEdit::Password);
            dialog.UserField()->setText("reader");
            dialog.PasswordField()->setText("secret");
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        f.calc.messages.openAnswers << QString::fromStdString(fdb);
        f.calc.messages.confirmAnswers << true;
        f.firebird.UseFile1()->trigger();
        // This menu item offers Firebird files alone, while File > Open offers both kinds.
        QCOMPARE(f.calc.messages.openRequests.last().filter, QString("Firebird files (*.FDB)|*.FDB"));
        QVERIFY(f.firebird.UseFile1()->isChecked());
        QCOMPARE(f.firebird.FromGrid()->rowCount(), 181);

        // "Last" stands in place of a date. 100 / 1.3621 = 73.4160, and the closing zero is
        // dropped from the result.
        f.Calculate(f.firebird, "100", "USD", "EUR", "Last");
        QCOMPARE(f.firebird.ResultsBox()->toPlainText(), QString("73.416 EUR"));
        QVERIFY(f.calc.messages.TakeShown().isEmpty());

        // Leaving the file empties the window.
        f.firebird.UseFile1()->trigger();
        QVERIFY(!f.firebird.UseFile1()->isChecked());
        QCOMPARE(f.firebird.FromGrid()->rowCount(), 0);

        // Cancel closes the window and brings the calculator back.
        f.firebird.Hide1()->trigger();
        // The calculator was hidden from the exchange window's own menu, so closing that window
        // must bring it back, or no window would be left to the user.
        QVERIFY(!f.main.isVisible());
        QTest::mouseClick(f.firebird.CancelButton(), Qt::LeftButton);
        QVERIFY(!f.firebird.isVisible());
        QVERIFY(f.main.isVisible());
        QVERIFY(f.firebird.Show1()->isChecked());
    }

    void theSettingsFileNamePicksAndOpensTheWindowAtStart() {
        DataFolder folder;
        QTemporaryDir files;
        const QString mdb = QString::fromStdString(
            numora::exchange_test::CopyAccessFixture("exchange-sample.mdb", files.path().toStdString()).string());
        // The settings have to be on disk before the Calculator is built, as the windows read them
        // when they are created. That is why this test does without ExchangeFixture, which builds
        // both at once.
        WriteFile(folder.File("numora.ini"), "[Paths]\r\nExchangeFileName=" + mdb + "\r\n");
        Calculator calc(folder);
        QVERIFY(calc.Start());
        ExchangeWindow& access = calc.windows->AccessExchange();
        ExchangeWindow& firebird = calc.windows->FirebirdExchange();
        // Only the window of the file's form opened it at creation.
        QCOMPARE(access.FromGrid()->rowCount(), 181);
        QCOMPARE(firebird.FromGrid()->rowCount(), 0);
        calc.windows->Main().ToolAction(ToolItem::Exchange)->trigger();
        QVERIFY(access.isVisible());
        QVERIFY(!firebird.isVisible());
    }

    void aDatabaseThatCannotBeOpenedIsForgotten() {
        ExchangeFixture f;
        QVERIFY(f.calc.Start());
        const QString junk = f.files.path() + "/junk.mdb";
        WriteFile(junk, "not a database");
        f.Open(f.firebird, junk);
        // TakeShown empties the list, so the result is kept for the two checks that follow.
        const QStringList shown = f.calc.messages.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].startsWith("OpenAccessFile -> "));
        // After the failure the window must be as if no file had been chosen: the menu item
        // unchecked and the grid empty.
        QVERIFY(!f.access.UseFile1()->isChecked());
        QCOMPARE(f.access.FromGrid()->rowCount(), 0);
    }
};

QTEST_MAIN(ExchangeWindowsTest)
#include "exchange_windows_test.moc"
