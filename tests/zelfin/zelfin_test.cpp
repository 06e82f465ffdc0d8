// The built zelfin as a script or cron would run it: `zelfin create`, and a
// generated full history of the bank's rates loaded whole, then read back
// through numora-calc's exchange calculation.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

#include "common/text_file.h"
#include "exchange/firebird_database.h"
#include "tests/common/scratch_folder.h"
#include "tests/exchange/firebird_server.h"

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

Outcome Run(const QString& program, const QStringList& args, const std::filesystem::path& home = {}) {
    QProcess process;
    if (!home.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZELFIN_HOME", Text(home));
        environment.insert("NUMORA_HOME", Text(home));
        process.setProcessEnvironment(environment);
    }
    process.start(program, args);
    process.waitForFinished(800000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

Outcome Zelfin(const QStringList& args, const std::filesystem::path& home = {}) { return Run(ZELFIN_PATH, args, home); }

int Count(numora::exchange::FirebirdDatabase& db, const char* statement) {
    QSqlQuery query(db.Connection());
    if (!query.exec(statement) || !query.next()) return -1;
    return query.value(0).toInt();
}

// The generated history and what it must give: the script's first line is
// "rows R days D", each further line "DATE FROM TO AMOUNT RESULT".
struct History {
    std::filesystem::path file;
    int rows = 0, days = 0;
    std::vector<QStringList> checks;
};

History MakeHistory(const std::filesystem::path& folder, int days) {
    History history{folder / "history.xml"};
    const Outcome made = Run("python3", {HISTORY_SCRIPT, NUMORA_FIXTURES_DIR "/ecb/ecb-hist-90d-2020-12-10.xml",
                                         Text(history.file), "--days", QString::number(days), "--checks"});
    EXPECT_EQ(made.status, 0) << made.err;
    const QStringList lines = QString::fromStdString(made.out).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return history;
    const QStringList counts = lines[0].split(' ');
    history.rows = counts.value(1).toInt();
    history.days = counts.value(3).toInt();
    for (const QString& line : lines.mid(1)) history.checks.push_back(line.split(' '));
    return history;
}

// numora-calc's exchange calculation with the euro as reference, at the
// check's date: the exact cross rate the script computed from the text.
void ExpectCrossRates(const History& history, const std::string& database, const std::filesystem::path& home) {
    for (const QStringList& check : history.checks) {
        const QDate date = QDate::fromString(check[0], Qt::ISODate);
        const Outcome run = Run(NUMORA_CALC_PATH,
                                {"--exchange", "--db", QString::fromStdString(database), "--from", check[1], "--to",
                                 check[2], "--date", date.toString("M.d.yyyy"), check[3]},
                                home);
        EXPECT_EQ(run.status, 0) << check.join(' ').toStdString() << ": " << run.err;
        EXPECT_EQ(run.out, (check[4] + " " + check[2] + "\n").toStdString()) << check.join(' ').toStdString();
    }
}

TEST(ZelfinCreate, MakesADatabaseWithTheRetiredCurrenciesTheBankUsed) {
    numora::testing::ScratchFolder folder;
    const auto file = folder / "rates.fdb";
    const Outcome run = Zelfin({"create", Text(file)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Created " + file.string() + " with 190 currencies\n");  // 181 ISO, 9 retired
    numora::exchange::FirebirdDatabase db(file.string(), {});
    const auto currencies = db.CurrencyList();
    for (const char* code : {"CYP", "EEK", "LTL", "LVL", "MTL", "ROL", "SIT", "SKK", "TRL", "HRK", "BGN", "USD"}) {
        EXPECT_TRUE(std::any_of(currencies.begin(), currencies.end(), [&](const auto& c) { return c.charCode == code; }))
            << code;
    }
    EXPECT_EQ(db.LatestDate(), std::nullopt);
}

TEST(ZelfinCreate, RefusesAnExistingFileAndBadUsage) {
    numora::testing::ScratchFolder folder;
    const auto file = folder / "taken.fdb";
    numora::testing::WriteBytes(file, "keep me");
    const Outcome run = Zelfin({"create", Text(file)});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("File already exists"), std::string::npos) << run.err;
    EXPECT_EQ(numora::testing::ReadBytes(file), "keep me");
    EXPECT_EQ(Zelfin({"create"}).status, 2);
    EXPECT_EQ(Zelfin({"frobnicate", "x"}).status, 2);
}

// 6,500 business days from 1999 with the retired currencies in their years
// (about 208,000 rows, 7.7 MB): every row stored, and the cross rates of 2001,
// 2008 and 2020 exact.
TEST(ZelfinHistory, TheWholeHistoryLoadsAndConvertsExactly) {
    numora::testing::ScratchFolder folder;
    const History history = MakeHistory(folder.path(), 6500);
    ASSERT_EQ(history.days, 6500);
    ASSERT_EQ(history.checks.size(), 9u);
    const auto file = folder / "rates.fdb";
    ASSERT_EQ(Zelfin({"create", Text(file)}, folder.path()).status, 0);
    const Outcome load = Zelfin({"load", "--firebird", Text(file), "--xml", Text(history.file)}, folder.path());
    EXPECT_EQ(load.status, 0) << load.err;
    EXPECT_EQ(load.err, "stored " + std::to_string(history.rows) + ", already stored 0\n");
    {
        numora::exchange::FirebirdDatabase db(file.string(), {});
        EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM \"Valute\""), history.rows);
        EXPECT_EQ(Count(db, "SELECT COUNT(DISTINCT \"ExDate\") FROM \"Valute\""), history.days);
    }
    ExpectCrossRates(history, file.string(), folder.path());
    // Loaded again, every row is already there.
    const Outcome again = Zelfin({"load", "--firebird", Text(file), "--xml", Text(history.file)}, folder.path());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "stored 0, already stored " + std::to_string(history.rows) + "\n");
}

// The same through a Firebird server, with a shorter history (1,000 days,
// about 32,000 rows, reaching back to 1999-2002) to keep the test's time low.
TEST(ZelfinHistory, LoadsThroughAFirebirdServer) {
    numora::exchange_test::FirebirdServer server;
    if (!server.Reason().empty()) GTEST_SKIP() << "No Firebird server: " << server.Reason();
    numora::testing::ScratchFolder folder;
    const History history = MakeHistory(folder.path(), 1000);
    ASSERT_EQ(history.days, 1000);
    const auto file = folder / "server.fdb";
    ASSERT_EQ(Zelfin({"create", Text(file)}, folder.path()).status, 0);
    numora::exchange_test::FirebirdServer::OpenToServer(file);
    const std::string path = "localhost:" + file.string();
    // SYSDBA's login in the settings (a clear-text password is accepted there).
    ASSERT_TRUE(numora::common::WriteTextFileAtomically(folder / "zelfin.ini",
                                                        {"[Firebird]", "UserName=SYSDBA", "Password=" + server.SysdbaPassword()})
                    .ok());
    const Outcome load = Zelfin({"load", "--firebird", QString::fromStdString(path), "--xml", Text(history.file)},
                                folder.path());
    EXPECT_EQ(load.status, 0) << load.err;
    EXPECT_EQ(load.err, "stored " + std::to_string(history.rows) + ", already stored 0\n");
    numora::exchange::FirebirdDatabase db(path, {"SYSDBA", server.SysdbaPassword()});
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM \"Valute\""), history.rows);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM \"Valute\" v JOIN \"Currencies\" c ON c.\"NumCode\" = v.\"NumCode\" "
                        "WHERE c.\"CharCode\" = 'TRL'"),
              history.days);  // TRL, 1.8 million to the euro, on every one of these days
}

}  // namespace
