// The "host:/path" form: the calculation through a real Firebird server, as
// a user of its own with the password the settings hold.

#include <gtest/gtest.h>

#include "exchange/exchange_calculator.h"
#include "tests/exchange/exchange_test_files.h"
#include "tests/exchange/firebird_server.h"
#include "tests/session/session_fixture.h"

namespace numora::exchange {
namespace {

using session_test::Lines;

class FirebirdServerTest : public session_test::SessionTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so neither the file nor the user is made and the test
        // body does not run.
        if (!server_.Reason().empty()) GTEST_SKIP() << "No Firebird server: " << server_.Reason();
        file_ = exchange_test::MakeFirebirdFile(folder / "server.fdb", true);
        // Must come before the ServerUser, whose constructor already opens the file through the
        // server.
        exchange_test::FirebirdServer::OpenToServer(file_);
        user_ = std::make_unique<exchange_test::ServerUser>(server_, file_);
    }
    // Drops the account while server_ is still alive. After a skipped SetUp the pointer is null
    // and this does nothing.
    void TearDown() override { user_.reset(); }

    exchange_test::FirebirdServer server_;
    std::filesystem::path file_;
    std::unique_ptr<exchange_test::ServerUser> user_;
};

TEST_F(FirebirdServerTest, CalculatesAsTheUsersOwnLogin) {
    const std::string path = exchange_test::FirebirdServer::ServerPath(file_);
    ASSERT_TRUE(IsServerPath(path));
    const FirebirdLogin login = user_->Login();
    // Path and login are captured by value, so the opener depends on no local variable when the
    // calculator calls it.
    DatabaseOpener open = [path, login] { return std::make_unique<FirebirdDatabase>(path, login); };
    ExchangeCalculator calculator(StorageForm::Firebird, session, open, [] { return true; },
                                  [this](std::string_view m) { messages.emplace_back(m); });
    const CurrencyRow eur{978, "EUR", "Euro"}, usd{840, "USD", "US Dollar"}, gbp{826, "GBP", "Pound Sterling"};
    // 100 giving 136.21 corresponds to a rate of 1.3621.
    EXPECT_EQ(calculator.Calculate("100", "Last", {eur, eur, usd}, false).resultLines, Lines{"136.21 USD"});
    EXPECT_EQ(calculator.Calculate("100", "LastBetween(12.1.2004, 12.30.2004)", {eur, usd, gbp}, false).resultLines,
              Lines{"51.8876 GBP"});
    // The calculations above must not have sent anything through the message callback.
    EXPECT_TRUE(messages.empty());

    // A wrong password is refused by the server.
    EXPECT_THROW(FirebirdDatabase(path, {login.userName, login.password + "x"}), DatabaseError);
}

}  // namespace
}  // namespace numora::exchange
