/*
 * Owns the calculator's windows and gives access to them by reference. The program's main function
 * builds one CalculatorWindows from the message service and the located files, shows the window
 * returned by Main() and enters the event loop; from then on the callbacks wired in the
 * constructor open the rest. The windows hold references and pointers to one another, so the order
 * of the data members matters as much as the order of creation.
 */
#pragma once
// All of the calculator's windows, created once in the program's order of
// creation and wired to each other; shown and hidden, never destroyed
// before the program ends. The main window comes first and relies on no
// other; the others are attached to it once they exist.

#include <memory>

#include "workspace/data_files.h"

namespace numora::ui {

// Forward declarations keep the headers of the windows out of this one. Code that calls a member
// of a window has to include that window's own header.
class MessageService;
class CalculatorWindow;
class HelpWindow;
class FunctionVariableDialog;
class ConstantsWindow;
class ConstantEditorDialog;
class DeleteConstantDialog;
class FunctionTableWindow;
class ChartWindow;
class PeriodicTableWindow;
class ElementWindow;
class InterpolationWindow;
class RowsCountDialog;
class DeleteRowsDialog;
class ConversionTableWindow;
class ConversionDefinitionDialog;
class DeleteConversionDialog;
class ConversionNameDialog;
class UnitConverterWindow;
class LinearSystemWindow;
class ConstantsLibraryWindow;
class LibraryConstantDialog;
class DeleteLibraryConstantDialog;
class CategoryNameDialog;
class FirebirdUserDialog;
class ExchangeWindow;
class ExchangeHistoryWindow;
class DifferentiationWindow;
class EquivalenceWindow;
class IntegrationWindow;
class ConversionGraphWindow;

// The unique_ptr members make the class impossible to copy. The windows live on the heap, and the
// pointers they exchange stay good for as long as this object exists.
class CalculatorWindows {
public:
    // `messages` is passed by reference to the calculator, the chart and the equivalence window,
    // so it must outlive this object. The program's main function ensures that by declaring the
    // service first, and gives the service its main window only after this constructor returns.
    CalculatorWindows(MessageService& messages, const workspace::CalculatorFiles& files);
    // Defined in the source file, where the window types are complete; an inline default here
    // would not compile against the forward declarations.
    ~CalculatorWindows();

    // Like the accessors below, this dereferences without a check: the constructor fills the
    // members, and no method resets them. Being const protects the pointer, not the window, so
    // callers may change what they get.
    CalculatorWindow& Main() const { return *calculator_; }
    HelpWindow& Help() const { return *help_; }
    FunctionVariableDialog& FunctionVariable() const { return *functionVariable_; }
    ConstantsWindow& ConstantList() const { return *constants_; }
    ConstantEditorDialog& ConstantEditor() const { return *constantEditor_; }
    DeleteConstantDialog& DeleteConstants() const { return *deleteConstant_; }
    FunctionTableWindow& FunctionTable() const { return *functionTable_; }
    ChartWindow& Chart() const { return *chart_; }
    PeriodicTableWindow& PeriodicTable() const { return *periodicTable_; }
    ElementWindow& Element() const { return *element_; }
    InterpolationWindow& Interpolation() const { return *interpolation_; }
    RowsCountDialog& RowsCount() const { return *rowsCount_; }
    DeleteRowsDialog& DeleteRows() const { return *deleteRows_; }
    ConversionTableWindow& ConversionTable() const { return *conversionTable_; }
    ConversionDefinitionDialog& ConversionDefinition() const { return *conversionDefinition_; }
    DeleteConversionDialog& DeleteConversions() const { return *deleteConversion_; }
    ConversionNameDialog& ConversionName() const { return *conversionName_; }
    UnitConverterWindow& UnitConverter() const { return *unitConverter_; }
    LinearSystemWindow& LinearSystem() const { return *linearSystem_; }
    ConstantsLibraryWindow& ConstantsLibrary() const { return *constantsLibrary_; }
    LibraryConstantDialog& LibraryConstant() const { return *libraryConstant_; }
    DeleteLibraryConstantDialog& DeleteLibraryConstants() const { return *deleteLibraryConstant_; }
    CategoryNameDialog& CategoryName() const { return *categoryName_; }
    FirebirdUserDialog& FirebirdUser() const { return *firebirdUser_; }
    // Returns the Access twin whatever file the settings name; the choice between the twins is
    // made in the callbacks of the constructor, not here. FirebirdExchange() is just as fixed.
    ExchangeWindow& AccessExchange() const { return *accessExchange_; }
    ExchangeHistoryWindow& ExchangeHistory() const { return *exchangeHistory_; }
    ExchangeWindow& FirebirdExchange() const { return *firebirdExchange_; }
    DifferentiationWindow& Differentiation() const { return *differentiation_; }
    EquivalenceWindow& Equivalence() const { return *equivalence_; }
    IntegrationWindow& Integration() const { return *integration_; }
    ConversionGraphWindow& ConversionGraph() const { return *conversionGraph_; }

private:
    // Destroyed in reverse order, the main window last.
    std::unique_ptr<CalculatorWindow> calculator_;
    // A new window must be declared after the windows its constructor takes by reference. Members
    // die from the bottom up, so it is then gone before what it refers to.
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<FunctionVariableDialog> functionVariable_;
    std::unique_ptr<FunctionTableWindow> functionTable_;
    // Declared above the windows that were given its list, among them the constant editor, the
    // element window and the constants library, so the list outlasts them.
    std::unique_ptr<ConstantsWindow> constants_;
    std::unique_ptr<ConstantEditorDialog> constantEditor_;
    std::unique_ptr<DeleteConstantDialog> deleteConstant_;
    std::unique_ptr<ChartWindow> chart_;
    std::unique_ptr<PeriodicTableWindow> periodicTable_;
    std::unique_ptr<ElementWindow> element_;
    std::unique_ptr<InterpolationWindow> interpolation_;
    std::unique_ptr<RowsCountDialog> rowsCount_;
    std::unique_ptr<DeleteRowsDialog> deleteRows_;
    // Stands above its dialogs, the unit converter and the conversion graph, which were built with
    // a reference to it.
    std::unique_ptr<ConversionTableWindow> conversionTable_;
    std::unique_ptr<ConversionDefinitionDialog> conversionDefinition_;
    std::unique_ptr<DeleteConversionDialog> deleteConversion_;
    std::unique_ptr<ConversionNameDialog> conversionName_;
    std::unique_ptr<UnitConverterWindow> unitConverter_;
    std::unique_ptr<LinearSystemWindow> linearSystem_;
    // The three library dialogs below hold a reference to this window and are destroyed before it.
    std::unique_ptr<ConstantsLibraryWindow> constantsLibrary_;
    std::unique_ptr<LibraryConstantDialog> libraryConstant_;
    std::unique_ptr<DeleteLibraryConstantDialog> deleteLibraryConstant_;
    std::unique_ptr<CategoryNameDialog> categoryName_;
    std::unique_ptr<ExchangeWindow> accessExchange_;
    std::unique_ptr<ExchangeHistoryWindow> exchangeHistory_;
    std::unique_ptr<ExchangeWindow> firebirdExchange_;
    // Created before the exchange windows, destroyed before its owner.
    std::unique_ptr<FirebirdUserDialog> firebirdUser_;
    std::unique_ptr<DifferentiationWindow> differentiation_;
    std::unique_ptr<EquivalenceWindow> equivalence_;
    std::unique_ptr<IntegrationWindow> integration_;
    std::unique_ptr<ConversionGraphWindow> conversionGraph_;
};

}  // namespace numora::ui
