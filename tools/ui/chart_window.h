#pragma once
// The chart "Chart": the function table drawn as one line per function, with
// gaps where a cell is no finite real number, and a legend entry per function
// that hides and shows it. View > Refresh reads the table again; Options >
// Chart Editor styles the chart; File > Save image writes PNG or SVG.

#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

#include "tools/ui/chart_options.h"

class QAction;
class QChart;
class QChartView;
class QLineSeries;

namespace numora::tools {
class FunctionTable;
}

namespace numora::ui {

class ChartEditorDialog;
class MessageService;

class ChartWindow : public QMainWindow {
    Q_OBJECT
public:
    // The table the chart reads at each refresh; null while there is none.
    using TableSource = std::function<const tools::FunctionTable*()>;

    explicit ChartWindow(MessageService& messages, QWidget* parent = nullptr);
    ~ChartWindow() override;

    void SetTableSource(TableSource source) { source_ = std::move(source); }
    void SetMainWindow(QWidget* main) { main_ = main; }
    void SetTableWindow(QWidget* table) { table_ = table; }

    // `Refresh1Click`: every series removed, then one line per function
    // column of the table; an abscissa that is not a number is reported and
    // ends the reading.
    void Refresh1Click();
    // Writes the chart as an SVG file (a name ending in ".svg") or a PNG
    // image, atomically; false after showing why not.
    bool SaveImage(const QString& file);

    QChart* Chart() const { return chart_; }
    QChartView* View() const { return view_; }
    ChartEditorDialog& Editor() const { return *editor_; }
    const ChartOptions& Options() const { return options_; }
    // The series drawn for each function column: one per unbroken run of points.
    const std::vector<std::vector<QLineSeries*>>& FunctionSeries() const { return functions_; }

    QAction* SaveImage1() const { return saveImage1_; }
    QAction* Refresh1() const { return refresh1_; }
    QAction* ChartEditor1() const { return chartEditor1_; }
    QAction* Main1() const { return main1_; }
    QAction* Table1() const { return table1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu();
    void SaveImage1Click();
    void ChartEditor1Click();
    void ApplyOptions(const ChartOptions& options);
    void ToggleFunction(std::size_t function);
    void ShowLegendEntries();

    MessageService& messages_;
    QChart* chart_;
    QChartView* view_;
    ChartEditorDialog* editor_;
    ChartOptions options_;
    TableSource source_;
    QWidget* main_ = nullptr;
    QWidget* table_ = nullptr;
    std::vector<std::vector<QLineSeries*>> functions_;

    QAction* saveImage1_ = nullptr;
    QAction* refresh1_ = nullptr;
    QAction* chartEditor1_ = nullptr;
    QAction* main1_ = nullptr;
    QAction* table1_ = nullptr;
};

}  // namespace numora::ui
