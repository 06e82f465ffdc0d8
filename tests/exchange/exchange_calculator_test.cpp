// The calculation as both exchange windows and numora-calc run it: the
// amount and date expressions, the rates of each storage form, the results
// box's lines, the messages, and the Quick appearance.

#include "exchange/exchange_calculator.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "tests/exchange/exchange_test_files.h"
#include "tests/session/session_fixture.h"

namespace numora::exchange {
namespace {

using session_test::Lines;

// The euro also serves as the reference currency in these tests, because the sample rates are all
// quoted against code 978.
const CurrencyRow kEur{978, "EUR", "Euro"};
const CurrencyRow kUsd{840, "USD", "US Dollar"};
const CurrencyRow kGbp{826, "GBP", "Pound Sterling"};

enum class Form { Access, Firebird };

// Each test runs once per storage form on a file of its own in the scratch folder. The expected
// results are shared, so both forms must agree to the last digit.
class ExchangeCalculatorTest : public session_test::SessionTest, public ::testing::WithParamInterface<Form> {
protected:
    // The parameter is already set when the constructor runs, so the file can be made here, before
    // the calculator that will open it.
    ExchangeCalculatorTest() {
        if (GetParam() == Form::Access) {
            file_ = exchange_test::CopyAccessFixture("exchange-sample.mdb", folder.path()).string();
        } else {
            file_ = exchange_test::MakeFirebirdFile(folder / "rates.fdb", true).string();
        }
        calculator_ = MakeCalculator();
    }

    // The callbacks capture the fixture and not a copy of the path, so they see the value file_
    // has when they are called. A test can therefore empty file_ later and the calculator will
    // find that no file is chosen. Today is fixed at 12.15.2026 to keep results independent of the
    // clock.
    std::unique_ptr<ExchangeCalculator> MakeCalculator() {
        const StorageForm form = GetParam() == Form::Access ? StorageForm::Access : StorageForm::Firebird;
        // Makes a new database object at each call, so the calculator decides when the file is
        // opened and how long it is held.
        DatabaseOpener open = [this]() -> std::unique_ptr<ExchangeDatabase> {
            if (GetParam() == Form::Access) return std::make_unique<AccessDatabase>(file_);
            return std::make_unique<FirebirdDatabase>(file_, FirebirdLogin{});
        };
        return std::make_unique<ExchangeCalculator>(
            form, session, open, [this] { return !file_.empty(); },
            [this](std::string_view m) { messages.emplace_back(m); }, [] { return QDate(2026, 12, 15); });
    }

    // Passes the euro as the reference ahead of the From and To currencies. The default date has
    // sample rates for the dollar, the pound and the yen.
    CalculationView Run(std::string amount, const CurrencyRow& from, const CurrencyRow& to,
                        std::string date = "12.31.2004", bool rates = false) {
        return calculator_->Calculate(amount, date, {kEur, from, to}, rates);
    }

