#pragma once
// The constants list "Constant list": a grid of the constants engine's
// variables ("#", "Name", "Value", "Expression", "Description"), rows 1 to 6
// being the control variables. A double click or Enter on a row opens the
// constant editor on it; Edit > Add const opens it on a new row. The window
// holds the list itself, which the workspace reads and writes through.

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QTableView;

namespace numora::constants {
class ConstantsList;
}

namespace numora::ui {

class ConstantEditorDialog;
class ConstantsGridModel;
class DeleteConstantDialog;
class WorkspaceBridge;

inline constexpr char kDoubleClickForEdit[] = "Double click for edit!";

class ConstantsWindow : public QMainWindow {
    Q_OBJECT
public:
    ConstantsWindow(WorkspaceBridge& workspace, QWidget* main, QWidget* parent = nullptr);
    ~ConstantsWindow() override;

    constants::ConstantsList& List() { return *list_; }

    void SetEditor(ConstantEditorDialog* editor) { editor_ = editor; }
    void SetDeleteDialog(DeleteConstantDialog* dialog) { deleteDialog_ = dialog; }
    // Window > Def constants stays hidden until the library window exists.
    void SetLibraryWindow(std::function<void()> show);

    QTableView* Grid() const { return grid_; }
    QAction* AddConst1() const { return addConst_; }
    QAction* DeleteConst1() const { return deleteConst_; }
    QAction* Stayontop1() const { return stayOnTop_; }
    QAction* Main1() const { return main1_; }
    QAction* DefConstants1() const { return defConstants_; }

    // Opens the editor on data row `row` (1 to n), as a double click does.
    void EditRow(int row);
    // Shows the workspace's constants list again.
    void FillGrid();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddConstClick();
    void SetColumnWidths();

    WorkspaceBridge& workspace_;
    std::unique_ptr<constants::ConstantsList> list_;
    QWidget* main_;
    ConstantEditorDialog* editor_ = nullptr;
    DeleteConstantDialog* deleteDialog_ = nullptr;
    QTableView* grid_ = nullptr;
    ConstantsGridModel* model_ = nullptr;
    QAction* addConst_;
    QAction* deleteConst_;
    QAction* stayOnTop_;
    QAction* main1_;
    QAction* defConstants_;
};

}  // namespace numora::ui
