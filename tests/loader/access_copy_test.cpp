// The Access fixtures copied into Firebird files made by the test.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "exchange/access_database.h"
#include "exchange/firebird_schema.h"
#include "loader/access_copy.h"
#include "loader_test_files.h"
#include "tests/common/scratch_folder.h"

namespace {

using namespace numora::loader;
using numora::exchange::AccessDatabase;
using numora::exchange::FirebirdDatabase;
using numora::exchange::Rate;
using numora::loader_test::Fixture;
using numora::loader_test::ValuteRows;

// Copies the currencies and rates of an Access fixture into fresh Firebird files and checks the
// counts, the stored values and the ways a copy can end early. EmptyFirebirdFile makes a database
// that holds no currencies yet, CopyAccessToFirebird fills it and returns a report, and the tests
// then query the database itself. Currencies go in before rates, which the stop and refusal tests
// rely on.
std::filesystem::path EmptyFirebirdFile(const std::filesystem::path& file) {
    numora::exchange::CreateExchangeDatabase(file, {});
    return file;
}

TEST(AccessCopy, CopiesEveryRowExactlyAndSkipsThemTheSecondTime) {
    numora::testing::ScratchFolder folder;
    const auto file = EmptyFirebirdFile(folder / "copy.fdb");
    const AccessDatabase access(Fixture("access/exchange-sample.mdb").string());
    {
        // This object ends with the block, so the checks below use a new connection and see what
        // was kept in the file.
        FirebirdDatabase firebird(file.string(), {});
        const CopyReport report = CopyAccessToFirebird(access, firebird, {});
        EXPECT_FALSE(report.stopped);
        EXPECT_EQ(report.error, "");
        EXPECT_EQ(CopyReportLines(report), (std::vector<std::string>{"Currencies: copied 181, already there 0",
                                                                     "Valute: copied 5, already there 0"}));
    }
    FirebirdDatabase firebird(file.string(), {});
    EXPECT_EQ(firebird.CurrencyList(), access.Currencies());
    EXPECT_EQ(firebird.FindRate(978, 840, QDate(2004, 12, 31)), (Rate{-1, 13621}));
    // The second number counts ten-thousandths: the yen's 139.65 is kept as 1396500.
    EXPECT_EQ(firebird.FindRate(978, 392, QDate(2004, 12, 31)), (Rate{-1, 1396500}));
    // Now every row is a duplicate. Duplicates are counted as already there and do not end the
    // copy.
    const CopyReport again = CopyAccessToFirebird(access, firebird, {});
    EXPECT_EQ(CopyReportLines(again), (std::vector<std::string>{"Currencies: copied 0, already there 181",
                                                                "Valute: copied 0, already there 5"}));
    EXPECT_EQ(ValuteRows(firebird), 5);
}

TEST(AccessCopy, AStoppedCopyKeepsTheRowsCopiedSoFar) {
    numora::testing::ScratchFolder folder;
    const auto file = EmptyFirebirdFile(folder / "copy.fdb");
    const AccessDatabase access(Fixture("access/exchange-sample.mdb").string());
    // Counts the questions, one before each row over both tables. Questions 1 to 181 let the
    // currencies in, 182 and 183 two rates, and the next one answers true.
    int asked = 0;
    {
        FirebirdDatabase firebird(file.string(), {});
        // Stop when asked before the 184th row: all currencies and two rates are in.
        const CopyReport report = CopyAccessToFirebird(access, firebird, [&] { return ++asked == 184; });
        EXPECT_TRUE(report.stopped);
        EXPECT_EQ(report.currencies.copied, 181);
        EXPECT_EQ(report.valute.copied, 2);
    }
    // Finding the rows through a new connection shows that stopping does not undo them.
    FirebirdDatabase firebird(file.string(), {});
    EXPECT_EQ(firebird.CurrencyList().size(), 181u);
    EXPECT_EQ(ValuteRows(firebird), 2);
}

TEST(AccessCopy, ARefusalOtherThanADuplicateStopsWithItsText) {
    numora::testing::ScratchFolder folder;
    const auto file = EmptyFirebirdFile(folder / "copy.fdb");
    const AccessDatabase access(Fixture("access/exchange-sample.mdb").string());
    FirebirdDatabase firebird(file.string(), {});
    {
        // The database refuses rates of 100 or more: the yen's 139.65.
        QSqlQuery query(firebird.Connection());
        ASSERT_TRUE(query.exec("ALTER TABLE \"Valute\" ADD CONSTRAINT below_100 CHECK (\"ExValue\" < 100)"));
    }
    const CopyReport report = CopyAccessToFirebird(access, firebird, {});
    // A refusal by the database is told apart from a stop asked for by the caller: only the error
    // is set.
    EXPECT_FALSE(report.stopped);
    // Firebird turns an unquoted name into capitals, so the constraint created as below_100 is
    // reported as BELOW_100.
    EXPECT_NE(report.error.find("BELOW_100"), std::string::npos) << report.error;
    EXPECT_EQ(report.currencies.copied, 181);
    // Rows in view order (by currency number): the yen (392) comes first and stops it.
    EXPECT_EQ(report.valute.copied, 0);
    EXPECT_EQ(ValuteRows(firebird), 0);
}

}  // namespace
