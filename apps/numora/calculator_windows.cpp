/*
 * Builds the calculator's windows, stacks them and ties them together, so that a tool item or a
 * button in one window can bring up another. The constructor works in phases: creation, where a
 * window comes after those its own constructor takes; stacking; registration of unsaved documents;
 * and last the pointers and callbacks that creation could not supply because the two windows refer
 * to each other. The windows share the calculator's workspace bridge and fonts. Callbacks run long
 * after the constructor has returned, so they capture plain pointers by value, and these stay
 * valid while the CalculatorWindows object lives.
 */
#include "apps/numora/calculator_windows.h"

#include <QPlainTextEdit>
#include <QStatusBar>

#include "constants/ui/constants_window.h"
#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/delete_constant_dialog.h"
#include "tools/ui/chart_editor_dialog.h"
#include "tools/ui/chart_window.h"
#include "tools/ui/function_table_window.h"
#include "periodic/ui/element_window.h"
#include "periodic/ui/periodic_table_window.h"
#include "interpolation/ui/delete_rows_dialog.h"
#include "interpolation/ui/interpolation_window.h"
#include "interpolation/ui/rows_count_dialog.h"
#include "conversion/ui/conversion_definition_dialog.h"
#include "conversion/ui/conversion_graph_window.h"
#include "conversion/ui/conversion_name_dialog.h"
#include "conversion/ui/conversion_table_window.h"
#include "conversion/ui/delete_conversion_dialog.h"
#include "conversion/ui/path_ends_dialog.h"
#include "conversion/ui/path_number_dialog.h"
#include "conversion/ui/unit_converter_window.h"
#include "linsys/ui/linear_system_window.h"
#include "constants/ui/category_name_dialog.h"
#include "constants/ui/constants_library_window.h"
#include "constants/ui/delete_library_constant_dialog.h"
#include "constants/ui/library_constant_dialog.h"
#include "exchange/access_database.h"
#include "exchange/ui/exchange_history_window.h"
#include "exchange/ui/exchange_window.h"
#include "exchange/ui/firebird_user_dialog.h"
#include "tools/ui/differentiation_window.h"
#include "tools/ui/equivalence_window.h"
#include "tools/ui/function_variable_dialog.h"
#include "tools/ui/integration_window.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/help_window.h"
#include "workspace/ui/window_stacking.h"
#include "workspace/ui/workspace_bridge.h"
#include "workspace/workspace_session.h"

