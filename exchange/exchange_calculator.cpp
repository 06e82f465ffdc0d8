/*
 * Converts an amount of money between two currencies through their rates against a reference
 * currency, and builds the text to show. Calculate evaluates the amount and date expressions,
 * looks up both rates, chooses the exchange case and remembers it in `stored_`. Quick evaluates
 * just a new amount and applies the remembered case without using the database for rates, so it
 * depends on an earlier successful Calculate. Both share one engine, whose error reporter is
 * switched for a quick run and switched back afterwards.
 */
#include "exchange/exchange_calculator.h"

#include <algorithm>

#include "engine/value_text.h"
#include "exchange/exchange_host_functions.h"
#include "exchange/exchange_lines.h"
#include "exchange/exchange_messages.h"
#include "workspace/workspace_session.h"

namespace numora::exchange {

// Line ends vanish without a blank in their place, so a number broken over two lines is joined:
// "12" and "34" become "1234".
std::string JoinAmountLines(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n') joined += c;
    }
    return joined;
}

// The engine's host functions are given the address of this object's `open_`, and the quick
// reporter's callback captures `this`, so both refer to the calculator at its present address. The
// reporter is built from `show_` because `showMessage` has been moved from by then.
ExchangeCalculator::ExchangeCalculator(StorageForm form, workspace::WorkspaceSession& session, DatabaseOpener open,
                                       std::function<bool()> hasDatabase, tools::ErrorReporter::Show showMessage,
                                       std::function<QDate()> today)
    : form_(form),
      session_(session),
      open_(std::move(open)),
      hasDatabase_(std::move(hasDatabase)),
      show_(std::move(showMessage)),
      reporter_(show_),
      quickReporter_([this](std::string_view message) { quickMessage_ = message; }),
      engine_(std::make_unique<TKestroDateTimeEval>(ExchangeHostFunctions(&open_, std::move(today)))) {
    engine_->SetCurrencyMode(true);
    reporter_.BindBothErrors(*engine_);
}

// Yields the amount in currency ticks, or nothing on failure. `reporter` receives the engine's
// errors, while `quick` decides whether the outcome goes into the view's result lines or into a
// message. If the session refuses the evaluation, the view stays unchanged.
std::optional<std::int64_t> ExchangeCalculator::EvaluateAmount(std::string_view amountText,
                                                               const tools::ErrorReporter& reporter,
                                                               CalculationView& view, bool quick,
                                                               bool errorMessages) {
    if (!session_.PrepareToolEvaluation(EvalValue::Null())) return std::nullopt;
    // Set again on every run because Calculate leaves the date prefix on `reporter_`.
    reporter_.SetMessagePrefix(messages::kCurrencyPrefix);
    quickReporter_.SetMessagePrefix(messages::kCurrencyPrefix);
    reporter.BindBothErrors(*engine_);
    // Otherwise a failure that reports nothing would show the message of an earlier quick run.
    quickMessage_.clear();
    EvalValue amount;
    bool ok = engine_->VerifySyntaxSemantics(JoinAmountLines(amountText), session_.ExpressionInputs(), true);
    if (ok) {
        // Runs only after the check has passed. Errors can still arise during the evaluation,
        // hence the second test.
        engine_->DoMathExpression(amount);
        ok = !engine_->HasError();
    }
    if (!ok) {
        if (quick) view.resultLines = {errorMessages ? quickMessage_ : std::string(messages::kError)};
        return std::nullopt;
    }
    // A valid expression may still produce another kind of value, such as a date or a Boolean,
    // which cannot be exchanged.
    if (!amount.IsCurrency()) {
        if (quick) {
            view.resultLines = {messages::kIncorrectCurrencyType};
        } else {
            show_(messages::kIncorrectCurrencyType);
        }
        return std::nullopt;
    }
    return amount.currency;
}

