#pragma once
// The conversion definition table "Conversion definition table": the unit
// categories in a combo box, the selected category's definitions in a grid
// ("#", "Unit A", "Unit B", "A => B", "B => A"), the file menu for .cnv
// files and the menus that open the definition editor, the delete dialog and
// the name dialog. The window holds the table (ConversionSession); every
// change goes through it and locks the converter.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "conversion/conversion_session.h"
#include "workspace/ui/unsaved_changes.h"

class QAction;
class QComboBox;
class QTableWidget;

namespace numora::conversion {
class ConverterRegistration;
}

namespace numora::ui {

class ConversionDefinitionDialog;
class ConversionNameDialog;
class DeleteConversionDialog;
class WorkspaceBridge;

class ConversionTableWindow : public QMainWindow {
    Q_OBJECT
public:
    // Reads the conversion file (the default one written first when there is
    // none) and plugs the table into the workspace for `Conv`.
    ConversionTableWindow(WorkspaceBridge& workspace, QWidget* main, QWidget* parent = nullptr);
    ~ConversionTableWindow() override;

    conversion::ConversionSession& Conversions() { return *conversions_; }
    WorkspaceBridge& Workspace() { return workspace_; }

    void SetDialogs(ConversionDefinitionDialog* editor, DeleteConversionDialog* deleter, ConversionNameDialog* names);
    void SetConverterWindow(std::function<void()> show);
    // Window > "&Graph" stays hidden until the graph window exists.
    void SetGraphWindow(std::function<void()> show);

    // The selected category (-1 for none) and the current definition row
    // (from 0; -1 when the cursor is on no definition).
    int SelectedCategory() const;
    void SelectCategory(int category);
    int CurrentRow() const { return currentRow_; }
    void SetCurrentRow(int row) { currentRow_ = row; }

    // The combo box from the table, selecting `category`; the grid refilled.
    void FillCategories(int category);
    void FillGrid();
    // Opens the editor on definition `row` (from 0), as a double click does.
    void EditRow(int row);
    // After a change: the converter locked, which also refreshes this grid.
    void Changed();

    QComboBox* CategoryBox() const { return categories_; }
    QTableWidget* Grid() const { return grid_; }
    QAction* NewCnv1() const { return newCnv_; }
    QAction* OpenCnv1() const { return openCnv_; }
    QAction* SaveCnv1() const { return saveCnv_; }
    QAction* SaveAsCnv1() const { return saveAsCnv_; }
    QAction* DefaultCnv1() const { return defaultCnv_; }
    QAction* AddDefinition1() const { return addDefinition_; }
    QAction* DeleteDefinition1() const { return deleteDefinition_; }
    QAction* Stayontop1() const { return stayOnTop_; }
    QAction* AddCategory1() const { return addCategory_; }
    QAction* EditCategory1() const { return editCategory_; }
    QAction* DeleteCategory1() const { return deleteCategory_; }
    QAction* Main1() const { return main1_; }
    QAction* Conversion1() const { return conversion1_; }
    QAction* Graph1() const { return graph1_; }
    QString StatusText() const;
    // The table as a document that closing may lose.
    const UnsavedDocument& Unsaved() const { return document_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void SetColumnWidths(bool created);
    void AfterLock();
    void KeepPath();
    void NewCnvClick();
    void OpenCnvClick();
    void SaveCnvClick();
    bool SaveAsCnvClick();
    bool SaveChanges();
    void DefaultCnvClick();
    void DeleteCategoryClick();
    void ShowMessage(std::string_view text);

    WorkspaceBridge& workspace_;
    QWidget* main_;
    std::unique_ptr<conversion::ConversionSession> conversions_;
    std::unique_ptr<conversion::ConverterRegistration> registration_;
    ConversionDefinitionDialog* editor_ = nullptr;
    DeleteConversionDialog* deleter_ = nullptr;
    ConversionNameDialog* names_ = nullptr;
    int currentRow_ = -1;
    bool widthsSet_ = false;
    UnsavedDocument document_;

    QComboBox* categories_;
    QTableWidget* grid_;
    QAction* newCnv_;
    QAction* openCnv_;
    QAction* saveCnv_;
    QAction* saveAsCnv_;
    QAction* defaultCnv_;
    QAction* addDefinition_;
    QAction* deleteDefinition_;
    QAction* stayOnTop_;
    QAction* addCategory_;
    QAction* editCategory_;
    QAction* deleteCategory_;
    QAction* main1_;
    QAction* conversion1_;
    QAction* graph1_;
};

}  // namespace numora::ui
