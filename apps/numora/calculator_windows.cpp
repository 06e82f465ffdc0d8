#include "apps/numora/calculator_windows.h"

#include "constants/ui/constants_window.h"
#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/delete_constant_dialog.h"
#include "exchange/access_database.h"
#include "exchange/ui/exchange_history_window.h"
#include "exchange/ui/exchange_window.h"
#include "exchange/ui/firebird_user_dialog.h"
#include "tools/ui/function_variable_dialog.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/help_window.h"
#include "workspace/ui/window_stacking.h"
#include "workspace/ui/workspace_bridge.h"
#include "workspace/workspace_session.h"

namespace numora::ui {

namespace {

void ShowTool(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

CalculatorWindows::CalculatorWindows(MessageService& messages, const workspace::CalculatorFiles& files) {
    calculator_ = std::make_unique<CalculatorWindow>(messages, files);
    WorkspaceBridge& workspace = calculator_->Workspace();
    help_ = std::make_unique<HelpWindow>();
    functionVariable_ = std::make_unique<FunctionVariableDialog>(workspace, calculator_->Fonts());
    constants_ = std::make_unique<ConstantsWindow>(workspace, calculator_.get());
    constantEditor_ = std::make_unique<ConstantEditorDialog>(workspace, constants_->List(), calculator_->Fonts());
    deleteConstant_ = std::make_unique<DeleteConstantDialog>(workspace, constants_->List());
    firebirdUser_ = std::make_unique<FirebirdUserDialog>();
    accessExchange_ = std::make_unique<ExchangeWindow>(exchange::StorageForm::Access, workspace, *calculator_,
                                                       calculator_->Fonts());
    exchangeHistory_ = std::make_unique<ExchangeHistoryWindow>(calculator_.get());
    firebirdExchange_ = std::make_unique<ExchangeWindow>(exchange::StorageForm::Firebird, workspace, *calculator_,
                                                         calculator_->Fonts());

    // Tool windows open above the calculator, dialogs above the window they open from.
    WindowStacking& stacking = calculator_->Stacking();
    stacking.Attach(*help_, *calculator_);
    stacking.Attach(*functionVariable_, *calculator_);
    stacking.Attach(*constants_, *calculator_);
    stacking.Attach(*constantEditor_, *constants_);
    stacking.Attach(*deleteConstant_, *constants_);
    stacking.Attach(*accessExchange_, *calculator_);
    stacking.Attach(*exchangeHistory_, *calculator_);
    stacking.Attach(*firebirdExchange_, *calculator_);
    stacking.Attach(*firebirdUser_, *firebirdExchange_);

    calculator_->SetHelpWindow(help_.get());
    FunctionVariableDialog* variable = functionVariable_.get();
    calculator_->SetToolItem(ToolItem::Variable, [variable] { variable->ShowModal(); });
    constants_->SetEditor(constantEditor_.get());
    constants_->SetDeleteDialog(deleteConstant_.get());
    ConstantsWindow* list = constants_.get();
    calculator_->SetToolItem(ToolItem::Constants, [list] { ShowTool(*list); });

    // The exchange twins: the file name's extension picks the one shown.
    ExchangeWindow* access = accessExchange_.get();
    ExchangeWindow* firebird = firebirdExchange_.get();
    access->SetTwin(firebird);
    firebird->SetTwin(access);
    firebird->SetUserDialog(firebirdUser_.get());
    for (ExchangeWindow* window : {access, firebird}) window->SetHistory(exchangeHistory_.get());
    workspace::WorkspaceSession* session = &workspace.Session();
    auto current = [session, access, firebird] {
        return exchange::IsAccessFileName(session->WindowSettings().paths.exchangeFileName) ? access : firebird;
    };
    auto showExchange = [current, access, firebird] {
        ExchangeWindow* shown = current();
        (shown == access ? firebird : access)->hide();
        ShowTool(*shown);
    };
    calculator_->SetToolItem(ToolItem::Exchange, showExchange);
    exchangeHistory_->SetShowExchange(showExchange);
    exchangeHistory_->SetRecall([current](const QString& text) { current()->SetAmount(text); });
}

CalculatorWindows::~CalculatorWindows() = default;

}  // namespace numora::ui
