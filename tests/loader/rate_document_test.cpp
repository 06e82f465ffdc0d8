// The rate document read as a stream: days as written, or refused with why.

#include <gtest/gtest.h>

#include "loader/rate_document.h"
#include "loader_test_files.h"

namespace {

using namespace numora::loader;
using numora::loader_test::ReadFixture;

// Feeds XML from fixtures and inline strings to the rate reader and checks the three ways it
// reports trouble: an error for the whole document, a refusal for one day, a notice for a part
// passed over. Read serves documents that should give neither error nor notice and returns their
// days; Days adds the outer elements, so a case spells out only its day. ReadRateDocument takes
// all bytes at once, while RateDocumentReader takes them in pieces through AddData, closed by
// Finish.
std::vector<RateDay> Read(const QByteArray& bytes) {
    RateDocumentOutcome outcome = ReadRateDocument(bytes);
    EXPECT_EQ(outcome.error, "");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(outcome.notices.empty()) << outcome.notices.front();
    return outcome.days;
}

// A document of one day list around `days`.
QByteArray Days(const char* days) { return QByteArray("<E><Cube>") + days + "</Cube></E>"; }

TEST(RateDocument, ReadsTheFixtures) {
    const auto daily = Read(ReadFixture("ecb/ecb-daily-2024-12-23.xml"));
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].date, QDate(2024, 12, 23));
    EXPECT_EQ(daily[0].entries.size(), 30u);
    EXPECT_EQ(daily[0].refusal, "");
    // Single quotes, and retired codes, in the older file.
    const auto old = Read(ReadFixture("ecb/ecb-daily-2010-04-20.xml"));
    ASSERT_EQ(old.size(), 1u);
    ASSERT_EQ(old[0].entries.size(), 33u);
    // The rate stays the text of the document; it is not turned into a number here.
    EXPECT_EQ(old[0].entries[5], (RateEntry{"EEK", "15.6466"}));
    const auto history = Read(ReadFixture("ecb/ecb-hist-90d-2020-12-10.xml"));
    ASSERT_EQ(history.size(), 64u);
    // The days keep the order of the document, in this fixture from the newest to the oldest.
    EXPECT_EQ(history.front().date, QDate(2020, 12, 10));
    EXPECT_EQ(history.back().date, QDate(2020, 9, 14));
    for (const RateDay& day : history) EXPECT_EQ(day.entries.size(), 32u) << day.timeText;
}

TEST(RateDocument, AttributeOrderAndLetterCaseCarryNoMeaning) {
    // Element and attribute names are matched without regard to case, the rate may stand before
    // the currency, and the unknown attributes id and x are passed over without a refusal.
    const auto days = Read(Days("<cube id='1' TIME='2024-12-23'><CUBE Rate='1.5' x='y' Currency='USD'/></cube>"));
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].refusal, "");
    EXPECT_EQ(days[0].date, QDate(2024, 12, 23));
    EXPECT_EQ(days[0].entries, (std::vector<RateEntry>{{"USD", "1.5"}}));
}

TEST(RateDocument, ADayThatCannotBeReadWholeSaysWhy) {
    struct Case {
        const char* days;
        const char* refusal;
    };
    // Reasons found while walking through the elements end with the line number, always 1 here as
    // each input is a single line. A time that is no real date is quoted instead.
    const Case cases[] = {
        // Both match "rate" once case is ignored: neither may win.
        {"<Cube time='2024-12-23'><Cube currency='USD' RATE='9.9' rate='1.5'/></Cube>",
         "two attributes named \"rate\" (line 1)"},
        {"<Cube time='2024-12-23' xmlns:z='urn:z'><Cube currency='USD' z:rate='1.5'/></Cube>",
         "the attribute \"z:rate\" has a namespace prefix (line 1)"},
        {"<Cube time='2024-12-23'><Cube currency='USD' z:rate='1.5'/></Cube>",
         "the attribute \"z:rate\" has a namespace prefix (line 1)"},
        {"<Cube TIME='2024-12-23' time='2024-12-24'/>", "two attributes named \"time\" (line 1)"},
        {"<Cube time='2024-12-23'><Cube currency='USD' rate='1.5'/><Cube currency='JPY'/></Cube>",
         "a currency lacks its \"currency\" or \"rate\" (line 1)"},
        {"<Cube time='2024-12-23'><Rate currency='USD' rate='1.5'/></Cube>", "<Rate> where a currency belongs (line 1)"},
        {"<Cube time='2024-12-23'><z:Cube currency='USD' rate='1.5'/></Cube>",
         "<z:Cube> where a currency belongs (line 1)"},
        {"<Cube time='2024-12-23'><Cube currency='USD' rate='1.5'><Cube/></Cube></Cube>",
         "<Cube> inside a currency (line 1)"},
        {"<Cube time='2024-12-23'>USD 1.5</Cube>", "text where a currency belongs (line 1)"},
        {"<Cube><Cube currency='USD' rate='1.5'/></Cube>", "it has no \"time\" (line 1)"},
        {"<Cube time='2024-12-32'/>", "\"2024-12-32\" is not a real date written year-month-day"},
        {"<Cube time='24.12.2024'/>", "\"24.12.2024\" is not a real date written year-month-day"},
    };
    for (const Case& c : cases) {
        const RateDocumentOutcome outcome = ReadRateDocument(Days(c.days));
        // A refused day is no document error: the day is still delivered, carrying its reason, so
        // the caller has to look at refusal before using the entries.
        EXPECT_EQ(outcome.error, "") << c.days;
        ASSERT_EQ(outcome.days.size(), 1u) << c.days;
        EXPECT_EQ(outcome.days[0].refusal, c.refusal) << c.days;
    }
}

