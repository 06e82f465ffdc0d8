// Documents stored into real Firebird files (embedded engine): one
// transaction for the document, each day whole or not at all, every rate
// exactly as written or a message.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "exchange/firebird_database.h"
#include "loader/document_load.h"
#include "loader_test_files.h"
#include "tests/common/scratch_folder.h"

namespace {

using namespace numora::loader;
using numora::exchange::FirebirdDatabase;
using numora::exchange::Rate;
using numora::loader_test::NewExchangeFile;
using numora::loader_test::ReadFixture;
using numora::loader_test::ValuteRows;

// Runs document loads into Firebird files in scratch folders and checks the outcome from three
// sides: the report, the log lines, and the rows read back afterwards. Load opens its own
// connection, feeds the document to a DocumentLoad, and closes the connection as it returns, so a
// test's later connection sees what was committed and nothing else. Short documents are built in
// place with Days, while whole days and the ninety-day history come from fixtures. StoredValue
// reads a rate as text where its exact digits matter.
struct Loaded {
    LoadReport report;
    std::vector<std::string> log;
};

// Feeds the document in pieces, as a download would arrive.
Loaded Load(const std::filesystem::path& file, const QByteArray& bytes, LoadOptions options = {},
            std::function<bool()> stop = {}) {
    FirebirdDatabase db(file.string(), {});
    Loaded loaded;
    // The first callback keeps a reference to `loaded`, so `loaded` is declared before `load` and
    // outlives it. The second callback is left empty, and the third is the caller's question
    // whether to stop.
    DocumentLoad load(db, options, {[&](const std::string& line) { loaded.log.push_back(line); }, {}, std::move(stop)});
    // Pieces of 1000 bytes may end anywhere, even inside a tag, so the reader has to carry its
    // state from one Feed to the next. mid() shortens the last piece: 2500 bytes go in as 1000,
    // 1000 and 500.
    for (qsizetype at = 0; at < bytes.size(); at += 1000) {
        if (!load.Feed(bytes.mid(at, 1000))) break;
    }
    // Called even when Feed broke the loop off, because the report comes from here in a refused or
    // stopped load too.
    loaded.report = load.Finish();
    return loaded;
}

// Puts the days into the smallest envelope the tests use, an outer element and one day list. No
// line break is added.
QByteArray Days(const std::string& days) { return QByteArray::fromStdString("<E><Cube>" + days + "</Cube></E>"); }

// ExValue as the database holds it, read as text.
std::string StoredValue(FirebirdDatabase& db, int numCode, QDate date) {
    // The database itself turns the column into text, so no digit can be lost in a double on the
    // way here. The text has the column's four decimals: 1836200 reads as 1836200.0000.
    QSqlQuery query(db.Connection());
    query.prepare("SELECT CAST(\"ExValue\" AS VARCHAR(32)) FROM \"Valute\" WHERE \"NumCode\" = ? AND \"ExDate\" = ?");
    query.addBindValue(numCode);
    query.addBindValue(date);
    // The same word stands in the case table for a rate that must not be there.
    if (!query.exec() || !query.next()) return "none";
    return query.value(0).toString().toStdString();
}

TEST(RateStore, LoadingTheSameDayTwiceLeavesOneRowPerCurrency) {
    // Declared first so that it is destroyed last, after the connection opened further down has
    // closed the file.
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const QByteArray day = ReadFixture("ecb/ecb-daily-2024-12-23.xml");
    const Loaded first = Load(file, day);
    EXPECT_FALSE(first.report.failed);
    EXPECT_EQ(CountsLine(first.report), "stored 30, already stored 0");
    const Loaded second = Load(file, day);
    // The message is looked up behind a test for empty, since messages[0] of an empty vector is
    // undefined and a load that succeeds may have none.
    EXPECT_FALSE(second.report.failed) << (second.report.messages.empty() ? "" : second.report.messages[0]);
    EXPECT_EQ(CountsLine(second.report), "stored 0, already stored 30");
    // The log shows what the document says and not what was written, so a load that stores nothing
    // logs the same lines.
    EXPECT_EQ(second.log, first.log);
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(ValuteRows(db), 30);
    // The value counts ten-thousandths: 1.0393 is 10393, with the nominal at -1.
    EXPECT_EQ(db.FindRate(978, 840, QDate(2024, 12, 23)), (Rate{-1, 10393}));
}

TEST(RateStore, TheLogHoldsTheHeaderAndSixLinesPerCurrency) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const Loaded loaded = Load(file, ReadFixture("ecb/ecb-daily-2024-12-23.xml"));
    const auto& log = loaded.log;
    // Three header lines and six for each of the 30 currencies, 183 in all. It is an ASSERT
    // because the lines below index into the log.
    ASSERT_EQ(log.size(), 3u + 6u * 30u);
    EXPECT_EQ(log[0], "European Central Bank");
    EXPECT_EQ(log[1], "Date: 12/23/2024");
    EXPECT_EQ(log[2], "1 EURO reference");
    EXPECT_EQ(loaded.report.dateCaption, "Date: 12/23/2024");
    const std::vector<std::string> usd(log.begin() + 3, log.begin() + 9);
    EXPECT_EQ(usd, (std::vector<std::string>{"------------------------------------", "NumCode: 840", "CharCode: USD",
                                             "Name: US Dollar", "Nominal: -1", "Value: 1.0393"}));
    // Each step lands on a block's dashed line, with CharCode two lines further and Nominal four.
    // The last block starts at 3 + 6 * 29 = 177, so the highest index used is 181 of 183 lines.
    for (std::size_t i = 3; i < log.size(); i += 6) {
        // GBP 0.82995 has five decimals: its nominal is scaled to keep it exact.
        EXPECT_EQ(log[i + 4], log[i + 2] == "CharCode: GBP" ? "Nominal: -10" : "Nominal: -1");
    }
}

