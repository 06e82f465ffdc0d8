// --exchange and --exchange-list print what the exchange window shows and
// exit 0 on a result, 1 on "No exchange" or a message.

#include "exchange_command.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <sstream>

#include "tests/exchange/exchange_test_files.h"
#include "tests/exchange/firebird_server.h"
#include "tests/session/session_fixture.h"

namespace numora::calc {
namespace {

// What a caller of the program would see: the exit status and the two output streams, kept apart
// because results and messages go to different ones.
struct Output {
    int status;
    std::string out, err;
};

// The session, the constants and the folder come from the base fixture; this class adds the
// parsing and the sample database.
class ExchangeCommandTest : public session_test::SessionTest {
protected:
    Output Run(QStringList args) {
        ExchangeCommand command;
        QCommandLineParser parser;
        parser.addOptions(command.Options());
        // QCommandLineParser takes the first argument as the program name, so without this the
        // first option would be skipped.
        args.prepend("numora-calc");
        EXPECT_TRUE(parser.parse(args)) << parser.errorText().toStdString();
        // Holds for both --exchange and --exchange-list, as the tests pass either one through
        // here.
        EXPECT_TRUE(command.Requested(parser));
        const QStringList positional = parser.positionalArguments();
        std::ostringstream out, err;
        ToolContext context{session, constants, parser, positional, out, err};
        const int status = command.Run(context);
        return {status, out.str(), err.str()};
    }
    // Gives the path of the sample database in the test's own folder, in the form the --db option
    // takes.
    QString Sample() {
        return QString::fromStdString(exchange_test::CopyAccessFixture("exchange-sample.mdb", folder.path()).string());
    }
};

TEST_F(ExchangeCommandTest, PrintsTheResultsBoxLines) {
    const QString mdb = Sample();
    // Currency codes are accepted in lower case, and the result line shows the target code. The
    // amount is the positional argument at the end.
    Output run = Run({"--exchange", "--db", mdb, "--from", "usd", "--to", "GBP", "--date", "12.31.2004", "100"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "51.7436 GBP\n");

    // --rates is a switch without a value, so 1.5 is the amount: 1.5 * 1.3621 = 2.04315, printed
    // as 2.0432 with four decimals. No --date is given, and the rate used is that of 12.31.2004.
    run = Run({"--exchange", "--db", mdb, "--from", "EUR", "--to", "USD", "--rates", "1.5"});
    EXPECT_EQ(run.status, 0) << run.err;
    // With --rates the result is followed by an empty line, the rate that was used and a
    // definition that repeats the conversion. The definition divides by the nominal, here 1,
    // before it multiplies by the value.
    EXPECT_EQ(run.out,
              "2.0432 USD\n\nExchangeDate= 12.31.2004, Currency= EUR, Nominal= 1, Value= 1.3621 USD\n"
              "EUR2USD_12_31_2004_EUR(curr)~if(IsCurrency(curr),curr/1*1.3621)\n");

    // A date without a usable rate is an answer, not an error: the text goes to standard output,
    // yet the status is 1.
    run = Run({"--exchange", "--db", mdb, "--from", "EUR", "--to", "USD", "--date", "12.29.2004", "100"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "No exchange\n");
}

TEST_F(ExchangeCommandTest, FirebirdFileWorksTheSame) {
    const auto fdb = exchange_test::MakeFirebirdFile(folder / "rates.fdb", true);
    // This is the EUR to USD rate used backwards: 100 / 1.3621 = 73.41605, which rounds to 73.4160
    // and prints without its last zero.
    const Output run = Run({"--exchange", "--db", QString::fromStdString(fdb.string()), "--from", "USD", "--to",
                            "EUR", "100"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "73.416 EUR\n");
}

TEST_F(ExchangeCommandTest, ListsTheCurrencies) {
    const Output run = Run({"--exchange-list", "--db", Sample()});
    EXPECT_EQ(run.status, 0);
    // Each line is one currency: numeric code, letter code and name, separated by tabs. The count
    // catches missing or extra lines, and the euro line checks the layout.
    std::istringstream lines(run.out);
    std::string line;
    int count = 0;
    bool euro = false;
    while (std::getline(lines, line)) {
        ++count;
        euro = euro || line == "978\tEUR\tEuro";
    }
    EXPECT_EQ(count, 181);
    EXPECT_TRUE(euro);
}

TEST_F(ExchangeCommandTest, MessagesAndUsage) {
    const QString mdb = Sample();
    // The amount is evaluated as an expression. "true" gives no number, so the command stops with
    // a message on standard error and prints no result.
    Output run = Run({"--exchange", "--db", mdb, "--from", "EUR", "--to", "USD", "true"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Currency: incorrect currency type\n");
    EXPECT_EQ(run.out, "");

    run = Run({"--exchange", "--db", mdb, "--from", "EUR", "--to", "ZZZ", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ZZZ"), std::string::npos);

    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message free.
    run = Run({"--exchange-list", "--db", QString::fromStdString((folder / "missing.fdb").string())});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("OpenFirebirdFile -> ", 0), 0u) << run.err;

    // Missing options are a usage error with status 2, apart from the 1 of a failed exchange. The
    // first call lacks --db, the second --to.
    EXPECT_EQ(Run({"--exchange", "--from", "EUR", "--to", "USD", "1"}).status, 2);
    EXPECT_EQ(Run({"--exchange", "--db", mdb, "--from", "EUR", "1"}).status, 2);
}

// The built program applies the workspace options first: the amount uses a
// definition given with -D.
TEST_F(ExchangeCommandTest, ProgramRunsTheCommandAfterTheWorkspaceOptions) {
    const QString mdb = Sample();
    QProcess calc;
    // p * 2 is 100 only if -D was applied before the amount was evaluated; 100 * 1.3621 gives
    // 136.21.
    calc.start(NUMORA_CALC_PATH, {"-D", "p = 50", "--exchange", "--db", mdb, "--from", "EUR", "--to", "USD",
                                  "--date", "12.31.2004", "p*2"});
    // An ASSERT, since the output and the exit code mean nothing until the process has ended. The
    // limit is 60 seconds.
    ASSERT_TRUE(calc.waitForFinished(60000));
    EXPECT_EQ(calc.readAllStandardOutput().toStdString(), "136.21 USD\n") << calc.readAllStandardError().toStdString();
    EXPECT_EQ(calc.exitCode(), 0);

    // The added "x" makes a path where no database was put. The same QProcess can start again
    // because the first run has finished.
    calc.start(NUMORA_CALC_PATH, {"--exchange", "--db", mdb + "x", "--from", "EUR", "--to", "USD", "1"});
    ASSERT_TRUE(calc.waitForFinished(60000));
    EXPECT_EQ(calc.exitCode(), 1);
    // The prefix is exactly 20 characters long, so the rest of the message is cut off before
    // comparing.
    EXPECT_EQ(calc.readAllStandardError().left(20).toStdString(), "OpenFirebirdFile -> ");
}

// A server path takes the user name and password of the settings file; the
// command line has no way to pass a password.
TEST_F(ExchangeCommandTest, ServerPathUsesTheStoredLogin) {
    exchange_test::FirebirdServer server;
    // An empty reason means that a server can be used; otherwise the test is skipped, not failed.
    if (!server.Reason().empty()) GTEST_SKIP() << "No Firebird server: " << server.Reason();
    const auto file = exchange_test::MakeFirebirdFile(folder / "server.fdb", true);
    exchange_test::FirebirdServer::OpenToServer(file);
    exchange_test::ServerUser user(server, file);
    const QString path = QString::fromStdString(exchange_test::FirebirdServer::ServerPath(file));
    const auto settings = session.Files().settings;
    // Replaces the whole settings file, so it then holds the Firebird section alone and nothing of
    // an earlier login.
    auto writeLogin = [&settings](const exchange::FirebirdLogin& login) {
        testing::WriteBytes(settings, "[Firebird]\r\nUserName=" + login.userName + "\r\nPassword=" + login.password + "\r\n");
    };

    writeLogin(user.Login());
    Output run = Run({"--exchange", "--db", path, "--from", "EUR", "--to", "USD", "100"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "136.21 USD\n");

    // The user name stays right and only the password changes. The session is the same as before,
    // so this run fails only if the login is taken from the file again.
    writeLogin({user.Login().userName, "wrong"});
    run = Run({"--exchange", "--db", path, "--from", "EUR", "--to", "USD", "100"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("OpenFirebirdFile -> ", 0), 0u) << run.err;
}

}  // namespace
}  // namespace numora::calc
