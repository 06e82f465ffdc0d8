#include "apps/numora/calculator_windows.h"

#include "constants/ui/constants_window.h"
#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/delete_constant_dialog.h"
#include "tools/ui/differentiation_window.h"
#include "tools/ui/equivalence_window.h"
#include "tools/ui/function_variable_dialog.h"
#include "tools/ui/integration_window.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/help_window.h"
#include "workspace/ui/window_stacking.h"
#include "workspace/ui/workspace_bridge.h"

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
    differentiation_ = std::make_unique<DifferentiationWindow>(calculator_->Fonts());
    equivalence_ = std::make_unique<EquivalenceWindow>(messages, calculator_->Fonts());
    integration_ = std::make_unique<IntegrationWindow>(workspace, calculator_->Fonts());

    // Tool windows open above the calculator, dialogs above the window they open from.
    WindowStacking& stacking = calculator_->Stacking();
    stacking.Attach(*help_, *calculator_);
    stacking.Attach(*functionVariable_, *calculator_);
    stacking.Attach(*constants_, *calculator_);
    stacking.Attach(*constantEditor_, *constants_);
    stacking.Attach(*deleteConstant_, *constants_);
    stacking.Attach(*differentiation_, *calculator_);
    stacking.Attach(*equivalence_, *calculator_);
    stacking.Attach(*integration_, *calculator_);

    calculator_->SetHelpWindow(help_.get());
    FunctionVariableDialog* variable = functionVariable_.get();
    calculator_->SetToolItem(ToolItem::Variable, [variable] { variable->ShowModal(); });
    constants_->SetEditor(constantEditor_.get());
    constants_->SetDeleteDialog(deleteConstant_.get());
    ConstantsWindow* list = constants_.get();
    calculator_->SetToolItem(ToolItem::Constants, [list] { ShowTool(*list); });
    DifferentiationWindow* differentiation = differentiation_.get();
    calculator_->SetToolItem(ToolItem::Derivative, [differentiation] { ShowTool(*differentiation); });
    EquivalenceWindow* equivalence = equivalence_.get();
    calculator_->SetToolItem(ToolItem::EquivalentTest, [equivalence] { ShowTool(*equivalence); });
    IntegrationWindow* integration = integration_.get();
    calculator_->SetToolItem(ToolItem::Integral, [integration] { ShowTool(*integration); });
}

CalculatorWindows::~CalculatorWindows() = default;

}  // namespace numora::ui
