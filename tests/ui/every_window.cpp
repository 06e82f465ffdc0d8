/*
 * Brings up the windows of the calculator and of the loader one after another and hands each,
 * exposed and painted, to a callback from the caller. Where a menu item, button or cell leads to a
 * window, that control is used, so the window appears in the state a user would see; the rest are
 * shown directly. A parent stays open while its dialogs are visited and is hidden afterwards. Some
 * windows are visited more than once, with a state text telling the visits apart. Both entry
 * functions build their own data folder and program, so neither depends on the other having run.
 */
#include "every_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "constants/ui/category_name_dialog.h"
#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/constants_library_window.h"
#include "constants/ui/constants_window.h"
#include "constants/ui/delete_constant_dialog.h"
#include "constants/ui/delete_library_constant_dialog.h"
#include "constants/ui/library_constant_dialog.h"
#include "conversion/ui/conversion_definition_dialog.h"
#include "conversion/ui/conversion_graph_window.h"
#include "conversion/ui/conversion_name_dialog.h"
#include "conversion/ui/conversion_table_window.h"
#include "conversion/ui/delete_conversion_dialog.h"
#include "conversion/ui/path_ends_dialog.h"
#include "conversion/ui/path_number_dialog.h"
#include "conversion/ui/unit_converter_window.h"
#include "exchange/ui/exchange_history_window.h"
#include "exchange/ui/exchange_window.h"
#include "exchange/ui/firebird_user_dialog.h"
#include "interpolation/ui/delete_rows_dialog.h"
#include "interpolation/ui/interpolation_window.h"
#include "interpolation/ui/rows_count_dialog.h"
#include "linsys/ui/linear_system_window.h"
#include "loader/ui/loader_firebird_user_dialog.h"
#include "loader/ui/loader_help_window.h"
#include "loader/ui/loader_window.h"
#include "periodic/ui/element_window.h"
#include "periodic/ui/periodic_table_window.h"
#include "tools/ui/chart_editor_dialog.h"
#include "tools/ui/chart_window.h"
#include "tools/ui/differentiation_window.h"
#include "tools/ui/equivalence_window.h"
#include "tools/ui/function_table_window.h"
#include "tools/ui/function_variable_dialog.h"
#include "tools/ui/integration_window.h"
#include "ui_test_support.h"
#include "workspace/ui/calculator_window.h"
#include "workspace/ui/help_window.h"

