#include "apps/numora/calculator_windows.h"

#include "constants/ui/constants_window.h"
#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/delete_constant_dialog.h"
#include "constants/ui/category_name_dialog.h"
#include "constants/ui/constants_library_window.h"
#include "constants/ui/delete_library_constant_dialog.h"
#include "constants/ui/library_constant_dialog.h"
#include "tools/ui/function_variable_dialog.h"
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
    CalculatorWindow* main = calculator_.get();
    ConstantsWindow* constantsList = constants_.get();
    constantsLibrary_ = std::make_unique<ConstantsLibraryWindow>(
        workspace, constants_->List(), [main] { ShowTool(*main); }, [constantsList] { ShowTool(*constantsList); });
    libraryConstant_ = std::make_unique<LibraryConstantDialog>(*constantsLibrary_, workspace, calculator_->Fonts());
    deleteLibraryConstant_ = std::make_unique<DeleteLibraryConstantDialog>(*constantsLibrary_, workspace);
    categoryName_ = std::make_unique<CategoryNameDialog>(*constantsLibrary_, workspace, calculator_->Fonts());

    // Tool windows open above the calculator, dialogs above the window they open from.
    WindowStacking& stacking = calculator_->Stacking();
    stacking.Attach(*help_, *calculator_);
    stacking.Attach(*functionVariable_, *calculator_);
    stacking.Attach(*constants_, *calculator_);
    stacking.Attach(*constantEditor_, *constants_);
    stacking.Attach(*deleteConstant_, *constants_);
    stacking.Attach(*constantsLibrary_, *calculator_);
    stacking.Attach(*libraryConstant_, *constantsLibrary_);
    stacking.Attach(*deleteLibraryConstant_, *constantsLibrary_);
    stacking.Attach(*categoryName_, *constantsLibrary_);

    calculator_->SetHelpWindow(help_.get());
    FunctionVariableDialog* variable = functionVariable_.get();
    calculator_->SetToolItem(ToolItem::Variable, [variable] { variable->ShowModal(); });
    constants_->SetEditor(constantEditor_.get());
    constants_->SetDeleteDialog(deleteConstant_.get());
    ConstantsWindow* list = constants_.get();
    calculator_->SetToolItem(ToolItem::Constants, [list] { ShowTool(*list); });
    constantsLibrary_->SetDialogs(libraryConstant_.get(), deleteLibraryConstant_.get(), categoryName_.get());
    ConstantsLibraryWindow* library = constantsLibrary_.get();
    calculator_->SetToolItem(ToolItem::DefConstants, [library] { ShowTool(*library); });
    constants_->SetLibraryWindow([library] { ShowTool(*library); });
}

CalculatorWindows::~CalculatorWindows() = default;

}  // namespace numora::ui
