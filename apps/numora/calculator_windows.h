#pragma once
// All of the calculator's windows, created once in the program's order of
// creation and wired to each other; shown and hidden, never destroyed
// before the program ends. The main window comes first and relies on no
// other; the others are attached to it once they exist.

#include <memory>

#include "workspace/data_files.h"

namespace numora::ui {

class MessageService;
class CalculatorWindow;
class HelpWindow;
class FunctionVariableDialog;
class ConstantsWindow;
class ConstantEditorDialog;
class DeleteConstantDialog;
class DifferentiationWindow;
class EquivalenceWindow;
class IntegrationWindow;

class CalculatorWindows {
public:
    CalculatorWindows(MessageService& messages, const workspace::CalculatorFiles& files);
    ~CalculatorWindows();

    CalculatorWindow& Main() const { return *calculator_; }
    HelpWindow& Help() const { return *help_; }
    FunctionVariableDialog& FunctionVariable() const { return *functionVariable_; }
    ConstantsWindow& ConstantList() const { return *constants_; }
    ConstantEditorDialog& ConstantEditor() const { return *constantEditor_; }
    DeleteConstantDialog& DeleteConstants() const { return *deleteConstant_; }
    DifferentiationWindow& Differentiation() const { return *differentiation_; }
    EquivalenceWindow& Equivalence() const { return *equivalence_; }
    IntegrationWindow& Integration() const { return *integration_; }

private:
    // Destroyed in reverse order, the main window last.
    std::unique_ptr<CalculatorWindow> calculator_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<FunctionVariableDialog> functionVariable_;
    std::unique_ptr<ConstantsWindow> constants_;
    std::unique_ptr<ConstantEditorDialog> constantEditor_;
    std::unique_ptr<DeleteConstantDialog> deleteConstant_;
    std::unique_ptr<DifferentiationWindow> differentiation_;
    std::unique_ptr<EquivalenceWindow> equivalence_;
    std::unique_ptr<IntegrationWindow> integration_;
};

}  // namespace numora::ui
