#pragma once
// "Periodic Table of the Elements": the owner-drawn grid of 10 x 18 cells
// that scales its cells and font with the window. A double click or Enter on
// an element opens it in the element window; File > Open PTE and Def PTE
// read a periodic table file; the status line names the file loaded.

#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <memory>

#include "periodic/periodic_table.h"

class QAction;
class QLabel;
class QTableWidget;

namespace numora::ui {

class ElementWindow;
class WorkspaceBridge;

class PeriodicTableWindow : public QMainWindow {
    Q_OBJECT
public:
    // Reads the periodic-table file path of the settings; when no file is
    // found the default file is written into the data folder and read.
    PeriodicTableWindow(WorkspaceBridge& workspace, QWidget* main, QWidget* parent = nullptr);
    ~PeriodicTableWindow() override;

    void SetElementWindow(ElementWindow* element) { element_ = element; }

    const periodic::PeriodicTable& Table() const { return table_; }
    bool Loaded() const { return loaded_; }
    QString StatusText() const;
    int CellSize() const { return cellSize_; }

    QTableWidget* Grid() const { return grid_; }
    QAction* OpenPTE1() const { return openPte_; }
    QAction* DefPTE1() const { return defPte_; }
    QAction* Main1() const { return main1_; }
    QAction* Element1() const { return element1_; }

    // A double click on cell (row, column), or Enter on it.
    void SelectCell(int row, int column);
    int SelectedRow() const { return selectedRow_; }
    int SelectedColumn() const { return selectedColumn_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenPTE1Click();
    void DefPTE1Click();
    // `ReadFromPTEFile` with the settings' path, showing its message.
    void ReadFile();
    void CloseElementWindow();
    void ScaleGrid();
    std::string& FilePath();
    std::filesystem::path DefaultFile() const;

    WorkspaceBridge& workspace_;
    QWidget* main_;
    ElementWindow* element_ = nullptr;
    periodic::PeriodicTable table_;
    bool loaded_ = false;
    QString dialogFile_;  // the open dialog's file name
    int selectedRow_ = -1;
    int selectedColumn_ = -1;
    int cellSize_ = 0;

    QTableWidget* grid_ = nullptr;
    QLabel* status_;
    QAction* openPte_;
    QAction* defPte_;
    QAction* main1_;
    QAction* element1_;
};

}  // namespace numora::ui
