#pragma once
// The interpolation table window "Interpolation table": one tab per sheet
// ("Sheet&1", "Sheet&2", ... at the bottom), each a grid of "#", "x" and
// "f(x)" whose cells hold expressions. The window owns the table that
// `Lagrange` and `CubicSpline` read and plugs it into the workspace; every
// rule is the table's, the window shows it.

#include <QMainWindow>
#include <QString>
#include <memory>

#include "workspace/ui/unsaved_changes.h"

class QAction;
class QActionGroup;
class QMenu;
class QTabWidget;
class QTableView;

namespace numora::interpolation {
class InterpolationTable;
}

namespace numora::ui {

class RowsCountDialog;
class SheetGridModel;
class DeleteRowsDialog;
class TextAreaFonts;
class WorkspaceBridge;

class InterpolationWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kNumberColumnWidth = 50;

    InterpolationWindow(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* main, QWidget* parent = nullptr);
    ~InterpolationWindow() override;

    interpolation::InterpolationTable& Table() { return *table_; }
    WorkspaceBridge& Workspace() { return workspace_; }

    // The dialogs of Edit > Add Rows and Edit > Delete Rows, once they exist.
    void SetDialogs(RowsCountDialog* rowsCount, DeleteRowsDialog* deleteRows);

    // The active sheet, counted from 1, and its grid.
    int ActiveSheet() const;
    QTableView* Grid(int sheet) const;
    QTabWidget* Tabs() const { return tabs_; }
    // Shows sheet k's rows again after a command changed them.
    void FillGrid(int sheet);

    QAction* Open1() const { return open1_; }
    QAction* Save1() const { return save1_; }
    QAction* SaveAs1() const { return saveAs1_; }
    QAction* AddRows1() const { return addRows1_; }
    QAction* DeleteRows1() const { return deleteRows1_; }
    QAction* AddSheet1() const { return addSheet1_; }
    QAction* DeleteSheet1() const { return deleteSheet1_; }
    QMenu* CubicSpline1() const { return cubicSpline1_; }
    QAction* Natural1() const { return natural1_; }
    QAction* Periodic1() const { return periodic1_; }
    QAction* Ordination1() const { return ordination1_; }
    QAction* Main1() const { return main1_; }

    // The sheets as a document that closing may lose.
    const UnsavedDocument& Unsaved() const { return document_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    // The grid of sheet k, reading the table's rows.
    QTableView* NewGrid(int sheet);
    SheetGridModel* Model(int sheet) const;
    void SetLayout();
    void TabChanged();
    void ShowFileState();
    void CheckOption();
    void ShowMessage(const std::string& text);
    QString UnsavedSheets() const;
    bool SaveChanges();
    void DiscardChanges();

    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void AddSheet1Click();
    void DeleteSheet1Click();
    void OptionClick(bool periodic);
    void Ordination1Click();

    WorkspaceBridge& workspace_;
    TextAreaFonts& fonts_;
    QWidget* main_;
    std::unique_ptr<interpolation::InterpolationTable> table_;
    RowsCountDialog* rowsCount_ = nullptr;
    DeleteRowsDialog* deleteRows_ = nullptr;

    QTabWidget* tabs_ = nullptr;
    QAction* open1_ = nullptr;
    QAction* save1_ = nullptr;
    QAction* saveAs1_ = nullptr;
    QAction* addRows1_ = nullptr;
    QAction* deleteRows1_ = nullptr;
    QAction* addSheet1_ = nullptr;
    QAction* deleteSheet1_ = nullptr;
    QMenu* cubicSpline1_ = nullptr;
    QAction* natural1_ = nullptr;
    QAction* periodic1_ = nullptr;
    QAction* ordination1_ = nullptr;
    QAction* main1_ = nullptr;

    // The active sheet's file, as the caption and File > Save use it.
    QString fileName_;
    bool hasFile_ = false;
    UnsavedDocument document_;
};

}  // namespace numora::ui
