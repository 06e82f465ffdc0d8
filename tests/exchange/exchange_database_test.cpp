// The read queries give the same answers from both storage forms holding the
// same rates: an Access fixture and a Firebird file made by the schema.

#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/exchange_database.h"
#include "tests/common/scratch_folder.h"
#include "tests/exchange/exchange_test_files.h"

namespace numora::exchange {
namespace {

using exchange_test::CopyAccessFixture;
using exchange_test::MakeFirebirdFile;

enum class Form { Access, Firebird };

// Runs each query test against both storage forms, with one set of expected answers for the two.
class ExchangeDatabaseTest : public ::testing::TestWithParam<Form> {
protected:
    // The sample rates, or the currencies alone.
    std::unique_ptr<ExchangeDatabase> Open(bool withRates) {
        // Works on a copy in the scratch folder, so the shared fixture is never opened. Call this
        // once per test: copying the same fixture again would fail because the target already
        // exists.
        if (GetParam() == Form::Access) {
            const auto file = CopyAccessFixture(withRates ? "exchange-sample.mdb" : "exchange-currencies.mdb",
                                                folder_.path());
            return std::make_unique<AccessDatabase>(file.string());
        }
        const auto file = MakeFirebirdFile(folder_ / "rates.fdb", withRates);
        return std::make_unique<FirebirdDatabase>(file.string(), FirebirdLogin{});
    }
    // Holds the file for the length of the test. The database is a local of the test body, so it
    // is closed before this folder is destroyed.
    testing::ScratchFolder folder_;
};

TEST_P(ExchangeDatabaseTest, CurrencyListIsTheIsoListByName) {
    const auto db = Open(false);
    const auto list = db->CurrencyList();
    // The full currency list is expected from both forms, even when no rates are stored.
    ASSERT_EQ(list.size(), 181u);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const CurrencyRow& a, const CurrencyRow& b) { return a.currName < b.currName; }));
    const auto euro = std::find_if(list.begin(), list.end(), [](const CurrencyRow& r) { return r.numCode == 978; });
    ASSERT_NE(euro, list.end());
    EXPECT_EQ(*euro, (CurrencyRow{978, "EUR", "Euro"}));
    const auto none = std::find_if(list.begin(), list.end(), [](const CurrencyRow& r) { return r.charCode == "XXX"; });
    ASSERT_NE(none, list.end());
    // The longest check on a name: both forms must hand back the same 60 characters.
    EXPECT_EQ(none->currName.size(), 60u);
    // Nothing is quoted yet: no reference currency, no date.
    EXPECT_TRUE(db->ReferenceList().empty());
    EXPECT_EQ(db->LatestDate(), std::nullopt);
    // A missing rate is a default Rate, not an exception, and callers can compare against it to
    // recognise a day without a quotation.
    EXPECT_EQ(db->FindRate(978, 840, QDate(2004, 12, 31)), Rate{});
}

TEST_P(ExchangeDatabaseTest, AnswersTheRateQueries) {
    const auto db = Open(true);
    EXPECT_EQ(db->ReferenceList(), (std::vector<CurrencyRow>{{978, "EUR", "Euro"}}));
    EXPECT_EQ(db->LatestDate(), QDate(2004, 12, 31));
    // Both ends are included.
    EXPECT_EQ(db->LatestDateBetween(QDate(2004, 12, 1), QDate(2004, 12, 30)), QDate(2004, 12, 30));
    // The range starts on the last day with rates, which shows that the lower end counts too.
    EXPECT_EQ(db->LatestDateBetween(QDate(2004, 12, 31), QDate(2005, 1, 31)), QDate(2004, 12, 31));
    EXPECT_EQ(db->LatestDateBetween(QDate(2005, 1, 1), QDate(2005, 1, 31)), std::nullopt);
    // Values come back in ten-thousandths: 1.3621 is 13621, and the nominal -1 is kept with its
    // sign.
    EXPECT_EQ(db->FindRate(978, 840, QDate(2004, 12, 31)), (Rate{-1, 13621}));
    EXPECT_EQ(db->FindRate(978, 826, QDate(2004, 12, 30)), (Rate{-1, 7051}));
    EXPECT_EQ(db->FindRate(978, 392, QDate(2004, 12, 31)), (Rate{-1, 1396500}));
    // No yen on the 30th, no row with the euro as the quoted currency.
    EXPECT_EQ(db->FindRate(978, 392, QDate(2004, 12, 30)), Rate{});
    EXPECT_EQ(db->FindRate(978, 978, QDate(2004, 12, 31)), Rate{});
    // Only stored rows are found. The dollar and the pound both have rates against the euro that
    // day, but the query does not derive a cross rate from them.
    EXPECT_EQ(db->FindRate(840, 826, QDate(2004, 12, 31)), Rate{});
}

INSTANTIATE_TEST_SUITE_P(BothForms, ExchangeDatabaseTest, ::testing::Values(Form::Access, Form::Firebird),
                         [](const auto& info) { return info.param == Form::Access ? "Access" : "Firebird"; });

TEST(AccessDatabase, EmptyFileAndMissingFileAndNoWrite) {
    testing::ScratchFolder folder;
    const auto empty = CopyAccessFixture("exchange-empty.mdb", folder.path());
    // The bytes are read before opening and again after the inner block has destroyed the
    // database, so a change made while closing would be noticed as well.
    const std::string before = testing::ReadBytes(empty);
    {
        AccessDatabase db(empty.string());
        EXPECT_TRUE(db.CurrencyList().empty());
        EXPECT_EQ(db.LatestDate(), std::nullopt);
    }
    EXPECT_EQ(testing::ReadBytes(empty), before);
    // The constructor itself must fail, so no object exists for a file that cannot be read. The
    // same holds below for a file that exists but has other contents.
    EXPECT_THROW(AccessDatabase((folder / "missing.mdb").string()), DatabaseError);
    testing::WriteBytes(folder / "junk.mdb", "not a database");
    EXPECT_THROW(AccessDatabase((folder / "junk.mdb").string()), DatabaseError);
}

TEST(FirebirdDatabase, MissingFileIsAnError) {
    testing::ScratchFolder folder;
    // Catches the exception by hand, since the test also needs its text: the error must say
    // something the user can be shown.
    try {
        FirebirdDatabase db((folder / "missing.fdb").string(), {});
        FAIL() << "opened a file that does not exist";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()), "");
    }
}

TEST(ExchangeFileNames, ServerPathsAndAccessNames) {
    EXPECT_TRUE(IsServerPath("localhost:/var/lib/x.fdb"));
    // A port may follow the host after a slash, so a slash before the colon does not by itself
    // make the name a local path.
    EXPECT_TRUE(IsServerPath("127.0.0.1/3050:/var/lib/x.fdb"));
    EXPECT_FALSE(IsServerPath("/var/lib/x.fdb"));
    // Here the name begins with a slash, so the later colon is part of the file name and not a
    // host separator.
    EXPECT_FALSE(IsServerPath("/var/lib/odd:name.fdb"));
    EXPECT_FALSE(IsServerPath("rates.fdb"));
    EXPECT_TRUE(IsAccessFileName("/a/B.MDB"));
    EXPECT_TRUE(IsAccessFileName("x.mdb"));
    EXPECT_FALSE(IsAccessFileName("x.fdb"));
    // The extension needs its dot; a file merely called "mdb" is not taken for an Access file.
    EXPECT_FALSE(IsAccessFileName("mdb"));
}

}  // namespace
}  // namespace numora::exchange
