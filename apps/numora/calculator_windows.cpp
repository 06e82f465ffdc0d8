#include "apps/numora/calculator_windows.h"

#include "constants/ui/constants_window.h"
#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/delete_constant_dialog.h"
#include "conversion/ui/conversion_definition_dialog.h"
#include "conversion/ui/conversion_graph_window.h"
#include "conversion/ui/conversion_name_dialog.h"
#include "conversion/ui/conversion_table_window.h"
#include "conversion/ui/delete_conversion_dialog.h"
#include "conversion/ui/path_ends_dialog.h"
#include "conversion/ui/path_number_dialog.h"
#include "conversion/ui/unit_converter_window.h"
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
    conversionTable_ = std::make_unique<ConversionTableWindow>(workspace, calculator_.get());
    conversionDefinition_ = std::make_unique<ConversionDefinitionDialog>(*conversionTable_, calculator_->Fonts());
    deleteConversion_ = std::make_unique<DeleteConversionDialog>(*conversionTable_);
    conversionName_ =
        std::make_unique<ConversionNameDialog>(*conversionTable_, *conversionDefinition_, calculator_->Fonts());
    unitConverter_ = std::make_unique<UnitConverterWindow>(*conversionTable_, calculator_->Fonts());
    conversionGraph_ = std::make_unique<ConversionGraphWindow>(*conversionTable_, calculator_.get());

    // Tool windows open above the calculator, dialogs above the window they open from.
    WindowStacking& stacking = calculator_->Stacking();
    stacking.Attach(*help_, *calculator_);
    stacking.Attach(*functionVariable_, *calculator_);
    stacking.Attach(*constants_, *calculator_);
    stacking.Attach(*constantEditor_, *constants_);
    stacking.Attach(*deleteConstant_, *constants_);
    stacking.Attach(*conversionTable_, *calculator_);
    stacking.Attach(*conversionDefinition_, *conversionTable_);
    stacking.Attach(*deleteConversion_, *conversionTable_);
    stacking.Attach(*conversionName_, *conversionTable_);
    stacking.Attach(*unitConverter_, *calculator_);
    stacking.Attach(*conversionGraph_, *calculator_);
    stacking.Attach(*conversionGraph_->NumberDialog(), *conversionGraph_);
    stacking.Attach(*conversionGraph_->EndsDialog(), *conversionGraph_);

    calculator_->SetHelpWindow(help_.get());
    FunctionVariableDialog* variable = functionVariable_.get();
    calculator_->SetToolItem(ToolItem::Variable, [variable] { variable->ShowModal(); });
    constants_->SetEditor(constantEditor_.get());
    constants_->SetDeleteDialog(deleteConstant_.get());
    ConstantsWindow* list = constants_.get();
    calculator_->SetToolItem(ToolItem::Constants, [list] { ShowTool(*list); });
    conversionTable_->SetDialogs(conversionDefinition_.get(), deleteConversion_.get(), conversionName_.get());
    conversionDefinition_->SetNameDialog(conversionName_.get());
    UnitConverterWindow* converter = unitConverter_.get();
    ConversionTableWindow* conversionTable = conversionTable_.get();
    conversionTable_->SetConverterWindow([converter] { ShowTool(*converter); });
    calculator_->SetToolItem(ToolItem::Conversion, [converter] { ShowTool(*converter); });
    calculator_->SetToolItem(ToolItem::DefConversions, [conversionTable] { ShowTool(*conversionTable); });
    ConversionGraphWindow* graph = conversionGraph_.get();
    graph->SetConverterWindow([converter] { ShowTool(*converter); });
    // A category too large to draw keeps the window closed (its message said why).
    conversionTable_->SetGraphWindow([graph, conversionTable] {
        const int category = conversionTable->SelectedCategory();
        if (graph->ShowCategory(category) || category < 0) ShowTool(*graph);
    });
}

CalculatorWindows::~CalculatorWindows() = default;

}  // namespace numora::ui