namespace numora::ui::test {

namespace {

// Opens `window` with `open` (a menu item, a button) as the user does; a
// window that the action leaves closed (a dialog that needs a selection the
// fresh program lacks) is shown directly. Then `visit`, then hidden.
void Visit(QWidget& window, const std::function<void()>& open, const WindowVisit& visit, const QString& state = {}) {
    // An empty function is allowed and means that there is no control to use. The window is still
    // open when this returns: hiding it is left to the caller, which lets a parent stay up while
    // its dialogs are visited.
    if (open) open();
    if (!window.isVisible()) window.show();
    // A window that is not exposed in time only causes a warning and is visited all the same, so
    // one stubborn window does not end the tour.
    if (!QTest::qWaitForWindowExposed(&window)) qWarning("%s was never exposed", qPrintable(window.objectName()));
    // Lets pending layout and paint events run, so the callback sees the finished window.
    QApplication::processEvents();
    visit(window, state);
}

void Trigger(QAction* action) { action->trigger(); }

}  // namespace

void VisitCalculatorWindows(const WindowVisit& visit) {
    DataFolder folder;
    Calculator calc(folder);
    // There is no result to return to the caller, so a failed start aborts the process instead of
    // passing for a tour without windows.
    if (!calc.Start()) qFatal("the calculator did not start");
    CalculatorWindows& w = *calc.windows;
    CalculatorWindow& main = w.Main();
    // Builds a function that triggers a tool item later. The item is captured by value because the
    // parameter is gone by the time that function runs; main outlives it and is captured by
    // reference.
    const auto tool = [&main](ToolItem item) { return [&main, item] { main.ToolAction(item)->trigger(); }; };
    // For windows that nothing later in the tour needs open. Parents go through Visit directly and
    // are hidden by hand after their dialogs.
    const auto hideAfter = [&visit](QWidget& window, const std::function<void()>& open, const QString& state = {}) {
        Visit(window, open, visit, state);
        window.hide();
    };

    Visit(main, {}, visit);
    hideAfter(w.Help(), [&] { Trigger(main.Builtinfunctions1()); });
    hideAfter(w.FunctionVariable(), tool(ToolItem::Variable));

    // Has to come before the table is opened, so that the table and the chart reached from it have
    // two functions to work with.
    main.ExpressionsPane()->setPlainText(QStringLiteral("sin(x), x^2"));
    Visit(w.FunctionTable(), tool(ToolItem::Table), visit);
    Visit(main, {}, visit, QStringLiteral("after Functions > Table"));
    // The chart is opened from the table's menu and the editor from the chart's, so all three are
    // open at once here and are hidden from the innermost outwards.
    Visit(w.Chart(), [&] { Trigger(w.FunctionTable().Chart1()); }, visit);
    hideAfter(w.Chart().Editor(), [&] { Trigger(w.Chart().ChartEditor1()); });
    w.Chart().hide();
    w.FunctionTable().hide();

    hideAfter(w.Differentiation(), tool(ToolItem::Derivative));
    hideAfter(w.Integration(), tool(ToolItem::Integral));
    hideAfter(w.Equivalence(), tool(ToolItem::EquivalentTest));

    ConstantsWindow& constants = w.ConstantList();
    Visit(constants, tool(ToolItem::Constants), visit);
    hideAfter(w.ConstantEditor(), [&] { Trigger(constants.AddConst1()); });
    // If the menu item does not open this dialog in a fresh program, Visit shows it directly; the
    // same holds for the other dialogs below.
    hideAfter(w.DeleteConstants(), [&] { Trigger(constants.DeleteConst1()); });
    constants.hide();

    ConstantsLibraryWindow& library = w.ConstantsLibrary();
    Visit(library, tool(ToolItem::DefConstants), visit);
    hideAfter(w.LibraryConstant(), [&] { Trigger(library.Addconst1()); });
    hideAfter(w.DeleteLibraryConstants(), [&] { Trigger(library.Deleteconst1()); });
    hideAfter(w.CategoryName(), [&] { Trigger(library.Addcategory1()); });
    library.hide();

    ConversionTableWindow& table = w.ConversionTable();
    Visit(table, tool(ToolItem::DefConversions), visit);
    hideAfter(w.ConversionDefinition(), [&] { Trigger(table.AddDefinition1()); });
    hideAfter(w.DeleteConversions(), [&] { Trigger(table.DeleteDefinition1()); });
    hideAfter(w.ConversionName(), [&] { Trigger(table.AddCategory1()); });
    // The category must be chosen before the graph is opened: Kelvin and Rankine, picked as path
    // ends below, are units of Temperature.
    table.CategoryBox()->setCurrentIndex(table.CategoryBox()->findText(QStringLiteral("Temperature")));
    ConversionGraphWindow& graph = w.ConversionGraph();
    Visit(graph, [&] { Trigger(table.Graph1()); }, visit);
    Visit(graph, [&] { Trigger(graph.Refresh1()); }, visit, QStringLiteral("after Options > Refresh"));
    PathEndsDialog& ends = *graph.EndsDialog();
    // Left open after the visit, because its boxes are filled in and its OK button is clicked
    // next. Only then is there a path for the number dialog to be about.
    Visit(ends, [&] { Trigger(graph.ShortestPath1()); }, visit);
    ends.BeginBox()->setCurrentIndex(ends.BeginBox()->findText(QStringLiteral("Kelvin")));
    ends.EndBox()->setCurrentIndex(ends.EndBox()->findText(QStringLiteral("Rankine")));
    QTest::mouseClick(ends.OkButton(), Qt::LeftButton);
    hideAfter(*graph.NumberDialog(), [&] { Trigger(graph.Path1()); });
    QTest::mouseClick(graph.NumberDialog()->CancelButton(), Qt::LeftButton);
    graph.hide();
    table.hide();

    UnitConverterWindow& converter = w.UnitConverter();
    Visit(converter, tool(ToolItem::Conversion), visit);
    // The same window a second time: the first visit shows it locked, this one with its controls
    // enabled by the check.
    Visit(converter, [&] { QTest::mouseClick(converter.CheckButton(), Qt::LeftButton); }, visit,
          QStringLiteral("after Check conversion"));
    converter.hide();

    LinearSystemWindow& solver = w.LinearSystem();
    Visit(solver, tool(ToolItem::SystemSolver), visit);
    Visit(solver, [&] { Trigger(solver.Inversematrix1()); }, visit, QStringLiteral("after Inverse matrix"));
    // The third equation brings in a fourth name beside x, y and z, so three equations face four
    // unknowns. This sets up the visit that shows the solver after an error.
    solver.EquationsArea()->setPlainText(QStringLiteral("x+y+z-1, x-y+z-2, x+y-z-3+unknownvariablename"));
    Visit(solver, [&] { Trigger(solver.SystemSolve1()); }, visit, QStringLiteral("after an error"));
    solver.hide();

    PeriodicTableWindow& periodic = w.PeriodicTable();
    Visit(periodic, tool(ToolItem::PeriodicTable), visit);
    // Selecting the cell takes the place of a menu item: it opens the element window, which the
    // state text says is showing iron.
    hideAfter(w.Element(), [&] { periodic.SelectCell(4, 7); }, QStringLiteral("of iron"));
    periodic.hide();

    InterpolationWindow& interpolation = w.Interpolation();
    Visit(interpolation, tool(ToolItem::Interpolation), visit);
    hideAfter(w.RowsCount(), [&] { Trigger(interpolation.AddRows1()); });
    hideAfter(w.DeleteRows(), [&] { Trigger(interpolation.DeleteRows1()); });
    interpolation.hide();

    // No tool item is used for the exchange windows, so they are shown directly; only the history
    // is reached through a menu.
    Visit(w.AccessExchange(), {}, visit);
    hideAfter(w.ExchangeHistory(), [&] { Trigger(w.AccessExchange().History1()); });
    w.AccessExchange().hide();
    hideAfter(w.FirebirdExchange(), {});
    hideAfter(w.FirebirdUser(), {});
    // Comes last because the window references used above all lead into this calculator.
    calc.Close();
}

void VisitLoaderWindows(const WindowVisit& visit) {
    DataFolder folder;
    ScriptedMessages messages;
    // The folder and the messages are declared before the window, so both are still there while it
    // is being destroyed.
    LoaderWindow window(folder.Path().toStdString(), messages);
    Visit(window, {}, visit);
    // The help and user windows belong to the loader window and are reached through it, so they
    // are visited while it is open and hidden before it closes.
    Visit(*window.HelpWindow(), {}, visit);
    window.HelpWindow()->hide();
    Visit(*window.UserDialog(), {}, visit);
    window.UserDialog()->hide();
    window.close();
}

}  // namespace numora::ui::test