CalculationView ExchangeCalculator::Calculate(std::string_view amountText, std::string_view dateText,
                                              const CurrencyChoice& choice, bool rateLines) {
    CalculationView view{{}, messages::kCurrencyPrefix, messages::kExchangeDatePrefix, false};
    // Cleared before anything can fail, so that after an unsuccessful calculation Quick finds no
    // exchange and does not reuse an older one.
    stored_ = {};
    if (!hasDatabase_()) {
        show_(form_ == StorageForm::Access ? messages::kOpenAccessFirst : messages::kOpenFirebirdFirst);
        return view;
    }
    const auto amount = EvaluateAmount(amountText, reporter_, view, false, true);
    if (!amount) return view;
    view.amountCaption = messages::kCurrencyPrefix + CurrencyToText(*amount) + " " + choice.from.charCode;

    reporter_.SetMessagePrefix(messages::kExchangeDatePrefix);
    EvalValue dateValue;
    // Errors go to `reporter_`, which EvaluateAmount has just bound. Unlike the amount, the date
    // is checked without the session's expression inputs.
    if (!engine_->VerifySyntaxSemantics(JoinAmountLines(dateText))) return view;
    engine_->DoMathExpression(dateValue);
    if (engine_->HasError()) return view;
    if (!dateValue.IsDateTime()) {
        show_(messages::kIncorrectDateType);
        return view;
    }
    const QDate date = SerialDate(dateValue.real);
    // Built from the date used for the lookup and not from the evaluated value, so a time of day
    // in the expression does not appear.
    const std::string dateShown = ValueToText(EvalValue::DateTime(DateSerial(date)));
    view.dateCaption = messages::kExchangeDatePrefix + dateShown;

    // Stored before the lookup, so Quick can name the source currency even when no exchange comes
    // of it.
    stored_.dateText = dateShown;
    stored_.referenceCode = choice.reference.charCode;
    stored_.fromCode = choice.from.charCode;
    stored_.toCode = choice.to.charCode;

    Rate fromRate, toRate;
    try {
        // One connection serves both lookups and is released at the end of the block, on failure
        // as well.
        const std::unique_ptr<ExchangeDatabase> db = open_();
        fromRate = db->FindRate(choice.reference.numCode, choice.from.numCode, date);
        toRate = db->FindRate(choice.reference.numCode, choice.to.numCode, date);
    } catch (const DatabaseError& error) {
        show_(messages::kCalculateFailed + std::string(error.what()));
        return view;
    }
    std::vector<std::string> rates;
    if (fromRate.nominal != 0) rates.push_back(RateLine(dateShown, stored_.referenceCode, stored_.fromCode, fromRate));
    // With the same currency on both sides the two lines would be identical, so one is enough.
    if (toRate.nominal != 0 && choice.to.numCode != choice.from.numCode) {
        rates.push_back(RateLine(dateShown, stored_.referenceCode, stored_.toCode, toRate));
    }

    const CaseChoice chosen =
        ChooseCase(choice.reference.numCode, choice.from.numCode, choice.to.numCode, fromRate, toRate);
    if (std::holds_alternative<IncorrectRate>(chosen)) {
        show_(messages::kIncorrectRate);
        return view;
    }
    std::string definition;
    if (const auto* exchange = std::get_if<ExchangeCase>(&chosen)) {
        const auto result = Convert(*exchange, *amount);
        if (!result) {
            show_(messages::kResultOutOfRange);
            return view;
        }
        // Reached only when the conversion succeeded; after a result out of range Quick therefore
        // has no case to apply.
        stored_.exchange = *exchange;
        stored_.formula = FormulaText(*exchange);
        view.resultLines.push_back(CurrencyToText(*result) + " " + stored_.toCode);
        view.converted = true;
        definition = DefinitionLine(stored_.fromCode, stored_.toCode, dateShown, stored_.referenceCode,
                                    stored_.formula);
    } else {
        // Having no exchange is a result and not an error: the rates that were found can still be
        // listed below it.
        view.resultLines.push_back(messages::kNoExchange);
    }
    if (rateLines) {
        // An empty line separates the result from the rates.
        view.resultLines.emplace_back();
        view.resultLines.insert(view.resultLines.end(), rates.begin(), rates.end());
        if (!definition.empty()) view.resultLines.push_back(definition);
    }
    return view;
}

// Failures of the evaluation appear in the view's result lines, in full with `errorMessages` and
// otherwise as a short error word.
CalculationView ExchangeCalculator::Quick(std::string_view amountText, bool errorMessages) {
    CalculationView view{{}, messages::kCurrencyPrefix, {}, false};
    const auto amount = EvaluateAmount(amountText, quickReporter_, view, true, errorMessages);
    // Comes before the early return, so that the engine reports through `reporter_` again whether
    // or not the amount was valid.
    reporter_.BindBothErrors(*engine_);
    if (!amount) return view;
    view.amountCaption = messages::kCurrencyPrefix + CurrencyToText(*amount) + " " + stored_.fromCode;
    if (!stored_.exchange) {
        view.resultLines = {messages::kNoExchange};
        return view;
    }
    // The stored case, not its formula text evaluated step by step: the
    // quick result must equal the full calculation's.
    const auto result = Convert(*stored_.exchange, *amount);
    if (!result) {
        view.resultLines = {messages::kResultOutOfRange};
        return view;
    }
    view.resultLines = {CurrencyToText(*result) + " " + stored_.toCode};
    view.converted = true;
    return view;
}

}  // namespace numora::exchange
