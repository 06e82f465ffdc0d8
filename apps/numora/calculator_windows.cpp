#include "apps/numora/calculator_windows.h"

#include "constants/ui/tform10.h"
#include "constants/ui/tform11.h"
#include "constants/ui/tform12.h"
#include "tools/ui/tform6.h"
#include "workspace/ui/tform1.h"
#include "workspace/ui/tform2.h"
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
    form1_ = std::make_unique<TForm1>(messages, files);
    WorkspaceBridge& workspace = form1_->Workspace();
    form2_ = std::make_unique<TForm2>();
    form6_ = std::make_unique<TForm6>(workspace, form1_->Fonts());
    form10_ = std::make_unique<TForm10>(workspace, form1_.get());
    form11_ = std::make_unique<TForm11>(workspace, form10_->List(), form1_->Fonts());
    form12_ = std::make_unique<TForm12>(workspace, form10_->List());

    form1_->SetHelpWindow(form2_.get());
    TForm6* variable = form6_.get();
    form1_->SetToolItem(ToolItem::Variable, [variable] { variable->ShowModal(); });
    form10_->SetEditor(form11_.get());
    form10_->SetDeleteDialog(form12_.get());
    TForm10* list = form10_.get();
    form1_->SetToolItem(ToolItem::Constants, [list] { ShowTool(*list); });
}

CalculatorWindows::~CalculatorWindows() = default;

}  // namespace numora::ui
