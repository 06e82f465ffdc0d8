#pragma once
// The exchange windows' calculation without a window: the amount and date
// expressions evaluated in the window's own date/time engine against the
// workspace's definitions, the rates read for the chosen currencies, the
// exact conversion, and the results box's lines. The window and numora-calc
// both call it, so both show the same lines.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/datetime_engine.h"
#include "exchange/exchange_case.h"
#include "exchange/exchange_database.h"
#include "tools/error_reporter.h"

namespace numora::workspace {
class WorkspaceSession;
}

namespace numora::exchange {

enum class StorageForm { Access, Firebird };

// The current rows of the Reference, From and To lists.
struct CurrencyChoice {
    CurrencyRow reference;
    CurrencyRow from;
    CurrencyRow to;
};

// What the last calculation leaves for the Quick appearance.
struct StoredCalculation {
    std::string dateText;
    std::string referenceCode;
    std::string fromCode;
    std::string toCode;
    std::string formula;                  // empty: no conversion
    std::optional<ExchangeCase> exchange;  // the exact case behind the formula
};

// The window's texts after a calculation.
struct CalculationView {
    std::vector<std::string> resultLines;  // the results box
    std::string amountCaption;
    std::string dateCaption;
    bool converted = false;  // the first line is a converted amount
};

class ExchangeCalculator {
public:
    // `open` opens the current database for one operation (never called when
    // `hasDatabase()` is false); `showMessage` shows a modal message.
    ExchangeCalculator(StorageForm form, workspace::WorkspaceSession& session, DatabaseOpener open,
                       std::function<bool()> hasDatabase, tools::ErrorReporter::Show showMessage,
                       std::function<QDate()> today = &QDate::currentDate);
    ExchangeCalculator(const ExchangeCalculator&) = delete;
    ExchangeCalculator& operator=(const ExchangeCalculator&) = delete;

    // "&Calculate": `rateLines` is View > "&Exchange rate".
    CalculationView Calculate(std::string_view amountText, std::string_view dateText, const CurrencyChoice& choice,
                              bool rateLines);

    // One evaluation of the Quick appearance with the stored conversion.
    // `errorMessages` is View > "Error &message".
    CalculationView Quick(std::string_view amountText, bool errorMessages);

    const StoredCalculation& Stored() const { return stored_; }
    // Opening a database forgets the last calculation.
    void ForgetCalculation() { stored_ = {}; }

    TKestroDateTimeEval& Engine() { return *engine_; }

private:
    // Steps shared by Calculate and Quick: the definitions, then the amount;
    // nullopt when a message was given.
    std::optional<std::int64_t> EvaluateAmount(std::string_view amountText, const tools::ErrorReporter& reporter,
                                               CalculationView& view, bool quick, bool errorMessages);

    StorageForm form_;
    workspace::WorkspaceSession& session_;
    DatabaseOpener open_;
    std::function<bool()> hasDatabase_;
    tools::ErrorReporter::Show show_;
    tools::ErrorReporter reporter_;
    // During Quick the engine's errors are written into the results box.
    std::string quickMessage_;
    tools::ErrorReporter quickReporter_;
    std::unique_ptr<TKestroDateTimeEval> engine_;
    StoredCalculation stored_;
};

// The amount box's lines joined without separators.
std::string JoinAmountLines(std::string_view text);

}  // namespace numora::exchange