TEST(RateStore, EveryDayOfTheNinetyDaysIsStored) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const Loaded loaded = Load(file, ReadFixture("ecb/ecb-hist-90d-2020-12-10.xml"));
    EXPECT_FALSE(loaded.report.failed) << (loaded.report.messages.empty() ? "" : loaded.report.messages[0]);
    // 64 days of 32 currencies, 2048 rows.
    EXPECT_EQ(loaded.report.stored, 64 * 32);
    EXPECT_EQ(loaded.report.days, 64);
    // The history runs from the newest day to the oldest, so the caption ends on the earliest
    // date.
    EXPECT_EQ(loaded.report.dateCaption, "Date: 09/14/2020");  // the last day read
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(numora::loader_test::CountOf(db, "SELECT COUNT(DISTINCT \"ExDate\") FROM \"Valute\""), 64);
    EXPECT_EQ(db.FindRate(978, 840, QDate(2020, 12, 10)), (Rate{-1, 12115}));
}

TEST(RateStore, EveryRateIsStoredExactlyAsWrittenOrTheDayIsRefused) {
    struct Case {
        const char* rate;
        const char* stored;  // ExValue's text; "none" when refused
        // What FindRate gives as nominal; 0 goes with a day that has no row for the currency.
        int nominal;
    };
    // Four decimals fit the value and each one beyond them multiplies the nominal by ten. 0.82995
    // has one too many and becomes 8.2995 at -10. Thirteen decimals leave nine to move, a nominal
    // of -1000000000; a fourteenth would need ten times that, more than 32 bits hold.
    const Case cases[] = {
        // Beyond a double's 15-16 digits: nothing may pass through one.
        {"99999999999999", "99999999999999.0000", -1},
        {"900719925474.0993", "900719925474.0993", -1},
        {"9007199254740993", "none", 0},  // 16 integer digits: more than the column holds
        {"0.82995", "8.2995", -10},
        {"1836200", "1836200.0000", -1},
        {"0.0000000000001", "0.0001", -1000000000},
        {"0.00000000000001", "none", 0},  // 14 decimals: the nominal cannot scale that far
        {"1,5", "none", 0},
    };
    for (const Case& c : cases) {
        // A new file for every case: they all use the same date, so rows of an earlier case would
        // spoil the counts.
        numora::testing::ScratchFolder folder;
        const auto file = NewExchangeFile(folder / "rates.fdb");
        // CHF is valid and stands before USD, so a refused USD rate has to keep back a row that
        // was good by itself.
        const Loaded loaded =
            Load(file, Days(std::string("<Cube time='2024-12-20'><Cube currency='CHF' rate='0.93'/>") +
                            "<Cube currency='USD' rate='" + c.rate + "'/></Cube>"));
        FirebirdDatabase db(file.string(), {});
        EXPECT_EQ(StoredValue(db, 840, QDate(2024, 12, 20)), c.stored) << c.rate;
        EXPECT_EQ(db.FindRate(978, 840, QDate(2024, 12, 20)).nominal, c.nominal) << c.rate;
        // Compared as a std::string, since == between two char pointers would compare addresses.
        if (std::string(c.stored) == "none") {
            // The whole day, CHF too, and the message names the currency and the value.
            EXPECT_EQ(ValuteRows(db), 0) << c.rate;
            EXPECT_EQ(loaded.report.messages,
                      std::vector<std::string>{"Day 2024-12-20 not stored: the rate of USD, \"" + std::string(c.rate) +
                                               "\", is not a positive decimal number with \".\" that the database "
                                               "holds exactly"});
            EXPECT_TRUE(loaded.report.failed);
        } else {
            EXPECT_FALSE(loaded.report.failed) << c.rate;
        }
    }
}