    // Declared before the calculator, so it is destroyed after it; the calculator's callbacks read
    // this path.
    std::string file_;
    std::unique_ptr<ExchangeCalculator> calculator_;
};

TEST_P(ExchangeCalculatorTest, ConvertsWithRateAndDefinitionLines) {
    const CalculationView view = Run("100", kEur, kUsd, "12.31.2004", true);
    // With rates asked for, the result is followed by a blank line, the rate lines and a
    // definition the user can reuse. The definition's name joins both currencies, the date and the
    // reference, and its body repeats the formula: 100 / 1 * 1.3621 = 136.21.
    EXPECT_EQ(view.resultLines, (Lines{"136.21 USD", "",
                                       "ExchangeDate= 12.31.2004, Currency= EUR, Nominal= 1, Value= 1.3621 USD",
                                       "EUR2USD_12_31_2004_EUR(curr)~if(IsCurrency(curr),curr/1*1.3621)"}));
    EXPECT_EQ(view.amountCaption, "Currency: 100 EUR");
    EXPECT_EQ(view.dateCaption, "Exchange date: 12.31.2004");
    // The stored formula is the bare expression, without the function name and the currency check
    // around it.
    EXPECT_EQ(calculator_->Stored().formula, "curr/1*1.3621");

    // Cross rate: both rate lines, the From line first.
    EXPECT_EQ(Run("100", kUsd, kGbp, "12.31.2004", true).resultLines,
              (Lines{"51.7436 GBP", "", "ExchangeDate= 12.31.2004, Currency= EUR, Nominal= 1, Value= 1.3621 USD",
                     "ExchangeDate= 12.31.2004, Currency= EUR, Nominal= 1, Value= 0.7048 GBP",
                     "USD2GBP_12_31_2004_EUR(curr)~if(IsCurrency(curr),curr*(1/1)*0.7048/1.3621)"}));
    EXPECT_TRUE(messages.empty());
}

TEST_P(ExchangeCalculatorTest, ResultsAreExact) {
    struct Case {
        const char* amount;
        CurrencyRow from, to;
        const char* date;
        const char* line;
    };
    // The last row gives its upper end a time of day, yet the rates of 12.30.2004 still count as
    // inside the range. The result uses 0.7051 and 1.3589 from that day, not the newer pair of the
    // 31st.
    const Case cases[] = {
        {"100", kUsd, kEur, "12.31.2004", "73.416 EUR"},  // 100 / 1.3621 = 73.41604...
        {"1.5", kEur, kUsd, "12.31.2004", "2.0432 USD"},  // 2.04315 ties to even
        {"1.2", kUsd, kGbp, "12.31.2004", "0.6209 GBP"},  // 1.2 * 0.7048 / 1.3621 = 0.620924...
        {"2*50", kEur, kUsd, "12.30.2004", "135.89 USD"},  // the other day's rate
        {"100", kEur, kUsd, "12.31.2004:11:30:00pm", "136.21 USD"},  // the date part counts
        {"100", kUsd, kGbp, "LastBetween(12.1.2004, 12.30.2004:8:00am)", "51.8876 GBP"},  // 100*0.7051/1.3589 = 51.88755...
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount + std::string(" ") + c.date);
        // Rates are not asked for here, so the result must be the only line.
        EXPECT_EQ(Run(c.amount, c.from, c.to, c.date).resultLines, Lines{c.line});
    }
    EXPECT_TRUE(messages.empty());
}

// Having nothing to convert is an ordinary answer, not an error: it appears in the results box and
// the message list stays empty to the end of the test.
TEST_P(ExchangeCalculatorTest, NoExchangeCases) {
    // Same currency: only the From rate line follows.
    EXPECT_EQ(Run("100", kUsd, kUsd, "12.31.2004", true).resultLines,
              (Lines{"No exchange", "", "ExchangeDate= 12.31.2004, Currency= EUR, Nominal= 1, Value= 1.3621 USD"}));
    // The conversion that was not made leaves no formula behind.
    EXPECT_EQ(calculator_->Stored().formula, "");
    // A day without rates.
    EXPECT_EQ(Run("100", kUsd, kGbp, "12.29.2004").resultLines, Lines{"No exchange"});
    // "Last" is the latest day with rates.
    EXPECT_EQ(Run("100", kEur, kUsd, "Last").dateCaption, "Exchange date: 12.31.2004");
    // LastBetween with no rate in range gives its second date.
    EXPECT_EQ(Run("100", kEur, kUsd, "LastBetween(1.1.2005, 1.31.2005)").resultLines, Lines{"No exchange"});
    // The second date is kept as the exchange date even though no rate was found for it.
    EXPECT_EQ(calculator_->Stored().dateText, "01.31.2005");
    EXPECT_TRUE(messages.empty());
}

// Each faulty input must give one message, whose prefix names the expression at fault. The
// messages are taken after each run so that the next check sees only its own.
TEST_P(ExchangeCalculatorTest, MessagesOfTheCalculation) {
    Run("true", kEur, kUsd);
    EXPECT_EQ(TakeMessages(), Lines{"Currency: incorrect currency type"});
    Run("100", kEur, kUsd, "5");
    EXPECT_EQ(TakeMessages(), Lines{"Exchange date: incorrect date type"});
    Run("100", kEur, kUsd, "LastBetween(12.1.2004, 5)");
    const Lines shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(shown[0].rfind("Exchange date: ", 0), 0u) << shown[0];
    // The engine lower-cases a host function's text inside its own message.
    EXPECT_NE(QString::fromStdString(shown[0]).indexOf("Incorrect DateTime type for the parameter 2", 0,
                                                       Qt::CaseInsensitive),
              -1)
        << shown[0];
    Run("(1", kEur, kUsd);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(TakeMessages()[0].rfind("Currency: ", 0), 0u);

    // The calculator asks its callback again at every calculation, so emptying the path here is
    // enough to make it report that no file is open.
    file_.clear();
    const CalculationView view = Run("100", kEur, kUsd);
    EXPECT_TRUE(view.resultLines.empty());
    EXPECT_EQ(TakeMessages(), Lines{GetParam() == Form::Access ? "Please open Access file with exchange datas"
                                                               : "Please open Firebird/Access file with exchange datas"});
}

TEST_P(ExchangeCalculatorTest, AmountUsesTheDefinitions) {
    ASSERT_TRUE(Define("price = 40"));
    // The definition makes the amount 40 * 2.5 = 100, hence the same 136.21 as for a typed 100.
    EXPECT_EQ(Run("price*2.5", kEur, kUsd).resultLines, Lines{"136.21 USD"});
    ASSERT_FALSE(Define("y = (1"));
    // Drops what the failed definition itself reported, leaving the list empty for the
    // calculation's own message. Broken definitions stop the calculation even for the amount 1,
    // which uses none of them.
    TakeMessages();
    EXPECT_TRUE(Run("1", kEur, kUsd).resultLines.empty());
    EXPECT_EQ(TakeMessages(), Lines{"Please corect user definitions"});
}

TEST_P(ExchangeCalculatorTest, QuickGivesTheFullResult) {
    // Before any calculation there is no conversion to repeat.
    EXPECT_EQ(calculator_->Quick("100", true).resultLines, Lines{"No exchange"});
    // Sets the conversion that the quick calls repeat: dollars to pounds at the rates of
    // 12.31.2004.
    Run("1", kUsd, kGbp);
    // Re-evaluating the formula text step by step would round 1.2 * 0.7048
    // to 0.8458 first and give 0.621; the full calculation gives 0.6209.
    const std::string amounts[] = {"1.2", "100", "-3.3333", "0.0001"};
    // The amounts cover rounding, a whole number, a negative and the smallest currency step. For
    // 0.0001 the exact result is about 0.0000517, just over half a step, so it rounds up to
    // 0.0001.
    for (const std::string& amount : amounts) {
        const CalculationView quick = calculator_->Quick(amount, true);
        // The full run uses the same currencies and date, so it leaves the quick conversion
        // unchanged for the next amount.
        EXPECT_EQ(quick.resultLines, Run(amount, kUsd, kGbp).resultLines) << amount;
        EXPECT_EQ(quick.amountCaption, Run(amount, kUsd, kGbp).amountCaption) << amount;
    }
    // Errors go into the results box, detailed or as "ERROR".
    const Lines detailed = calculator_->Quick("(1", true).resultLines;
    ASSERT_EQ(detailed.size(), 1u);
    EXPECT_EQ(detailed[0].rfind("Currency: ", 0), 0u);
    // The flag chooses between the full error text and the single word.
    EXPECT_EQ(calculator_->Quick("(1", false).resultLines, Lines{"ERROR"});
    EXPECT_EQ(calculator_->Quick("true", true).resultLines, Lines{"Currency: incorrect currency type"});
    // None of the quick errors may reach the message callback, since they are already shown in the
    // results box.
    EXPECT_TRUE(messages.empty());
    // The full calculation reports by message box again afterwards.
    Run("(1", kEur, kUsd);
    EXPECT_EQ(messages.size(), 1u);
}

// The lambda turns the parameter into a readable suffix for the test names.
INSTANTIATE_TEST_SUITE_P(BothForms, ExchangeCalculatorTest, ::testing::Values(Form::Access, Form::Firebird),
                         [](const auto& info) { return info.param == Form::Access ? "Access" : "Firebird"; });

// For cases that need a special file or a single storage form, so each test prepares its own file
// and passes it in.
class ExchangeCalculatorEdgeTest : public session_test::SessionTest {
protected:
    std::unique_ptr<ExchangeCalculator> Calculator(const std::string& file, StorageForm form) {
        // The path and form are copied into the opener, so it does not depend on the arguments
        // after this call returns. The message callback still refers to the fixture, which must
        // outlive the calculator.
        DatabaseOpener open = [file, form]() -> std::unique_ptr<ExchangeDatabase> {
            if (form == StorageForm::Access) return std::make_unique<AccessDatabase>(file);
            return std::make_unique<FirebirdDatabase>(file, FirebirdLogin{});
        };
        return std::make_unique<ExchangeCalculator>(
            form, session, open, [] { return true; }, [this](std::string_view m) { messages.emplace_back(m); },
            [] { return QDate(2026, 12, 15); });
    }
};

TEST_F(ExchangeCalculatorEdgeTest, LastOnAnEmptyTableIsToday) {
    // This fixture has currencies but no rates, so there is no latest day and the date falls back
    // to the injected 12.15.2026. That day has no rate either, which gives "No exchange".
    const auto file = exchange_test::CopyAccessFixture("exchange-currencies.mdb", folder.path());
    auto calculator = Calculator(file.string(), StorageForm::Access);
    const CalculationView view = calculator->Calculate("100", "Last", {kEur, kEur, kUsd}, false);
    EXPECT_EQ(view.dateCaption, "Exchange date: 12.15.2026");
    EXPECT_EQ(view.resultLines, Lines{"No exchange"});
}

TEST_F(ExchangeCalculatorEdgeTest, StoredRateOfZeroIsAnIncorrectRate) {
    const auto file = exchange_test::MakeFirebirdFile(folder / "zero.fdb", false);
    {
        // The inner block ends this connection before the calculator opens the same file.
        FirebirdDatabase db(file.string(), {});
        exchange_test::InsertRate(db, 978, 840, QDate(2004, 12, 31), -1, "0");
    }
    auto calculator = Calculator(file.string(), StorageForm::Firebird);
    // A zero rate is unlike a missing one: it gives no result line at all and reports a message,
    // where a missing rate gives "No exchange".
    EXPECT_TRUE(calculator->Calculate("100", "12.31.2004", {kEur, kUsd, kEur}, false).resultLines.empty());
    EXPECT_EQ(TakeMessages(), Lines{"Exchange: incorrect rate!"});
}

TEST_F(ExchangeCalculatorEdgeTest, DatabaseFailureIsReportedNotFatal) {
    const auto file = exchange_test::CopyAccessFixture("exchange-sample.mdb", folder.path());
    auto calculator = Calculator(file.string(), StorageForm::Access);
    // Removed after the calculator is made, so the failure arises during the calculation and must
    // be turned into a message instead of escaping as an exception.
    std::filesystem::remove(file);
    // "Last" fails inside the engine, the rate query in the calculation.
    calculator->Calculate("100", "Last", {kEur, kEur, kUsd}, false);
    const Lines shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Exchange date: ", 0), 0u) << shown[0];
    // A literal date needs no database, so this run gets past the date expression and fails at the
    // rate query, which is why the prefix differs.
    calculator->Calculate("100", "12.31.2004", {kEur, kEur, kUsd}, false);
    const Lines second = TakeMessages();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].rfind("Button1Click -> ", 0), 0u) << second[0];
}

