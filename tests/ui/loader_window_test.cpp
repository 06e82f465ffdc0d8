// Zelfin's window over real files: copies of the Access sample, Firebird
// files made by the test, the rate fixtures chosen as a user would.

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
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
        std::unique_ptr<LoaderWindow> window;
    };
    static std::unique_ptr<Setup> Start(const std::string& feedUrl = {}) {
        auto setup = std::make_unique<Setup>();
        setup->access = setup->folder.File("sample.mdb");
        QFile::copy(QStringLiteral(NUMORA_FIXTURES_DIR "/access/exchange-sample.mdb"), setup->access);
        QFile(setup->access).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        setup->firebird = setup->folder.File("rates.fdb");
        exchange::CreateExchangeDatabase(setup->firebird.toStdString(), {});
        const auto written = common::WriteTextFileAtomically(
            setup->folder.File("zelfin.ini").toStdString(),
            {"[Paths]", "ExchangeFileName=" + setup->access.toStdString(),
             "FirebirdFileName=" + setup->firebird.toStdString(), "FeedUrl=" + feedUrl});
        if (!written.ok()) qFatal("cannot write the settings");
        setup->window = std::make_unique<LoaderWindow>(setup->folder.Path().toStdString(), setup->messages);
        setup->window->show();
        return setup;
    }

private slots:
    void OpensBothDatabasesAtStart() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        QCOMPARE(w.objectName(), QStringLiteral("TForm1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelfin"));
        QCOMPARE(w.AccessCurrencies()->rowCount(), 181);
        QCOMPARE(w.AccessValute()->rowCount(), 5);
        QCOMPARE(w.AccessValute()->item(0, 4)->text(), QStringLiteral("139.6500"));  // JPY, 392, first
        QCOMPARE(w.FirebirdCurrencies()->rowCount(), 0);
        QCOMPARE(w.AccessPanel()->text(), s->access);
        QCOMPARE(w.FirebirdPanel()->text(), s->firebird);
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

        w.Action("LoadfromInternet1")->trigger();  // unchecked: ask for a file
        QVERIFY(!w.Action("LoadfromInternet1")->isChecked());
        s->messages.openAnswers << QStringLiteral(NUMORA_FIXTURES_DIR "/ecb/ecb-daily-2024-12-23.xml");
        s->messages.confirmAnswers << true;
        w.Action("toFirebirdFile1")->trigger();
        QCOMPARE(s->messages.confirmed, QStringList{"ARE YOU SURE TO LOAD XML FILE?"});
        QCOMPARE(s->messages.TakeShown(), QStringList{"stored 30, already stored 0"});
        const QStringList log = w.LogBox()->toPlainText().split('\n');
        QCOMPARE(log.size(), 3 + 6 * 30);
        QCOMPARE(log[1], QStringLiteral("Date: 12/23/2024"));
        QCOMPARE(w.DateGroup()->title(), QStringLiteral("Date: 12/23/2024"));
        QVERIFY(w.XmlBox()->toPlainText().contains("eurofxref"));
        QCOMPARE(w.FirebirdValute()->rowCount(), 35);
        QVERIFY(w.LoadMenu()->isEnabled());
    }

    void RefusesToLoadIntoAccessAndAsksForPaths() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        w.Action("toAccessFile1")->trigger();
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
        file.close();
        s->messages.openAnswers << bogus;
        s->messages.confirmAnswers << true;
        w.Action("OpenFirebirdFile1")->trigger();
        const QStringList shown = s->messages.TakeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("OpenFirebirdFile -> "), qPrintable(shown[0]));
        QCOMPARE(w.FirebirdPanel()->text(), QString());
        QVERIFY(w.Settings().firebirdPath.empty());
        QCOMPARE(w.Settings().accessPath, s->access.toStdString());
        QCOMPARE(w.AccessCurrencies()->rowCount(), 181);
        w.Action("toFirebirdFile1")->trigger();
        QCOMPARE(s->messages.TakeShown(), QStringList{"Please open Firebird file with exchange datas"});
    }

    void OpeningTheLoadMenuStopsACopyAndKeepsTheRowsCopied() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        bool onlyStopLive = false;
        // The copy lets events run before every row: a zero timer counts
        // rows that way, so the stop lands mid-copy however fast it runs.
        int rows = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, &w, [&] {
            if (++rows < 20) return;
            ticker.stop();
            onlyStopLive = w.Copying() && w.LoadMenu()->title() == "Stop..." &&
                           !w.menuBar()->actions()[0]->isEnabled() && !w.Action("toFirebirdFile1")->isEnabled();
            w.LoadMenu()->popup(w.mapToGlobal(QPoint(10, 10)));
        });
        ticker.start();
        w.Action("AccessFirebird1")->trigger();
        QVERIFY(onlyStopLive);
        QVERIFY(!w.Copying());
        QCOMPARE(w.LoadMenu()->title(), QStringLiteral("&Load..."));
        const int copied = w.FirebirdCurrencies()->rowCount();
        QVERIFY2(copied > 0 && copied < 181, qPrintable(QString::number(copied)));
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
        QCOMPARE(shown.join(" | "), QStringLiteral("stored 30, already stored 0"));
        QCOMPARE(w.FirebirdValute()->rowCount(), 35);
        QVERIFY(QFile::exists(s->folder.File("daily.xml")));

        auto hung = Start(server.Url("/hung").toStdString());
        LoaderWindow& h = *hung->window;
        QString titleMeanwhile;
        QTimer::singleShot(400, &h, [&] {
            titleMeanwhile = h.LoadMenu()->title();
            h.LoadMenu()->popup(h.mapToGlobal(QPoint(10, 10)));
        });
        h.Action("toFirebirdFile1")->trigger();
        QCOMPARE(titleMeanwhile, QStringLiteral("Stop..."));
        QCOMPARE(hung->messages.TakeShown(), QStringList{"Download cancelled"});
        QCOMPARE(h.LoadMenu()->title(), QStringLiteral("&Load..."));
        QVERIFY(h.Action("toFirebirdFile1")->isEnabled());
        QVERIFY(!QFile::exists(hung->folder.File("daily.xml")));
    }

    void HelpShowsTheVersionAndTheFeedAndTheSettingsAreWrittenSealed() {
        auto s = Start();
        LoaderWindow& w = *s->window;
        w.Action("Help1")->trigger();
        auto* help = w.HelpWindow();
        QVERIFY(help->isVisible());
        QCOMPARE(help->objectName(), QStringLiteral("TForm2"));
        QCOMPARE(help->Text()->toPlainText(),
                 QStringLiteral("Version Info = Zelfin v1.0.7\n\nLoad XML file manually from "
                                "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());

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
        QVERIFY(text.contains("Password=sodium-secretbox:"));
        QVERIFY(!text.contains("plumtreex"));
    }
};

QTEST_MAIN(LoaderWindowTest)
#include "loader_window_test.moc"
