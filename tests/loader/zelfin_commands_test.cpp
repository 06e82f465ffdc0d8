// The built zelfin run as a script or cron would: load, copy, create.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "common/text_file.h"
#include "exchange/firebird_database.h"
#include "exchange/firebird_schema.h"
#include "local_http_server.h"
#include "loader_test_files.h"
#include "tests/common/scratch_folder.h"
#include "tests/exchange/firebird_server.h"

namespace {

using numora::exchange::FirebirdDatabase;
using numora::exchange::Rate;
using numora::loader_test::Fixture;
using numora::loader_test::NewExchangeFile;
using numora::loader_test::ValuteRows;

// Runs the built zelfin as a child process, with a scratch folder as its data folder, and checks
// its exit status, both output streams, the files it leaves and the rows in the database. The
// tests expect status 0 when all was done, 1 when something was not stored, copied or read, and 2
// for a wrong command line. Most go through the Zelfin helper, whose event loop lets a server in
// the test process answer the child. The tests that need a terminal or a pending signal set up
// their own QProcess, because they change the child before it starts.
struct Outcome {
    // The exit code, or -1 when the process did not exit normally, which keeps a crash apart from
    // the statuses 0, 1 and 2.
    int status;
    std::string out, err;
};

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Runs zelfin with its data folder in `home`, serving events meanwhile so
// that a server inside this process can answer it.
Outcome Zelfin(const std::filesystem::path& home, const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the test's own environment, so the child keeps the rest of it. The
    // settings and the downloaded documents are then looked for and written in `home`, where the
    // tests read them.
    environment.insert("ZELFIN_HOME", Text(home));
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot be started reports an error and never sends finished, so without this
    // connection the loop would wait forever.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(ZELFIN_PATH, args);
    // A blocking waitForFinished here would leave a LocalHttpServer in this process unable to
    // answer, and the child waiting for it.
    loop.exec();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// A line counts once its newline is there: "a\nb\n" gives two lines, "a\nb" gives one, and an
// empty text none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(ZelfinLoad, StoresTheDayFromAFileAndPrintsTheDateBox) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "x.fdb");
    const QString xml = Text(Fixture("ecb/ecb-daily-2024-12-23.xml"));
    const Outcome run = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--xml", xml});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto out = Lines(run.out);
    ASSERT_EQ(out.size(), 3u + 6u * 30u);
    EXPECT_EQ(out[1], "Date: 12/23/2024");
    // Three header lines, then the first currency's block, whose sixth line is the value. The log
    // goes to standard output and the counts to standard error, so a script can keep them apart.
    EXPECT_EQ(out[8], "Value: 1.0393");
    EXPECT_EQ(run.err, "stored 30, already stored 0\n");
    // The same command again finds every row in place.
    EXPECT_EQ(Zelfin(folder.path(), {"load", "--firebird", Text(file), "--xml", xml}).err,
              "stored 0, already stored 30\n");
    // The headless form reads the settings and never writes them.
    EXPECT_FALSE(std::filesystem::exists(folder / "zelfin.ini"));
    FirebirdDatabase db(file.string(), {});
    // 0.82995 has five decimals, so it is held as 8.2995 for a nominal of -10, and 8.2995 is 82995
    // ten-thousandths.
    EXPECT_EQ(db.FindRate(978, 826, QDate(2024, 12, 23)), (Rate{-10, 82995}));
}

TEST(ZelfinLoad, ReportsWhatWasNotStoredWithStatusOne) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "x.fdb");  // the ISO list only
    const QString old = Text(Fixture("ecb/ecb-daily-2010-04-20.xml"));
    const Outcome unknown = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--xml", old});
    EXPECT_EQ(unknown.status, 1);
    // The counts follow the message even though nothing was stored, and standard output stays
    // empty because the only day was refused.
    EXPECT_EQ(unknown.err, "Unknown Currency: EEK\nstored 0, already stored 0\n");
    EXPECT_EQ(unknown.out, "");
    // The retired currencies added, the day stores whole.
    const Outcome added = Zelfin(folder.path(), {"create", "--add-retired", Text(file)});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "Added 9 retired currencies to " + file.string() + " (2 already there)\n");
    const Outcome retried = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--xml", old});
    EXPECT_EQ(retried.status, 0) << retried.err;
    EXPECT_EQ(retried.err, "stored 33, already stored 0\n");
    // Adding twice is harmless: the 9 added before and the 2 that were there make the 11 found
    // now.
    EXPECT_EQ(Zelfin(folder.path(), {"create", "--add-retired", Text(file)}).out,
              "Added 0 retired currencies to " + file.string() + " (11 already there)\n");

    // As numora-calc reads files: a FIFO or a folder is refused, never waited on.
    const auto fifo = folder / "rates.fifo";
    // Nobody writes to this FIFO, so a plain open for reading would block and the run would not
    // end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& [path, why] : {std::pair{fifo, "not a regular file"}, std::pair{folder.path(), "it is a folder"}}) {
        const Outcome refused = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--xml", Text(path)});
        EXPECT_EQ(refused.status, 1);
        // The text is compared whole, so this also shows that no counts line follows when the
        // document could not be read.
        EXPECT_EQ(refused.err, "Cannot read '" + path.string() + "': " + why + "\n");
    }

    // Well-formed XML without a day list: it is refused for its content, with one message and no
    // counts.
    numora::testing::WriteBytes(folder / "bad.xml", "<E><Day/></E>");
    const Outcome bad = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--xml", Text(folder / "bad.xml")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "Bad file format!!!\n");
    EXPECT_EQ(bad.out, "");

    const Outcome access = Zelfin(folder.path(), {"load", "--firebird", Text(Fixture("access/exchange-sample.mdb")),
                                                  "--xml", Text(Fixture("ecb/ecb-daily-2024-12-23.xml"))});
    EXPECT_EQ(access.status, 1);
    // The message sends the user to the menu entry that copies Access data into Firebird.
    EXPECT_NE(access.err.find("Options > Access->Firebird"), std::string::npos) << access.err;

    const Outcome missing = Zelfin(folder.path(), {"load", "--firebird", Text(folder / "none.fdb"), "--xml",
                                                   Text(Fixture("ecb/ecb-daily-2024-12-23.xml"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("OpenFirebirdFile -> ", 0), 0u) << missing.err;
}

TEST(ZelfinLoad, DownloadsFromTheGivenAddress) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "x.fdb");
    numora::loader_test::LocalHttpServer server;
    const QByteArray document = numora::loader_test::ReadFixture("ecb/ecb-daily-2024-12-23.xml");
    server.Set("/stats/eurofxref/eurofxref-daily.xml", {200, document});
    server.Set("/empty", {200, ""});
    // This answer has to take longer than the one second that --timeout allows below.
    server.Set("/slow", {200, "<E>", 200});

    const Outcome run =
        Zelfin(folder.path(), {"load", "--firebird", Text(file), "--url", server.Url("/stats/eurofxref/eurofxref-daily.xml")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "stored 30, already stored 0\n");
    // The document is kept in the data folder byte for byte as it was served.
    EXPECT_EQ(numora::testing::ReadBytes(folder / "daily.xml"), document.toStdString());

    // A status of 200 with no body counts as a failed connection, not as a badly formed document.
    const Outcome empty = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--url", server.Url("/empty")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "Connection error\n");
    const Outcome slow =
        Zelfin(folder.path(), {"load", "--firebird", Text(file), "--url", server.Url("/slow"), "--timeout", "1"});
    EXPECT_EQ(slow.status, 1);
    EXPECT_EQ(slow.err, "The download took longer than 1 seconds: stopped\n");
    // No answer was set for this path, and the server's "Not Found" has to reach the user.
    const Outcome missing = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--url", server.Url("/nothing")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Not Found"), std::string::npos) << missing.err;
    // The failures kept the good document.
    EXPECT_EQ(numora::testing::ReadBytes(folder / "daily.xml"), document.toStdString());
}