// The loader's daily run must be able to open the embedded file while an
// exchange window is open: the window holds it only during an operation.
TEST_F(ExchangeCalculatorEdgeTest, SecondProcessOpensTheFileBetweenCalculations) {
    const auto file = exchange_test::MakeFirebirdFile(folder / "shared.fdb", true);
    auto calculator = Calculator(file.string(), StorageForm::Firebird);
    // Makes this process use the file once. The calculator then stays alive while the other
    // process runs, as it would behind an open window.
    EXPECT_EQ(calculator->Calculate("100", "Last", {kEur, kEur, kUsd}, false).resultLines, Lines{"136.21 USD"});

    QProcess isql;
    isql.start("isql-fb", {"-user", "SYSDBA", "-q", QString::fromStdString(file.string())});
    ASSERT_TRUE(isql.waitForStarted(10000)) << "isql-fb (firebird3.0-utils) is needed";
    // The insert names no columns, so the values follow the table's order, with the nominal -1
    // before the date. The count runs first and covers the five sample rows. Without the commit
    // the new day would not be visible to the calculator.
    isql.write("SELECT COUNT(*) FROM \"Valute\";\nINSERT INTO \"Valute\" VALUES (978, 840, -1, '2005-01-03', 1.3507);\n"
               "COMMIT;\nQUIT;\n");
    // Signals the end of input, so the tool does not wait for more commands.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    // Both streams are joined so that a lock complaint is found whichever one it is written to.
    const QString output = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_EQ(isql.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("5")) << output.toStdString();
    EXPECT_FALSE(output.contains("lock", Qt::CaseInsensitive)) << output.toStdString();

    // The other process's new day is seen at once.
    EXPECT_EQ(calculator->Calculate("100", "Last", {kEur, kEur, kUsd}, false).resultLines, Lines{"135.07 USD"});
}

}  // namespace
}  // namespace numora::exchange