TEST(RateDocument, PartsLeftUnreadAreNotices) {
    // The line breaks put each skipped part on a line of its own, so the numbers in the notices
    // tell them apart. The subject on the first line draws no notice.
    const RateDocumentOutcome outcome = ReadRateDocument(
        "<E><gesmes:subject>Reference rates</gesmes:subject>\n"
        "<Cube><Cube time='2024-12-20'/>\n<Day><Cube time='2024-12-21'/></Day>\nstray</Cube>\n"
        "<Cube><Cube time='2024-12-22'/></Cube>\n"
        "<Wrapper><Cube><Cube time='2024-12-23'/></Cube></Wrapper></E>");
    EXPECT_EQ(outcome.error, "");
    // Only the day directly inside the first day list counts. The 21st sits in <Day>, the 22nd in
    // a second list and the 23rd inside <Wrapper>.
    ASSERT_EQ(outcome.days.size(), 1u);
    EXPECT_EQ(outcome.days[0].timeText, "2024-12-20");
    EXPECT_EQ(outcome.notices, (std::vector<std::string>{"<Day> in the day list (line 3) was not read",
                                                         "Text in the day list (line 4) was not read",
                                                         "A second day list (line 5) was not read",
                                                         "A Cube inside <Wrapper> (line 6) was not read"}));
}

TEST(RateDocument, RefusesUnsoundDocumentsWithAMessage) {
    struct Case {
        const char* bytes;
        const char* error;  // empty: any text of the XML reader
    };
    // Without a day list the whole document fails, even if a Cube with a time sits deeper inside.
    // A DTD is refused by its mere presence. The last three, cut short, wrongly nested and empty,
    // are left to the XML reader.
    const Case cases[] = {
        {"<E><Day><Cube time='2024-01-02'/></Day></E>", "Bad file format!!!"},
        {"<E/>", "Bad file format!!!"},
        {"<!DOCTYPE E [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><E><Cube>&x;</Cube></E>",
         "The document declares a DTD, which is not accepted"},
        {"<E><Cube><Cube time='2024-01-02'>", ""},
        {"<E><Cube><Cube time='2024-01-02'></Day></Cube></E>", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const RateDocumentOutcome outcome = ReadRateDocument(c.bytes);
        // An empty expected text marks the cases where only the presence of an error matters, as
        // the wording is the XML reader's own.
        if (*c.error != '\0') {
            EXPECT_EQ(outcome.error, c.error);
        } else {
            EXPECT_NE(outcome.error, "") << c.bytes;
        }
    }
}

TEST(RateDocument, ReadsTheSameInPiecesOfAnySize) {
    const QByteArray bytes = ReadFixture("ecb/ecb-hist-90d-2020-12-10.xml");
    const auto whole = Read(bytes);
    // Pieces of one byte split every tag, name and value, pieces of 7 cut at shifting places, and
    // 4096 puts many elements into one piece.
    for (int piece : {1, 7, 4096}) {
        std::vector<RateDay> days;
        RateDocumentReader reader([&](RateDay&& day) {
            days.push_back(std::move(day));
            return true;
        });
        // mid() gives a shorter last piece when fewer than piece bytes remain.
        for (qsizetype at = 0; at < bytes.size(); at += piece) ASSERT_TRUE(reader.AddData(bytes.mid(at, piece)));
        reader.Finish();
        EXPECT_EQ(reader.Error(), "");
        // The sizes must match before the loop below uses one index for both lists.
        ASSERT_EQ(days.size(), whole.size()) << piece;
        for (std::size_t i = 0; i < days.size(); ++i) EXPECT_EQ(days[i].entries, whole[i].entries);
    }
}

// A day above 12 makes the order certain: month first, then day, then year.
TEST(RateDocument, ShortDateUsesSlashes) { EXPECT_EQ(ShortDate(QDate(2004, 12, 31)), "12/31/2004"); }

}  // namespace