TEST(RateStore, ARateTheDocumentContradictsIsReportedAndKeptUnlessReplaced) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    Load(file, Days("<Cube time='2024-12-23'><Cube currency='USD' rate='1.5'/><Cube currency='GBP' rate='0.82995'/></Cube>"));
    // The bank's correction: USD differs, GBP is the same rate written with a trailing zero.
    const QByteArray corrected =
        Days("<Cube time='2024-12-23'><Cube currency='USD' rate='1.6'/><Cube currency='GBP' rate='0.829950'/>"
             "<Cube currency='JPY' rate='163.1'/></Cube>");
    // One contradicted rate marks the load as failed but does not hold up the rest of its day: GBP
    // counts as already stored and JPY, new in this document, is stored.
    const Loaded kept = Load(file, corrected);
    EXPECT_TRUE(kept.report.failed);
    EXPECT_EQ(kept.report.messages, std::vector<std::string>{"USD 2024-12-23: stored 1.5, document says 1.6"});
    EXPECT_EQ(CountsLine(kept.report), "stored 1, already stored 1, differing from the document 1");
    {
        // The inner scope closes this connection before the next load opens its own.
        FirebirdDatabase db(file.string(), {});
        EXPECT_EQ(db.FindRate(978, 840, QDate(2024, 12, 23)), (Rate{-1, 15000}));
    }
    const Loaded replaced = Load(file, corrected, {.replace = true});
    EXPECT_FALSE(replaced.report.failed);
    EXPECT_EQ(replaced.report.messages, std::vector<std::string>{"USD 2024-12-23: stored 1.5, replaced by 1.6"});
    // JPY went in with the load before, so it now counts with GBP as already stored. Replacing is
    // still reported in a message, yet the load no longer counts as failed.
    EXPECT_EQ(CountsLine(replaced.report), "stored 0, already stored 2, replaced 1");
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(db.FindRate(978, 840, QDate(2024, 12, 23)), (Rate{-1, 16000}));
    // USD, GBP and JPY: the replaced rate did not become a second row.
    EXPECT_EQ(ValuteRows(db), 3);
}

TEST(RateStore, ACurrencyTwiceInADayWithTwoRatesRefusesTheDay) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    // The first day contradicts itself and is refused, and the load goes on to the next. There 1.5
    // and 1.50 are the same rate, so the repeat is dropped and does not count as already stored.
    const Loaded loaded = Load(
        file, Days("<Cube time='2024-12-20'><Cube currency='USD' rate='1.5'/><Cube currency='USD' rate='1.6'/></Cube>"
                   "<Cube time='2024-12-23'><Cube currency='USD' rate='1.5'/><Cube currency='USD' rate='1.50'/></Cube>"));
    EXPECT_TRUE(loaded.report.failed);
    EXPECT_EQ(loaded.report.messages,
              std::vector<std::string>{"Day 2024-12-20 not stored: USD twice, with the rates 1.5 and 1.6"});
    EXPECT_EQ(CountsLine(loaded.report), "stored 1, already stored 0, days not stored 1");
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(ValuteRows(db), 1);  // the same rate twice is one row
}

TEST(RateStore, AnUnknownCurrencyStopsTheLoadBeforeItsDay) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");  // no retired currencies
    // USD on the 20th is valid and comes before EEK, so its absence shows that the day was kept
    // back whole. The 19th holds nothing unknown and is missing all the same: an unknown currency
    // ends the load, where a bad rate costs one day.
    const Loaded loaded =
        Load(file, Days("<Cube time='2010-04-21'><Cube currency='USD' rate='1.34'/></Cube>"
                        "<Cube time='2010-04-20'><Cube currency='USD' rate='1.3486'/><Cube currency='EEK' rate='15.6466'/>"
                        "</Cube><Cube time='2010-04-19'><Cube currency='USD' rate='1.35'/></Cube>"));
    EXPECT_TRUE(loaded.report.failed);
    EXPECT_EQ(loaded.report.messages, std::vector<std::string>{"Unknown Currency: EEK"});
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(ValuteRows(db), 1);  // the 21st only: the 20th stores whole or not at all
}

