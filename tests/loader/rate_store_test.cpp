// Rates stored into real Firebird files (embedded engine).

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "exchange/firebird_database.h"
#include "loader/rate_store.h"
#include "loader_test_files.h"
#include "tests/common/scratch_folder.h"

namespace {

using namespace numora::loader;
using numora::exchange::FirebirdDatabase;
using numora::exchange::Rate;
using numora::loader_test::NewExchangeFile;
using numora::loader_test::ReadFixture;
using numora::loader_test::ValuteRows;

RateDocument Document(const QByteArray& bytes) {
    RateDocumentOutcome outcome = ReadRateDocument(bytes);
    if (!outcome.document) throw std::runtime_error(outcome.error);
    return *outcome.document;
}

LoadReport Load(const std::filesystem::path& file, const QByteArray& bytes) {
    FirebirdDatabase db(file.string(), {});
    return StoreRates(Document(bytes), db);
}

TEST(RateStore, LoadingTheSameDayTwiceLeavesOneRowPerCurrency) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const QByteArray day = ReadFixture("ecb/ecb-daily-2024-12-23.xml");
    const LoadReport first = Load(file, day);
    EXPECT_FALSE(first.failed);
    EXPECT_EQ(first.stored, 30);
    EXPECT_EQ(CountsLine(first), "stored 30, already stored 0");
    const LoadReport second = Load(file, day);
    EXPECT_FALSE(second.failed) << (second.messages.empty() ? "" : second.messages[0]);
    EXPECT_EQ(CountsLine(second), "stored 0, already stored 30");
    EXPECT_EQ(second.log, first.log);
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(ValuteRows(db), 30);
    EXPECT_EQ(db.FindRate(978, 840, QDate(2024, 12, 23)), (Rate{-1, 10393}));
}

TEST(RateStore, TheLogHoldsTheHeaderAndSixLinesPerCurrency) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const LoadReport report = Load(file, ReadFixture("ecb/ecb-daily-2024-12-23.xml"));
    ASSERT_EQ(report.log.size(), 3u + 6u * 30u);
    EXPECT_EQ(report.log[0], "European Central Bank");
    EXPECT_EQ(report.log[1], "Date: 12/23/2024");
    EXPECT_EQ(report.log[2], "1 EURO reference");
    EXPECT_EQ(report.dateCaption, "Date: 12/23/2024");
    const std::vector<std::string> usd(report.log.begin() + 3, report.log.begin() + 9);
    EXPECT_EQ(usd, (std::vector<std::string>{"------------------------------------", "NumCode: 840", "CharCode: USD",
                                             "Name: US Dollar", "Nominal: -1", "Value: 1.0393"}));
    for (std::size_t i = 3; i < report.log.size(); i += 6) {
        EXPECT_EQ(report.log[i].size(), 36u);
        // GBP 0.82995 has five decimals: its nominal is scaled to keep it exact.
        EXPECT_EQ(report.log[i + 4], report.log[i + 2] == "CharCode: GBP" ? "Nominal: -10" : "Nominal: -1");
    }
}

TEST(RateStore, AnUnknownCurrencyStopsAfterTheEarlierRowsAreCommitted) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const LoadReport report = Load(file, ReadFixture("ecb/ecb-daily-2010-04-20.xml"));
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.messages, std::vector<std::string>{"Unknown Currency: EEK"});
    EXPECT_EQ(report.stored, 5);
    EXPECT_EQ(report.log.size(), 3u + 6u * 5u);
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(ValuteRows(db), 5);
    for (int code : {840, 392, 975, 203, 208}) {  // USD JPY BGN CZK DKK
        EXPECT_EQ(db.FindRate(978, code, QDate(2010, 4, 20)).nominal, -1) << code;
    }
}

TEST(RateStore, EveryDayOfTheHistoryIsStored) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const LoadReport report = Load(file, ReadFixture("ecb/ecb-hist-90d-2020-12-10.xml"));
    EXPECT_FALSE(report.failed) << (report.messages.empty() ? "" : report.messages[0]);
    EXPECT_EQ(report.stored, 64 * 32);
    EXPECT_EQ(report.dateCaption, "Date: 09/14/2020");  // the last day read
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(numora::loader_test::CountOf(db, "SELECT COUNT(DISTINCT \"ExDate\") FROM \"Valute\""), 64);
    EXPECT_EQ(db.FindRate(978, 840, QDate(2020, 12, 10)), (Rate{-1, 12115}));
    EXPECT_EQ(db.FindRate(978, 826, QDate(2020, 12, 10)), (Rate{-1, 9110}));
}

TEST(RateStore, ARateWithFiveDecimalsReadsBackExactly) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const LoadReport report =
        Load(file, "<E><Cube><Cube time='2024-12-20'><Cube currency='GBP' rate='0.82995'/></Cube></Cube></E>");
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(report.log.back(), "Value: 0.82995");
    EXPECT_EQ(report.log[report.log.size() - 2], "Nominal: -10");
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(db.FindRate(978, 826, QDate(2024, 12, 20)), (Rate{-10, 82995}));
}

TEST(RateStore, BadEntriesAreReportedAndSkippedNeverFilledFromTheirNeighbour) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const LoadReport report =
        Load(file,
             "<E><Cube><Cube time='2024-12-20'><Cube currency='USD' rate='1.04'/><Cube currency='JPY'/>"
             "<Cube currency='GBP' rate='0,83'/><Cube currency='CHF' rate='0.93'/></Cube>"
             "<Cube time='2024-12-32'><Cube currency='USD' rate='1.05'/></Cube></Cube></E>");
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.stored, 2);
    EXPECT_EQ(report.messages,
              (std::vector<std::string>{
                  "A currency of 12/20/2024 lacks its \"currency\" or \"rate\": skipped",
                  "Incorrect rate of GBP on 12/20/2024: \"0,83\" (a positive decimal number with \".\" is expected): skipped",
                  "Incorrect date in the document: \"2024-12-32\" (a real date written year-month-day is expected): day "
                  "skipped"}));
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(db.FindRate(978, 392, QDate(2024, 12, 20)).nominal, 0);
    EXPECT_EQ(db.FindRate(978, 756, QDate(2024, 12, 20)), (Rate{-1, 9300}));
}

TEST(RateStore, AnyOtherRefusalRollsTheDayBackAndStops) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    {
        // The database refuses yen rates: a refusal that is not a duplicate.
        FirebirdDatabase db(file.string(), {});
        QSqlQuery query(db.Connection());
        ASSERT_TRUE(query.exec("ALTER TABLE \"Valute\" ADD CONSTRAINT no_yen CHECK (\"NumCode\" <> 392)"));
    }
    const LoadReport report =
        Load(file, "<E><Cube><Cube time='2024-12-19'><Cube currency='USD' rate='1.03'/></Cube>"
                   "<Cube time='2024-12-20'><Cube currency='USD' rate='1.04'/><Cube currency='JPY' rate='163.1'/>"
                   "<Cube currency='CHF' rate='0.93'/></Cube>"
                   "<Cube time='2024-12-21'><Cube currency='USD' rate='1.05'/></Cube></Cube></E>");
    EXPECT_TRUE(report.failed);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].rfind("The database refused the rate of JPY on 12/20/2024, the day was rolled back: ", 0),
              0u)
        << report.messages[0];
    EXPECT_EQ(report.stored, 1);
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(ValuteRows(db), 1);  // only the 19th: the 20th rolled back, the 21st never tried
    EXPECT_EQ(db.FindRate(978, 840, QDate(2024, 12, 19)).nominal, -1);
}

}  // namespace