// The bank publishes corrections: a stored rate the history contradicts is
// reported with status 1, and --replace takes the document's value.
TEST(ZelfinLoad, FetchesTheNinetyDaysAndTheHistoryFromTheSettingsAddresses) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "x.fdb");
    numora::loader_test::LocalHttpServer server;
    const QByteArray days90 = numora::loader_test::ReadFixture("ecb/ecb-hist-90d-2020-12-10.xml");
    QByteArray corrected = days90;
    const QByteArray stored = "rate=\"1.2115\"";  // USD on 2020-12-10, the first day
    const qsizetype usd = corrected.indexOf(stored);
    // indexOf gives -1 when the text is absent, and replacing at -1 would not make the correction
    // the test depends on.
    ASSERT_GT(usd, 0);
    // The new text is as long as the old one, so a single digit of the document changes.
    corrected.replace(usd, stored.size(), "rate=\"1.2116\"");
    server.Set("/90d", {200, days90});
    server.Set("/hist", {200, corrected});
    // Written before the first run, since --days-90 and --history are given without an address and
    // take it from these settings.
    ASSERT_TRUE(numora::common::WriteTextFileAtomically(folder / "zelfin.ini",
                                                        {"[Paths]", "Days90Url=" + server.Url("/90d").toStdString(),
                                                         "HistoryUrl=" + server.Url("/hist").toStdString()})
                    .ok());
    const Outcome first = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--days-90"});
    EXPECT_EQ(first.status, 0) << first.err;
    // 64 days of 32 currencies.
    EXPECT_EQ(first.err, "stored 2048, already stored 0\n");
    EXPECT_EQ(numora::testing::ReadBytes(folder / "days-90.xml"), days90.toStdString());

    const Outcome kept = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--history"});
    EXPECT_EQ(kept.status, 1);
    // The load goes past the contradicted rate and compares the rest: 2047 equal and 1 different
    // make up the 2048 rows.
    EXPECT_EQ(kept.err,
              "USD 2020-12-10: stored 1.2115, document says 1.2116\n"
              "stored 0, already stored 2047, differing from the document 1\n");
    const Outcome replaced = Zelfin(folder.path(), {"load", "--firebird", Text(file), "--history", "--replace"});
    // The same document that ended with status 1 ends with 0 once its value may be taken.
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.err, "USD 2020-12-10: stored 1.2115, replaced by 1.2116\nstored 0, already stored 2047, replaced 1\n");
    EXPECT_EQ(numora::testing::ReadBytes(folder / "history.xml"), corrected.toStdString());
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(db.FindRate(978, 840, QDate(2020, 12, 10)), (Rate{-1, 12116}));
    // The corrected rate took the place of the old one, so the number of rows is unchanged.
    EXPECT_EQ(ValuteRows(db), 2048);
}