TEST(RateStore, ARefusalOfTheDatabaseRollsTheDayBackAndStops) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    {
        // The database refuses yen rates: a refusal that is not a duplicate.
        FirebirdDatabase db(file.string(), {});
        QSqlQuery query(db.Connection());
        ASSERT_TRUE(query.exec("ALTER TABLE \"Valute\" ADD CONSTRAINT no_yen CHECK (\"NumCode\" <> 392)"));
    }
    // JPY stands between two good rates: USD has to be taken back after the refusal, and CHF must
    // not follow.
    const Loaded loaded =
        Load(file, Days("<Cube time='2024-12-19'><Cube currency='USD' rate='1.03'/></Cube>"
                        "<Cube time='2024-12-20'><Cube currency='USD' rate='1.04'/><Cube currency='JPY' rate='163.1'/>"
                        "<Cube currency='CHF' rate='0.93'/></Cube>"
                        "<Cube time='2024-12-21'><Cube currency='USD' rate='1.05'/></Cube>"));
    EXPECT_TRUE(loaded.report.failed);
    ASSERT_EQ(loaded.report.messages.size(), 1u);
    // rfind with position 0 matches at the start of the text or not at all. What follows the colon
    // is left open.
    EXPECT_EQ(loaded.report.messages[0].rfind("The database refused the rate of JPY on 2024-12-20, the day was rolled back: ", 0),
              0u)
        << loaded.report.messages[0];
    // USD of the 20th is not counted either: the count covers rows that stayed.
    EXPECT_EQ(loaded.report.stored, 1);
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(ValuteRows(db), 1);  // only the 19th: the 20th rolled back, the 21st never tried
}

TEST(RateStore, AnUnsoundDocumentStoresNothingAndAStopKeepsWholeDays) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    const QByteArray history = ReadFixture("ecb/ecb-hist-90d-2020-12-10.xml");
    // Cut short in the middle of a day: well-formed so far, but never whole.
    const Loaded cut = Load(file, history.left(history.size() / 2));
    EXPECT_TRUE(cut.report.failed);
    // The days completed before the cut are given up too, because the document is one transaction.
    EXPECT_TRUE(cut.report.discarded);
    {
        FirebirdDatabase db(file.string(), {});
        EXPECT_EQ(ValuteRows(db), 0);
    }
    int asked = 0;
    // True for the tenth question alone, so the load must act on the first yes. Ten stored days
    // fit one question after each day; asked before it, the load would end with nine.
    const Loaded stopped = Load(file, history, {}, [&] { return ++asked == 10; });
    EXPECT_TRUE(stopped.report.stopped);
    EXPECT_EQ(stopped.report.messages, std::vector<std::string>{"Stopped: the days stored so far are kept"});
    EXPECT_EQ(stopped.report.days, 10);
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(ValuteRows(db), 10 * 32);
}

TEST(RateStore, DayFaultsOfTheReaderAndUnreadPartsAreReported) {
    numora::testing::ScratchFolder folder;
    const auto file = NewExchangeFile(folder / "rates.fdb");
    // An extra attribute ahead of the time does no harm to the first day. In the second, RATE and
    // rate count as the same name, so the day is refused and neither value is picked. The second
    // list is reported, not read.
    const Loaded loaded = Load(file, "<E><Cube><Cube id='1' time='2024-12-23'><Cube currency='USD' rate='1.5'/></Cube>"
                                     "<Cube time='2024-12-24'><Cube currency='USD' RATE='9.9' rate='1.5'/></Cube>"
                                     "</Cube><Cube><Cube time='2024-12-27'/></Cube></E>");
    EXPECT_TRUE(loaded.report.failed);
    EXPECT_EQ(loaded.report.messages,
              (std::vector<std::string>{"Day 2024-12-24 not stored: two attributes named \"rate\" (line 1)",
                                        "A second day list (line 1) was not read"}));
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(db.FindRate(978, 840, QDate(2024, 12, 23)), (Rate{-1, 15000}));
    EXPECT_EQ(ValuteRows(db), 1);
}

}  // namespace
