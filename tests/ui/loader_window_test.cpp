// Zelfin's window over real files: copies of the Access sample, Firebird
// files made by the test, the rate fixtures chosen as a user would.

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "common/text_file.h"
#include "exchange/firebird_schema.h"
#include "loader/ui/loader_help_window.h"
#include "loader/ui/loader_window.h"
#include "tests/loader/loader_test_files.h"
#include "tests/loader/local_http_server.h"
#include "ui_test_support.h"

using namespace numora;
using numora::ui::LoaderWindow;
using numora::ui::test::DataFolder;
using numora::ui::test::ScriptedMessages;

class LoaderWindowTest : public QObject {
    Q_OBJECT

    // A data folder with the Access sample and an empty Firebird file (no
    // currencies) named in the settings.
    struct Setup {
        DataFolder folder;
        QString access, firebird;
        ScriptedMessages messages;
        // Last, so that it is destroyed first, while the messages object it was given and the
        // folder with its databases still exist.
        std::unique_ptr<LoaderWindow> window;
    };
    // The Setup lives on the heap, so messages keeps its address when the pointer is handed to the
    // test. An address left out is written as a key with an empty value.
    static std::unique_ptr<Setup> Start(const std::string& feedUrl = {}, const std::string& days90Url = {}) {
        auto setup = std::make_unique<Setup>();
        setup->access = setup->folder.File("sample.mdb");
        QFile::copy(QStringLiteral(NUMORA_FIXTURES_DIR "/access/exchange-sample.mdb"), setup->access);
        // QFile::copy carries the source's permissions over, so a read-only fixture would give a
        // copy that cannot be written.
        QFile(setup->access).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        setup->firebird = setup->folder.File("rates.fdb");
        exchange::CreateExchangeDatabase(setup->firebird.toStdString(), {});
        // Must come before the window is made, which opens both databases from these paths at
        // once.
        const auto written = common::WriteTextFileAtomically(
            setup->folder.File("zelfin.ini").toStdString(),
            {"[Paths]", "ExchangeFileName=" + setup->access.toStdString(),
             "FirebirdFileName=" + setup->firebird.toStdString(), "FeedUrl=" + feedUrl, "Days90Url=" + days90Url});
        // Ends the whole run: QVERIFY cannot return from a function that has a result, and no test
        // makes sense without the settings.
        if (!written.ok()) qFatal("cannot write the settings");
        setup->window = std::make_unique<LoaderWindow>(setup->folder.Path().toStdString(), setup->messages);
        // A child widget counts as visible only inside a shown window, and several tests ask
        // isVisible().
        setup->window->show();
        return setup;
    }

private slots:
    void OpensBothDatabasesAtStart() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        QCOMPARE(w.objectName(), QStringLiteral("TForm1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelfin"));
        // The sample's own row counts, 181 and 5. Other tests build on them, such as the 186 steps
        // of the copy's progress bar.
        QCOMPARE(w.AccessCurrencies()->rowCount(), 181);
        QCOMPARE(w.AccessValute()->rowCount(), 5);
        QCOMPARE(w.AccessValute()->item(0, 4)->text(), QStringLiteral("139.6500"));  // JPY, 392, first
        QCOMPARE(w.FirebirdCurrencies()->rowCount(), 0);
        QCOMPARE(w.AccessPanel()->text(), s->access);
        QCOMPARE(w.FirebirdPanel()->text(), s->firebird);
        // Integer division: for an odd window width the half is rounded down.
        QCOMPARE(w.AccessPanel()->width(), w.width() / 2);
        QVERIFY(s->messages.TakeShown().isEmpty());
    }

    void CopiesThenLoadsAChosenFile() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        w.Action("AccessFirebird1")->trigger();
        QCOMPARE(w.FirebirdCurrencies()->rowCount(), 181);
        QCOMPARE(w.FirebirdValute()->rowCount(), 5);
        QVERIFY(s->messages.TakeShown().isEmpty());
        // The counts stay in the window when the copy ends.
        QCOMPARE(w.LogBox()->toPlainText(),
                 QStringLiteral("Currencies: copied 181, already there 0\nValute: copied 5, already there 0"));
        QVERIFY(!w.Progress()->isVisible());

        // The action is checkable and starts checked, so one trigger turns it off.
        w.Action("LoadfromInternet1")->trigger();  // unchecked: ask for a file
        QVERIFY(!w.Action("LoadfromInternet1")->isChecked());
        // Both answers are queued before the load, which asks for the file and the confirmation
        // while trigger() runs.
        s->messages.openAnswers << QStringLiteral(NUMORA_FIXTURES_DIR "/ecb/ecb-daily-2024-12-23.xml");
        s->messages.confirmAnswers << true;
        w.Action("toFirebirdFile1")->trigger();
        QCOMPARE(s->messages.confirmed, QStringList{"ARE YOU SURE TO LOAD XML FILE?"});
        QCOMPARE(s->messages.TakeShown(), QStringList{"stored 30, already stored 0"});
        const QStringList log = w.LogBox()->toPlainText().split('\n');
        // 183 lines: six for each of the 30 rates and three more. The date at log[1] also shows
        // that the two lines of the copy are gone.
        QCOMPARE(log.size(), 3 + 6 * 30);
        QCOMPARE(log[1], QStringLiteral("Date: 12/23/2024"));
        QCOMPARE(w.DateGroup()->title(), QStringLiteral("Date: 12/23/2024"));
        QVERIFY(w.XmlBox()->toPlainText().contains("eurofxref"));
        // The 5 rows copied from Access and the 30 just stored.
        QCOMPARE(w.FirebirdValute()->rowCount(), 35);
        QVERIFY(w.LoadMenu()->isEnabled());
    }

    // The refusal is one message that points to the copy command, and the Access table keeps its 5
    // rows.
    void RefusesToLoadIntoAccessAndAsksForPaths() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        w.Action("toAccessFile1")->trigger();
        // Kept in a local because TakeShown() empties the list; a second call would not return the
        // same messages.
        const QStringList shown = s->messages.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].contains("Options > Access->Firebird"));
        QCOMPARE(w.AccessValute()->rowCount(), 5);
    }

    void AFailedFirebirdOpenClearsOnlyTheFirebirdPath() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        const QString bogus = s->folder.File("bogus.fdb");
        QFile file(bogus);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database");
        // Closed before the window opens it, so that the text is really on disk.
        file.close();
        s->messages.openAnswers << bogus;
        s->messages.confirmAnswers << true;
        w.Action("OpenFirebirdFile1")->trigger();
        const QStringList shown = s->messages.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("OpenFirebirdFile -> "), qPrintable(shown[0]));
        // The failed path disappears from both the panel and the settings, while the Access path
        // and its loaded table stay as they were.
        QCOMPARE(w.FirebirdPanel()->text(), QString());
        QVERIFY(w.Settings().firebirdPath.empty());
        QCOMPARE(w.Settings().accessPath, s->access.toStdString());
        QCOMPARE(w.AccessCurrencies()->rowCount(), 181);
        // With the path cleared, the load stops at once and asks for a Firebird file.
        w.Action("toFirebirdFile1")->trigger();
        QCOMPARE(s->messages.TakeShown(), QStringList{"Please open Firebird file with exchange datas"});
    }

    void OpeningTheLoadMenuStopsACopyAndKeepsTheRowsCopied() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        bool onlyStopLive = false;
        bool progressShown = false;
        // The copy lets events run before every row: a zero timer counts
        // rows that way, so the stop lands mid-copy however fast it runs.
        int rows = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, &w, [&] {
            // The first 19 ticks only count; the 20th goes on.
            if (++rows < 20) return;
            // Stopped before the menu opens, so that this part runs just once.
            ticker.stop();
            // Stored in flags and verified after the copy: a QVERIFY in here would leave only the
            // lambda, and the test would go on.
            onlyStopLive = w.Copying() && w.LoadMenu()->title() == "Stop..." &&
                           !w.menuBar()->actions()[0]->isEnabled() && !w.Action("toFirebirdFile1")->isEnabled();
            // The bar covers both tables: 181 currencies + 5 valute rows = 186.
            progressShown = w.Progress()->isVisible() && w.StopButton()->isVisible() &&
                            w.Progress()->maximum() == 186 && w.Progress()->text().endsWith(" of 186 rows");
            // popup() returns at once, unlike exec(), so the copy gets control back and can end.
            w.LoadMenu()->popup(w.mapToGlobal(QPoint(10, 10)));
        });
        ticker.start();
        w.Action("AccessFirebird1")->trigger();
        QVERIFY(onlyStopLive);
        QVERIFY(progressShown);
        QVERIFY(w.LogBox()->toPlainText().endsWith("Stopped: the rows copied so far are kept"));
        QVERIFY(!w.Copying());
        QCOMPARE(w.LoadMenu()->title(), QStringLiteral("&Load..."));
        const int copied = w.FirebirdCurrencies()->rowCount();
        // How many rows get through is not fixed, only that it is some but not all.
        QVERIFY2(copied > 0 && copied < 181, qPrintable(QString::number(copied)));
        // The currencies are copied first, so a stop among them leaves this table empty.
        QCOMPARE(w.FirebirdValute()->rowCount(), 0);
        QVERIFY(w.menuBar()->actions()[0]->isEnabled());
    }

    void DownloadsTheFeedAndLoadsItAsStopCancelsAHungOne() {
        loader_test::LocalHttpServer server;
        server.Set("/daily", {200, loader_test::ReadFixture("ecb/ecb-daily-2024-12-23.xml")});
        server.Set("/hung", {200, "<E>", 100});
        auto s = Start(server.Url("/daily").toStdString());
        LoaderWindow& w = *s->window;
        w.Action("AccessFirebird1")->trigger();  // the file holds no currencies before
        w.Action("toFirebirdFile1")->trigger();  // "&Load from Internet" is checked at start
        const QStringList shown = s->messages.TakeShown();
        // Joined into one string, so that a failure prints every message and not just the first
        // difference.
        QCOMPARE(shown.join(" | "), QStringLiteral("stored 30, already stored 0"));
        QCOMPARE(w.FirebirdValute()->rowCount(), 35);
        QVERIFY(QFile::exists(s->folder.File("daily.xml")));

        auto hung = Start(server.Url("/hung").toStdString());
        LoaderWindow& h = *hung->window;
        QString titleMeanwhile;
        // Armed before the trigger, which blocks until the download ends. The answer must still be
        // pending after 400 ms, or the menu would no longer read "Stop...".
        QTimer::singleShot(400, &h, [&] {
            titleMeanwhile = h.LoadMenu()->title();
            h.LoadMenu()->popup(h.mapToGlobal(QPoint(10, 10)));
        });
        h.Action("toFirebirdFile1")->trigger();
        QCOMPARE(titleMeanwhile, QStringLiteral("Stop..."));
        // The stop note comes first and the counts follow even when nothing was stored.
        QCOMPARE(hung->messages.TakeShown(),
                 (QStringList{"Stopped: the days stored so far are kept", "stored 0, already stored 0"}));
        QCOMPARE(h.LoadMenu()->title(), QStringLiteral("&Load..."));
        QVERIFY(h.Action("toFirebirdFile1")->isEnabled());
        // A cancelled download leaves no file behind, unlike the finished one above.
        QVERIFY(!QFile::exists(hung->folder.File("daily.xml")));
    }

    void TheNinetyDaysComeFromTheirAddress() {
        loader_test::LocalHttpServer server;
        server.Set("/90d", {200, loader_test::ReadFixture("ecb/ecb-hist-90d-2020-12-10.xml")});
        // Only the 90-day address is set and the daily one is empty, so taking the wrong one could
        // not give these rows.
        auto s = Start({}, server.Url("/90d").toStdString());
        LoaderWindow& w = *s->window;
        w.Action("AccessFirebird1")->trigger();
        w.Action("days90toFirebirdFile1")->trigger();
        QCOMPARE(s->messages.TakeShown(), QStringList{"stored 2048, already stored 0"});
        QCOMPARE(w.DateGroup()->title(), QStringLiteral("Date: 09/14/2020"));
        QCOMPARE(w.FirebirdValute()->rowCount(), 5 + 2048);
        QVERIFY(QFile::exists(s->folder.File("days-90.xml")));
        QVERIFY(!w.Progress()->isVisible());
    }

    // A long history chosen as a file: the bar moves and Stop keeps the
    // whole days stored before it.
    void TheHistoryShowsItsProgressAndStops() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        w.Action("AccessFirebird1")->trigger();
        const QString history = s->folder.File("history.xml");
        {
            // 3,000 days from the fixture's first day, each under its own date.
            const QByteArray fixture = loader_test::ReadFixture("ecb/ecb-daily-2024-12-23.xml");
            const qsizetype from = fixture.indexOf("<Cube time="), to = fixture.lastIndexOf("</Cube>");
            // The last closing tag ends the outer Cube and the one before it ends the day. The 7
            // is the length of "</Cube>", so the cut includes that tag.
            const QByteArray day = fixture.mid(from, fixture.lastIndexOf("</Cube>", to - 1) + 7 - from);
            QByteArray document = "<E><Cube>";
            // Every pass adds exactly day.size() bytes, as both dates have 10 characters. With the
            // 9 bytes of "<E><Cube>" in front, the size falls short after 2,999 days and passes
            // the limit after 3,000.
            for (QDate date(2010, 1, 1); document.size() < 3000 * day.size(); date = date.addDays(1)) {
                // replace() changes the array it is called on, so each day starts from a new copy
                // of the template.
                document += QByteArray(day).replace("2024-12-23", date.toString(Qt::ISODate).toLatin1());
            }
            // Goes out of scope with this block, which flushes and closes it before the window
            // reads the file.
            QFile file(history);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(document + "</Cube></E>");
        }
        w.Action("LoadfromInternet1")->trigger();
        s->messages.openAnswers << history;
        s->messages.confirmAnswers << true;
        QString seen;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, &w, [&] {
            // Waits for a tick on which the bar has moved; a stop before that could leave no
            // stored rows to check.
            if (!w.Loading() || !w.Progress()->isVisible() || w.Progress()->value() <= 0) return;
            ticker.stop();
            // Read before the click, since the bar is hidden once the load ends.
            seen = w.Progress()->text();
            QTest::mouseClick(w.StopButton(), Qt::LeftButton);
        });
        ticker.start();
        w.Action("historytoFirebirdFile1")->trigger();
        QVERIFY2(QRegularExpression("^\\d+ days, \\d+ rows$").match(seen).hasMatch(), qPrintable(seen));
        const QStringList shown = s->messages.TakeShown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], QStringLiteral("Stopped: the days stored so far are kept"));
        const int rows = w.FirebirdValute()->rowCount() - 5;
        QCOMPARE(shown[1], QStringLiteral("stored %1, already stored 0").arg(rows));
        // Each day holds 30 rates, so a remainder would mean a day stored in part; fewer than
        // 90,000 rows prove that the load was cut short.
        QVERIFY2(rows > 0 && rows < 3000 * 30 && rows % 30 == 0, qPrintable(QString::number(rows)));
        QVERIFY(!w.Progress()->isVisible());
        QVERIFY(!w.Loading());
    }

    void HelpShowsTheVersionAndTheFeedAndTheSettingsAreWrittenSealed() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        w.Action("Help1")->trigger();
        auto* help = w.HelpWindow();
        QVERIFY(help->isVisible());
        // A dialog of the main window, opened over it.
        QCOMPARE(help->parentWidget(), &w);
        QCOMPARE(help->windowType(), Qt::Dialog);
        QVERIFY(w.frameGeometry().contains(help->frameGeometry().center()));
        QCOMPARE(help->objectName(), QStringLiteral("TForm2"));
        // Compared whole, so a new version number or feed address has to be changed here as well.
        QCOMPARE(help->Text()->toPlainText(),
                 QStringLiteral("Version Info = Zelfin v1.0.7\n\nLoad XML file manually from "
                                "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());

        // Closing the window writes the settings, so the file is read only after this.
        w.close();
        const auto lines = common::ReadTextFile(s->folder.File("zelfin.ini").toStdString());
        QVERIFY(lines.ok());
        const QString text = QString::fromStdString([&] {
            std::string all;
            for (const auto& line : lines.value()) all += line + "\n";
            return all;
        }());
        QVERIFY(text.contains("[FormPos]"));
        QVERIFY(text.contains("FirebirdFileName=" + s->firebird));
        // The password must be on disk in its sealed form, marked by this prefix.
        QVERIFY(text.contains("Password=sodium-secretbox:"));
        QVERIFY(!text.contains("plumtreex"));
    }
};

QTEST_MAIN(LoaderWindowTest)
#include "loader_window_test.moc"