TEST(ZelfinLoad, OnATerminalOneProgressLineIsRewrittenOnStandardError) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "x.fdb");
    int terminal = -1, side = -1;
    // Gives a pair of ends: the child writes to `side` as to a terminal, and the test reads what
    // arrived from `terminal`.
    ASSERT_EQ(::openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZELFIN_HOME", Text(folder.path()));
    process.setProcessEnvironment(environment);
    // Runs in the child before zelfin starts. Standard error alone becomes the terminal; standard
    // output stays a pipe, so the log does not mix with the progress line.
    process.setChildProcessModifier([side] { ::dup2(side, STDERR_FILENO); });
    process.start(ZELFIN_PATH, {"load", "--firebird", Text(file), "--xml", Text(Fixture("ecb/ecb-hist-90d-2020-12-10.xml"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    ::close(side);
    EXPECT_EQ(process.exitCode(), 0);
    std::string err;
    char buffer[4096];
    // The test's copy of `side` had to be closed first. With no writer left, read fails or returns
    // 0 after the last bytes and the loop ends; with one still open it would block.
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
    ::close(terminal);
    // The first day at once, then the line cleared before the counts.
    EXPECT_EQ(err.rfind("\r1 days, 32 rows (", 0), 0u) << err;
    // \r goes back to the start of the line and \x1b[K erases it, so no rest of the progress text
    // stays behind the counts. The \r\n at the end is the terminal's form of a plain newline.
    EXPECT_NE(err.find("\r\x1b[Kstored 2048, already stored 0\r\n"), std::string::npos) << err;
    // Each day logs three header lines and six for each of its 32 currencies: 195 lines a day,
    // 12480 in all.
    EXPECT_EQ(process.readAllStandardOutput().count('\n'), 64 * (3 + 6 * 32));
}

TEST(ZelfinCommands, UsageErrorsExitWithTwo) {
    numora::testing::ScratchFolder folder;
    // No source, two sources at once, no database, a timeout that is not a number, a stray
    // argument, a copy without a target, and unknown options. The files named do not exist, so
    // status 2 and not 1 shows that the command line is judged before a file is opened.
    const QStringList bad[] = {
        {"load"},
        {"load", "--firebird", "x.fdb"},
        {"load", "--firebird", "x.fdb", "--xml", "a.xml", "--url", "http://127.0.0.1/"},
        {"load", "--firebird", "x.fdb", "--history", "--days-90"},
        {"load", "--xml", "a.xml"},
        {"load", "--firebird", "x.fdb", "--xml", "a.xml", "--timeout", "soon"},
        {"load", "--firebird", "x.fdb", "--xml", "a.xml", "extra"},
        {"copy", "--access", "a.mdb"},
        {"copy", "--access", "a.mdb", "--firebird", "x.fdb", "--bogus"},
        {"create", "--with-everything", "x.fdb"},
    };
    for (const QStringList& args : bad) EXPECT_EQ(Zelfin(folder.path(), args).status, 2) << args.join(' ').toStdString();
}

TEST(ZelfinCopy, CopiesTheAccessSampleIntoAFileMadeWithoutCurrencies) {
    numora::testing::ScratchFolder folder;
    const auto file = folder / "copy.fdb";
    // Made empty so that all 181 currencies have to come from the sample and none is already
    // there.
    const Outcome created = Zelfin(folder.path(), {"create", "--no-currencies", Text(file)});
    ASSERT_EQ(created.status, 0) << created.err;
    const Outcome run =
        Zelfin(folder.path(), {"copy", "--access", Text(Fixture("access/exchange-sample.mdb")), "--firebird", Text(file)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Currencies: copied 181, already there 0\nValute: copied 5, already there 0\n");
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(db.CurrencyList().size(), 181u);
    // 0.7051 has four decimals, so the nominal stays at -1 and the value is 7051.
    EXPECT_EQ(db.FindRate(978, 826, QDate(2004, 12, 30)), (Rate{-1, 7051}));

    const Outcome noAccess =
        Zelfin(folder.path(), {"copy", "--access", Text(folder / "none.mdb"), "--firebird", Text(file)});
    EXPECT_EQ(noAccess.status, 1);
    EXPECT_EQ(noAccess.err.rfind("OpenAccessFile: ", 0), 0u) << noAccess.err;
}

TEST(ZelfinCopy, CtrlCStopsBetweenRowsAndKeepsTheRowsCopied) {
    numora::testing::ScratchFolder folder;
    const auto file = folder / "copy.fdb";
    numora::exchange::CreateExchangeDatabase(file, {});
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZELFIN_HOME", Text(folder.path()));
    process.setProcessEnvironment(environment);
    // The copy takes a fraction of a second on a quiet machine, so no timed
    // Ctrl+C could be sure to land mid-copy. Instead zelfin starts with a
    // Ctrl+C already pending (blocked, as it is while a copy runs): the
    // request is there before the first row, and the copy must stop there
    // and report it as a stop, not die of the signal.
    process.setChildProcessModifier([] {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        // Blocking has to come before raise: the other way round the signal would end the child at
        // once. A blocked signal stays pending, and both the mask and the pending signal survive
        // the exec, so zelfin begins with them.
        sigprocmask(SIG_BLOCK, &interrupt, nullptr);
        raise(SIGINT);
    });
    process.start(ZELFIN_PATH, {"copy", "--access", Text(Fixture("access/exchange-sample.mdb")), "--firebird", Text(file)});
    ASSERT_TRUE(process.waitForStarted(10000));
    ASSERT_TRUE(process.waitForFinished(60000));
    // Death by the signal would show here as a crash, so this tells a handled stop from a kill.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(err, "Stopped: the rows copied so far are kept\n");
    const auto out = Lines(process.readAllStandardOutput().toStdString());
    // Both count lines are printed after a stop as well, for currencies and for rates.
    ASSERT_EQ(out.size(), 2u);
    FirebirdDatabase db(file.string(), {});
    const auto copied = db.CurrencyList().size();
    // Any number short of the full list passes; the next check ties the printed count to the rows
    // really in the file.
    EXPECT_LT(copied, 181u);
    EXPECT_EQ(out[0], "Currencies: copied " + std::to_string(copied) + ", already there 0");
    // Currencies are copied first, so a copy stopped among them has no rates yet.
    EXPECT_EQ(ValuteRows(db), 0);
}

// A load into "localhost:/path" as a user the test creates, whose login the
// settings file holds.
TEST(ZelfinLoad, LoadsThroughAFirebirdServerAsTheSettingsUser) {
    numora::exchange_test::FirebirdServer server;
    // Without a usable server the test is skipped, with the reason shown, and does not fail.
    if (!server.Reason().empty()) GTEST_SKIP() << "No Firebird server: " << server.Reason();
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "server.fdb");
    // The file was made through the embedded engine and has to be opened to the server before the
    // connections through localhost below.
    numora::exchange_test::FirebirdServer::OpenToServer(file);
    numora::exchange_test::ServerUser user(server, file);
    const auto login = user.Login();
    {
        FirebirdDatabase admin("localhost:" + file.string(), {"SYSDBA", server.SysdbaPassword()});
        QSqlQuery query(admin.Connection());
        // SELECT and INSERT are enough for a load without --replace, which reads the stored rates
        // and adds new ones but changes none.
        ASSERT_TRUE(query.exec(QString::fromStdString("GRANT SELECT, INSERT ON \"Valute\" TO USER " + login.userName)));
        // Until the commit the grant is invisible to other connections, and zelfin connects on its
        // own.
        admin.Connection().commit();
    }
    // The login goes through the settings file, so the command line below carries no name or
    // password.
    ASSERT_TRUE(numora::common::WriteTextFileAtomically(
                    folder / "zelfin.ini", {"[Firebird]", "UserName=" + login.userName, "Password=" + login.password})
                    .ok());
    // The localhost: prefix sends the load through the server; a bare path would open the file
    // with the embedded engine.
    const Outcome run = Zelfin(folder.path(), {"load", "--firebird", QString::fromStdString("localhost:" + file.string()),
                                               "--xml", Text(Fixture("ecb/ecb-daily-2024-12-23.xml"))});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "stored 30, already stored 0\n");
    FirebirdDatabase db("localhost:" + file.string(), login);
    EXPECT_EQ(db.FindRate(978, 840, QDate(2024, 12, 23)), (Rate{-1, 10393}));
}

}  // namespace
