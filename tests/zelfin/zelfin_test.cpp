// `zelfin create`: a usable database, an existing file left alone, usage errors.

#include <gtest/gtest.h>

#include <QProcess>

#include "exchange/firebird_database.h"
#include "tests/common/scratch_folder.h"

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome Zelfin(const QStringList& args) {
    QProcess process;
    process.start(ZELFIN_PATH, args);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST(ZelfinCreate, MakesADatabaseTheExchangeWindowsRead) {
    numora::testing::ScratchFolder folder;
    const auto file = folder / "rates.fdb";
    const Outcome run = Zelfin({"create", QString::fromStdString(file.string())});
    EXPECT_EQ(run.status, 0) << run.err;
    numora::exchange::FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(db.CurrencyList().size(), 181u);
    EXPECT_EQ(db.LatestDate(), std::nullopt);
}

TEST(ZelfinCreate, RefusesAnExistingFileAndBadUsage) {
    numora::testing::ScratchFolder folder;
    const auto file = folder / "taken.fdb";
    numora::testing::WriteBytes(file, "keep me");
    const Outcome run = Zelfin({"create", QString::fromStdString(file.string())});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("File already exists"), std::string::npos) << run.err;
    EXPECT_EQ(numora::testing::ReadBytes(file), "keep me");
    EXPECT_EQ(Zelfin({"create"}).status, 2);
    EXPECT_EQ(Zelfin({"frobnicate", "x"}).status, 2);
}

}  // namespace
