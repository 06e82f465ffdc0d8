// Creating a Firebird exchange database: the schema the loader writes into,
// built beside the target and never over an existing file.

#include "exchange/firebird_schema.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "tests/common/scratch_folder.h"
#include "tests/exchange/exchange_test_files.h"

namespace numora::exchange {
namespace {

TEST(FirebirdSchema, NewFileHoldsTheCurrenciesAndAnEmptyValuteTable) {
    testing::ScratchFolder folder;
    const auto file = folder / "new.fdb";
    CreateExchangeDatabase(file, ReadIsoCurrencies());
    EXPECT_EQ(testing::FolderNames(folder.path()), (std::vector<std::string>{"new.fdb"}));
    FirebirdDatabase db(file.string(), {});
    EXPECT_EQ(db.CurrencyList().size(), 181u);
    // The primary key refuses a second rate for one day (SQLCODE -803);
    // the first is stored exactly.
    exchange_test::InsertRate(db, 978, 840, QDate(2004, 12, 31), -1, "1.3621");
    EXPECT_THROW(exchange_test::InsertRate(db, 978, 840, QDate(2004, 12, 31), -1, "1.5"), std::runtime_error);
    EXPECT_EQ(db.FindRate(978, 840, QDate(2004, 12, 31)), (Rate{-1, 13621}));
    // The alphabetic code is unique.
    QSqlQuery query(db.Connection());
    query.prepare("INSERT INTO \"Currencies\" (\"NumCode\", \"CharCode\", \"CurrName\") VALUES (?, ?, ?)");
    query.addBindValue(1);
    query.addBindValue(QStringLiteral("EUR"));
    query.addBindValue(QStringLiteral("Second euro"));
    EXPECT_FALSE(query.exec());
}

TEST(FirebirdSchema, ExistingFileIsNeverOverwritten) {
    testing::ScratchFolder folder;
    const auto file = folder / "taken.fdb";
    testing::WriteBytes(file, "precious");
    EXPECT_THROW(CreateExchangeDatabase(file, ReadIsoCurrencies()), DatabaseError);
    EXPECT_EQ(testing::ReadBytes(file), "precious");
    EXPECT_EQ(testing::FolderNames(folder.path()), (std::vector<std::string>{"taken.fdb"}));
}

TEST(FirebirdSchema, FailedFillLeavesNothingBehind) {
    testing::ScratchFolder folder;
    const auto file = folder / "dup.fdb";
    // Two rows with one alphabetic code break the unique key half way.
    const std::vector<CurrencyRow> currencies = {{978, "EUR", "Euro"}, {979, "EUR", "Other"}};
    EXPECT_THROW(CreateExchangeDatabase(file, currencies), DatabaseError);
    EXPECT_TRUE(testing::FolderNames(folder.path()).empty());
}

TEST(IsoCurrencies, ListIsReadWithNamesCut) {
    const auto list = ReadIsoCurrencies();
    EXPECT_EQ(list.size(), 181u);
    testing::ScratchFolder folder;
    testing::WriteBytes(folder / "bad.json", "{");
    EXPECT_THROW(ReadIsoCurrencies(folder / "bad.json"), DatabaseError);
}

}  // namespace
}  // namespace numora::exchange
