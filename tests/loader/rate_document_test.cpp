// The rate document read as the loader walks it.

#include <gtest/gtest.h>

#include "loader/rate_document.h"
#include "loader_test_files.h"

namespace {

using namespace numora::loader;
using numora::loader_test::ReadFixture;

RateDocument Read(const QByteArray& bytes) {
    RateDocumentOutcome outcome = ReadRateDocument(bytes);
    EXPECT_TRUE(outcome.document.has_value()) << outcome.error;
    return outcome.document.value_or(RateDocument{});
}

TEST(RateDocument, ReadsTheDailyFixtures) {
    const RateDocument daily = Read(ReadFixture("ecb/ecb-daily-2024-12-23.xml"));
    ASSERT_EQ(daily.days.size(), 1u);
    EXPECT_EQ(daily.days[0].date, QDate(2024, 12, 23));
    EXPECT_EQ(daily.days[0].entries.size(), 30u);
    // Single quotes, and retired codes, in the older file.
    const RateDocument old = Read(ReadFixture("ecb/ecb-daily-2010-04-20.xml"));
    ASSERT_EQ(old.days.size(), 1u);
    ASSERT_EQ(old.days[0].entries.size(), 33u);
    EXPECT_EQ(old.days[0].entries[5].code, "EEK");
    EXPECT_EQ(old.days[0].entries[5].rateText, "15.6466");
}

TEST(RateDocument, ReadsEveryDayOfTheHistory) {
    const RateDocument history = Read(ReadFixture("ecb/ecb-hist-90d-2020-12-10.xml"));
    ASSERT_EQ(history.days.size(), 64u);
    EXPECT_EQ(history.days.front().date, QDate(2020, 12, 10));
    EXPECT_EQ(history.days.back().date, QDate(2020, 9, 14));
    for (const RateDay& day : history.days) EXPECT_EQ(day.entries.size(), 32u) << day.timeText;
}

TEST(RateDocument, NamesIgnoreLetterCaseAndOnlyTheFirstCubeCounts) {
    const RateDocument doc = Read(
        "<E><x/><CUBE><cube TIME='2024-01-02'><Cube Currency='USD' RATE='1.1'/><Other currency='X' rate='1'/>"
        "</cube><cube other='1' time='2024-01-03'/></CUBE><Cube><Cube time='2024-01-04'/></Cube></E>");
    ASSERT_EQ(doc.days.size(), 1u);  // the second day's first attribute is not "time"
    ASSERT_EQ(doc.days[0].entries.size(), 1u);
    EXPECT_EQ(doc.days[0].entries[0].code, "USD");
    EXPECT_EQ(doc.days[0].entries[0].rateText, "1.1");
}

TEST(RateDocument, MarksIncompleteEntriesAndUnrealDates) {
    const RateDocument doc =
        Read("<E><Cube><Cube time='2024-02-30'><Cube currency='USD'/><Cube rate='2'/></Cube>"
             "<Cube time='24.12.2024'/><Cube time='2024-2-9'/></Cube></E>");
    ASSERT_EQ(doc.days.size(), 3u);
    EXPECT_EQ(doc.days[0].date, std::nullopt);
    ASSERT_EQ(doc.days[0].entries.size(), 2u);
    EXPECT_FALSE(doc.days[0].entries[0].complete);
    EXPECT_FALSE(doc.days[0].entries[1].complete);
    // The second element must not inherit the first one's code.
    EXPECT_EQ(doc.days[0].entries[1].code, "");
    EXPECT_EQ(doc.days[1].date, std::nullopt);
    EXPECT_EQ(doc.days[2].date, QDate(2024, 2, 9));
}

TEST(RateDocument, RefusesBadFilesWithAMessage) {
    struct Case {
        const char* bytes;
        const char* error;  // empty: the reader's own text
    };
    const Case cases[] = {
        {"<E><Day><Cube time='2024-01-02'/></Day></E>", "Bad file format!!!"},
        {"<E/>", "Bad file format!!!"},
        {"<!DOCTYPE E [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><E><Cube>&x;</Cube></E>",
         "The document declares a DTD, which is not accepted"},
        {"<E><Cube><Cube time='2024-01-02'>", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const RateDocumentOutcome outcome = ReadRateDocument(c.bytes);
        EXPECT_FALSE(outcome.document.has_value()) << c.bytes;
        if (*c.error != '\0') {
            EXPECT_EQ(outcome.error, c.error);
        } else {
            EXPECT_FALSE(outcome.error.empty()) << c.bytes;
        }
    }
}

TEST(RateDocument, ShortDateUsesSlashes) { EXPECT_EQ(ShortDate(QDate(2004, 12, 31)), "12/31/2004"); }

}  // namespace