namespace numora::ui {

namespace {

// Serves a closed window and an open one alike: show() does nothing for a window that is already
// visible, so raise() and activateWindow() are what bring one from behind the others and give it
// the keyboard.
void ShowTool(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

// The order of the statements is part of the contract. A unique_ptr dereferenced before its
// make_unique line is null, so a new window belongs below those it is given, and its stacking and
// wiring belong below the creation block.
CalculatorWindows::CalculatorWindows(MessageService& messages, const workspace::CalculatorFiles& files) {
    // The calculator comes first because the workspace bridge, the fonts and the window stacking
    // used below are taken from it.
    calculator_ = std::make_unique<CalculatorWindow>(messages, files);
    // This reference leads into the calculator and is passed on to many of the windows, which is
    // why calculator_ has to outlive them.
    WorkspaceBridge& workspace = calculator_->Workspace();
    help_ = std::make_unique<HelpWindow>();
    functionVariable_ = std::make_unique<FunctionVariableDialog>(workspace, calculator_->Fonts());
    functionTable_ = std::make_unique<FunctionTableWindow>(workspace, calculator_->Fonts());
    // The constant editor, the delete dialog, the element window and the constants library are
    // each given constants_->List(), so the constants window must exist before them.
    constants_ = std::make_unique<ConstantsWindow>(workspace, calculator_.get());
    constantEditor_ = std::make_unique<ConstantEditorDialog>(workspace, constants_->List(), calculator_->Fonts());
    deleteConstant_ = std::make_unique<DeleteConstantDialog>(workspace, constants_->List());
    chart_ = std::make_unique<ChartWindow>(messages);
    periodicTable_ = std::make_unique<PeriodicTableWindow>(workspace, calculator_.get());
    element_ = std::make_unique<ElementWindow>(workspace, constants_->List(), calculator_.get());
    // The two row dialogs below take this window by reference. It learns of them later, through
    // SetDialogs, since neither side can be built with the other already there.
    interpolation_ = std::make_unique<InterpolationWindow>(workspace, calculator_->Fonts(), calculator_.get());
    rowsCount_ = std::make_unique<RowsCountDialog>(*interpolation_);
    deleteRows_ = std::make_unique<DeleteRowsDialog>(*interpolation_);
    // Created ahead of its dialogs, the unit converter and the conversion graph, which take it by
    // reference.
    conversionTable_ = std::make_unique<ConversionTableWindow>(workspace, calculator_.get());
    conversionDefinition_ = std::make_unique<ConversionDefinitionDialog>(*conversionTable_, calculator_->Fonts());
    deleteConversion_ = std::make_unique<DeleteConversionDialog>(*conversionTable_);
    // Needs the table and the definition dialog, so it follows both. The definition dialog gets
    // its pointer back through SetNameDialog in the wiring below.
    conversionName_ =
        std::make_unique<ConversionNameDialog>(*conversionTable_, *conversionDefinition_, calculator_->Fonts());
    unitConverter_ = std::make_unique<UnitConverterWindow>(*conversionTable_, calculator_->Fonts());
    linearSystem_ = std::make_unique<LinearSystemWindow>(workspace, calculator_->Fonts());
    // Locals for the lambdas to copy. Capturing them by reference would leave the callbacks with
    // dangling references once the constructor returns.
    CalculatorWindow* main = calculator_.get();
    ConstantsWindow* constantsList = constants_.get();
    // The library gets two callbacks for bringing up the calculator and the constants list, so
    // ShowTool stays private to this source file.
    constantsLibrary_ = std::make_unique<ConstantsLibraryWindow>(
        workspace, constants_->List(), [main] { ShowTool(*main); }, [constantsList] { ShowTool(*constantsList); });
    libraryConstant_ = std::make_unique<LibraryConstantDialog>(*constantsLibrary_, workspace, calculator_->Fonts());
    deleteLibraryConstant_ = std::make_unique<DeleteLibraryConstantDialog>(*constantsLibrary_, workspace);
    categoryName_ = std::make_unique<CategoryNameDialog>(*constantsLibrary_, workspace, calculator_->Fonts());
    // Built without reference to an exchange window; the Firebird one receives it through
    // SetUserDialog once it exists.
    firebirdUser_ = std::make_unique<FirebirdUserDialog>();
    // One class serves both storage forms: this instance and firebirdExchange_ differ in the
    // StorageForm they are given, and the wiring below makes them twins.
    accessExchange_ = std::make_unique<ExchangeWindow>(exchange::StorageForm::Access, workspace, *calculator_,
                                                       calculator_->Fonts());
    exchangeHistory_ = std::make_unique<ExchangeHistoryWindow>(calculator_.get());
    firebirdExchange_ = std::make_unique<ExchangeWindow>(exchange::StorageForm::Firebird, workspace, *calculator_,
                                                         calculator_->Fonts());
    differentiation_ = std::make_unique<DifferentiationWindow>(calculator_->Fonts());
    equivalence_ = std::make_unique<EquivalenceWindow>(messages, calculator_->Fonts());
    integration_ = std::make_unique<IntegrationWindow>(workspace, calculator_->Fonts());
    conversionGraph_ = std::make_unique<ConversionGraphWindow>(*conversionTable_, calculator_.get());

    // Tool windows open above the calculator, dialogs above the window they open from.
    WindowStacking& stacking = calculator_->Stacking();
    // The first argument is the window placed above, the second the one it belongs to. Both are
    // dereferenced, so this block has to stay after the whole creation block.
    stacking.Attach(*help_, *calculator_);
    stacking.Attach(*functionVariable_, *calculator_);
    stacking.Attach(*constants_, *calculator_);
    stacking.Attach(*constantEditor_, *constants_);
    stacking.Attach(*deleteConstant_, *constants_);
    stacking.Attach(*functionTable_, *calculator_);
    stacking.Attach(*chart_, *calculator_);
    // The chart's editor belongs to the chart and has no member here, so it is reached through the
    // chart; the two dialogs of the conversion graph are handled the same way below.
    stacking.Attach(chart_->Editor(), *chart_);
    stacking.Attach(*periodicTable_, *calculator_);
    stacking.Attach(*element_, *calculator_);
    stacking.Attach(*interpolation_, *calculator_);
    stacking.Attach(*rowsCount_, *interpolation_);
    stacking.Attach(*deleteRows_, *interpolation_);
    stacking.Attach(*conversionTable_, *calculator_);
    stacking.Attach(*conversionDefinition_, *conversionTable_);
    stacking.Attach(*deleteConversion_, *conversionTable_);
    stacking.Attach(*conversionName_, *conversionTable_);
    stacking.Attach(*unitConverter_, *calculator_);
    stacking.Attach(*linearSystem_, *calculator_);
    stacking.Attach(*constantsLibrary_, *calculator_);
    stacking.Attach(*libraryConstant_, *constantsLibrary_);
    stacking.Attach(*deleteLibraryConstant_, *constantsLibrary_);
    stacking.Attach(*categoryName_, *constantsLibrary_);
    stacking.Attach(*accessExchange_, *calculator_);
    stacking.Attach(*exchangeHistory_, *calculator_);
    stacking.Attach(*firebirdExchange_, *calculator_);
    // Attached to the Firebird exchange window and not to its twin, matching SetUserDialog below,
    // which is called for that one alone.
    stacking.Attach(*firebirdUser_, *firebirdExchange_);
    stacking.Attach(*differentiation_, *calculator_);
    stacking.Attach(*equivalence_, *calculator_);
    stacking.Attach(*integration_, *calculator_);
    stacking.Attach(*conversionGraph_, *calculator_);
    stacking.Attach(*conversionGraph_->NumberDialog(), *conversionGraph_);
    stacking.Attach(*conversionGraph_->EndsDialog(), *conversionGraph_);

    // Closing the calculator asks about every window's unsaved changes.
    calculator_->AddDocument(&conversionTable_->Unsaved());
    // The addresses lead into the windows themselves. A new window that can hold unsaved changes
    // needs a line here, or closing the calculator will not ask about it.
    calculator_->AddDocument(&constantsLibrary_->Unsaved());
    calculator_->AddDocument(&interpolation_->Unsaved());
    calculator_->AddDocument(&linearSystem_->Unsaved());

    calculator_->SetHelpWindow(help_.get());
    // Unlike the other tool items, this one opens a modal dialog, so it calls ShowModal instead of
    // ShowTool.
    FunctionVariableDialog* variable = functionVariable_.get();
    calculator_->SetToolItem(ToolItem::Variable, [variable] { variable->ShowModal(); });
    constants_->SetEditor(constantEditor_.get());
    constants_->SetDeleteDialog(deleteConstant_.get());
    ConstantsWindow* list = constants_.get();
    calculator_->SetToolItem(ToolItem::Constants, [list] { ShowTool(*list); });

    // The function table and the chart refer to each other, so both are created first and joined
    // here by setters.
    FunctionTableWindow* table = functionTable_.get();
    table->SetMainWindow(calculator_.get());
    table->SetConstantsWindow(constants_.get());
    table->SetChartWindow(chart_.get());
    chart_->SetMainWindow(calculator_.get());
    chart_->SetTableWindow(table);
    // The table is looked up at the time the chart asks, not once during wiring.
    chart_->SetTableSource([table] { return &table->Table(); });
    // Opening goes through the table window's own handler instead of ShowTool, so whatever that
    // handler does also happens when the tool item is used.
    calculator_->SetToolItem(ToolItem::Table, [table] { table->Table1Click(); });
    // Another pair that refers to each other, joined after both exist.
    periodicTable_->SetElementWindow(element_.get());
    element_->SetPeriodicTableWindow(periodicTable_.get());
    element_->SetConstantsWindow(constants_.get());
    PeriodicTableWindow* periodicTable = periodicTable_.get();
    calculator_->SetToolItem(ToolItem::PeriodicTable, [periodicTable] { ShowTool(*periodicTable); });
    interpolation_->SetDialogs(rowsCount_.get(), deleteRows_.get());
    InterpolationWindow* interpolation = interpolation_.get();
    calculator_->SetToolItem(ToolItem::Interpolation, [interpolation] { ShowTool(*interpolation); });
    // Closes the circle begun at creation: the dialogs already hold the table, and the table now
    // receives the dialogs.
    conversionTable_->SetDialogs(conversionDefinition_.get(), deleteConversion_.get(), conversionName_.get());
    conversionDefinition_->SetNameDialog(conversionName_.get());
    UnitConverterWindow* converter = unitConverter_.get();
    ConversionTableWindow* conversionTable = conversionTable_.get();
    conversionTable_->SetConverterWindow([converter] { ShowTool(*converter); });
    calculator_->SetToolItem(ToolItem::Conversion, [converter] { ShowTool(*converter); });
    // A double click on an element's property starts a conversion of its value.
    element_->SetConverterHandOff([converter](const QString& value, const QString& status) {
        // setPlainText replaces whatever expression the box held. The status message comes after
        // the window is shown and has no timeout, so it stays until another message replaces or
        // clears it.
        converter->ExpressionBox()->setPlainText(value);
        ShowTool(*converter);
        converter->statusBar()->showMessage(status);
    });
    calculator_->SetToolItem(ToolItem::DefConversions, [conversionTable] { ShowTool(*conversionTable); });
    LinearSystemWindow* solver = linearSystem_.get();
    calculator_->SetToolItem(ToolItem::SystemSolver, [solver] { ShowTool(*solver); });
    constantsLibrary_->SetDialogs(libraryConstant_.get(), deleteLibraryConstant_.get(), categoryName_.get());
    ConstantsLibraryWindow* library = constantsLibrary_.get();
    calculator_->SetToolItem(ToolItem::DefConstants, [library] { ShowTool(*library); });
    constants_->SetLibraryWindow([library] { ShowTool(*library); });
    // The exchange twins: the file name's extension picks the one shown.
    ExchangeWindow* access = accessExchange_.get();
    ExchangeWindow* firebird = firebirdExchange_.get();
    // Each twin needs the other's pointer, so this waits until both windows exist.
    access->SetTwin(firebird);
    firebird->SetTwin(access);
    firebird->SetUserDialog(firebirdUser_.get());
    // Both storage forms share one history window.
    for (ExchangeWindow* window : {access, firebird}) window->SetHistory(exchangeHistory_.get());
    // The session is kept by pointer so that the lambda below reads the settings as they stand at
    // each call, not as they were at startup.
    workspace::WorkspaceSession* session = &workspace.Session();
    // Picks the twin from the exchange file name in the settings: a name that IsAccessFileName
    // accepts gives the Access window, and any other name gives the Firebird one.
    auto current = [session, access, firebird] {
        return exchange::IsAccessFileName(session->WindowSettings().paths.exchangeFileName) ? access : firebird;
    };
    // Copies `current` and both pointers, so it can be handed to several owners and outlive this
    // constructor.
    auto showExchange = [current, access, firebird] {
        // Asked once and kept, so the hiding and the showing agree. Say the Access window is open
        // and the settings now name a Firebird file: `shown` is firebird, access is hidden, and
        // the two are not left open side by side.
        ExchangeWindow* shown = current();
        (shown == access ? firebird : access)->hide();
        ShowTool(*shown);
    };
    calculator_->SetToolItem(ToolItem::Exchange, showExchange);
    exchangeHistory_->SetShowExchange(showExchange);
    // The twin is chosen when an amount is recalled, so the amount goes to the window that matches
    // the file name at that moment.
    exchangeHistory_->SetRecall([current](const QString& text) { current()->SetAmount(text); });
    DifferentiationWindow* differentiation = differentiation_.get();
    calculator_->SetToolItem(ToolItem::Derivative, [differentiation] { ShowTool(*differentiation); });
    EquivalenceWindow* equivalence = equivalence_.get();
    calculator_->SetToolItem(ToolItem::EquivalentTest, [equivalence] { ShowTool(*equivalence); });
    IntegrationWindow* integration = integration_.get();
    calculator_->SetToolItem(ToolItem::Integral, [integration] { ShowTool(*integration); });
    ConversionGraphWindow* graph = conversionGraph_.get();
    graph->SetConverterWindow([converter] { ShowTool(*converter); });
    // A category too large to draw keeps the window closed (its message said why).
    conversionTable_->SetGraphWindow([graph, conversionTable] {
        // Read when the graph is asked for, so the selection of that moment counts.
        const int category = conversionTable->SelectedCategory();
        // ShowCategory runs first, for a negative category too, and its result decides only when a
        // category is selected. With category 3 and a false result the window stays as it was;
        // with -1 it is shown whatever the result.
        if (graph->ShowCategory(category) || category < 0) ShowTool(*graph);
    });
}

// Defaulted here and not in the header because deleting through a unique_ptr needs the complete
// window types, which the includes above provide.
CalculatorWindows::~CalculatorWindows() = default;

}  // namespace numora::ui
