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
class ConversionTableWindow;
class ConversionDefinitionDialog;
class DeleteConversionDialog;
class ConversionNameDialog;
class UnitConverterWindow;
class ConversionGraphWindow;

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
    ConversionTableWindow& ConversionTable() const { return *conversionTable_; }
    ConversionDefinitionDialog& ConversionDefinition() const { return *conversionDefinition_; }
    DeleteConversionDialog& DeleteConversions() const { return *deleteConversion_; }
    ConversionNameDialog& ConversionName() const { return *conversionName_; }
    UnitConverterWindow& UnitConverter() const { return *unitConverter_; }
    ConversionGraphWindow& ConversionGraph() const { return *conversionGraph_; }

private:
    // Destroyed in reverse order, the main window last.
    std::unique_ptr<CalculatorWindow> calculator_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<FunctionVariableDialog> functionVariable_;
    std::unique_ptr<ConstantsWindow> constants_;
    std::unique_ptr<ConstantEditorDialog> constantEditor_;
    std::unique_ptr<DeleteConstantDialog> deleteConstant_;
    std::unique_ptr<ConversionTableWindow> conversionTable_;
    std::unique_ptr<ConversionDefinitionDialog> conversionDefinition_;
    std::unique_ptr<DeleteConversionDialog> deleteConversion_;
    std::unique_ptr<ConversionNameDialog> conversionName_;
    std::unique_ptr<UnitConverterWindow> unitConverter_;
    std::unique_ptr<ConversionGraphWindow> conversionGraph_;
};

}  // namespace numora::ui
