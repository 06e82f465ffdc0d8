#pragma once
// The function table "Functions table": a grid of the last table built by
// Functions > Table, with File > Save As.. (the data file), Option > Null ->
// #NUM!, and Window > Main, Constants, Excel OLE (the workbook, opened with
// the desktop's spreadsheet application) and Chart.

#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QTableView;

namespace numora::tools {
class FunctionTable;
}

namespace numora::ui {

class ChartWindow;
class FunctionTableModel;
class TextAreaFonts;
class WorkspaceBridge;

class FunctionTableWindow : public QMainWindow {
    Q_OBJECT
public:
    // Opens a file with the desktop's default application, calling `failed`
    // (at once or later) when none took it.
    using FileOpener = std::function<void(const QString& file, std::function<void()> failed)>;

    FunctionTableWindow(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* parent = nullptr);
    ~FunctionTableWindow() override;

    // Windows reached from the Window menu, attached once they exist.
    void SetMainWindow(QWidget* main) { main_ = main; }
    void SetConstantsWindow(QWidget* constants) { constants_ = constants; }
    void SetChartWindow(ChartWindow* chart) { chart_ = chart; }
    // Replaces the desktop's opener (tests open nothing).
    void SetFileOpener(FileOpener opener) { opener_ = std::move(opener); }

    // Functions > Table of the main window: builds the table and shows this
    // window, or shows why no table was built.
    void Table1Click();

    const tools::FunctionTable& Table() const;
    QTableView* Grid() const { return grid_; }
    // The status bar's text: the last workbook's path.
    QString StatusText() const;
    QAction* SaveAs1() const { return saveAs1_; }
    QAction* NAN1() const { return nan1_; }
    QAction* Main1() const { return main1_; }
    QAction* Constants1() const { return constants1_; }
    QAction* ExcelOLE2() const { return excelOle2_; }
    QAction* Chart1() const { return chart1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu();
    void SaveAs1Click();
    void NAN1Click();
    void ExcelOLE2Click();
    void Chart1Click();
    void ApplyColumnWidths();

    WorkspaceBridge& workspace_;
    FunctionTableModel* model_;
    QTableView* grid_;
    QWidget* main_ = nullptr;
    QWidget* constants_ = nullptr;
    ChartWindow* chart_ = nullptr;
    FileOpener opener_;
    QLabel* status_;

    QAction* saveAs1_ = nullptr;
    QAction* nan1_ = nullptr;
    QAction* main1_ = nullptr;
    QAction* constants1_ = nullptr;
    QAction* excelOle2_ = nullptr;
    QAction* chart1_ = nullptr;
};

// Shows `window` above the others and gives it the focus.
void ShowToolWindow(QWidget& window);

}  // namespace numora::ui
