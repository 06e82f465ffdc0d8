#pragma once
// The constants library "Constants definition table": a category selector, a
// constant search selector, the grid of the selected category ("#", "Name",
// "Value", "Description"), "&Add to Constants" and a status line with the
// library file's name. The window holds the library (read at creation); its
// dialogs change it through the window.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "constants/library_document.h"
#include "workspace/ui/unsaved_changes.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace numora::constants {
class ConstantsList;
}

namespace numora::ui {

class CategoryNameDialog;
class DeleteLibraryConstantDialog;
class LibraryConstantDialog;
class WorkspaceBridge;

class ConstantsLibraryWindow : public QMainWindow {
    Q_OBJECT
public:
    // `list` receives "&Add to Constants"; `showMain` and `showConstants`
    // serve Window > Main and Window > Constants.
    ConstantsLibraryWindow(WorkspaceBridge& workspace, constants::ConstantsList& list, std::function<void()> showMain,
                           std::function<void()> showConstants, QWidget* parent = nullptr);
    ~ConstantsLibraryWindow() override;

    void SetDialogs(LibraryConstantDialog* constant, DeleteLibraryConstantDialog* remover,
                    CategoryNameDialog* category);

    constants::LibraryDocument& Document() { return *document_; }
    constants::ConstantsLibrary& Library() { return document_->Library(); }
    // The selected category's index in the library, -1 when none.
    int SelectedCategory() const;

    // Refills the category selector, selecting the first category or none.
    void FillCategories(bool selectFirst);
    // Shows the selected category in the grid and the search selector.
    void ShowCategory();
    // Chooses `name` in the search selector, which selects its row.
    void ChooseConstant(const QString& name);
    void ClearSearch();

    QComboBox* CategorySelector() const { return categories_; }
    QComboBox* SearchSelector() const { return search_; }
    QTableWidget* Grid() const { return grid_; }
    QPushButton* AddToConstantsButton() const { return addToConstants_; }
    QLabel* StatusLine() const { return status_; }
    QAction* Newconst1() const { return newConst_; }
    QAction* Openconst1() const { return openConst_; }
    QAction* Saveconst1() const { return saveConst_; }
    QAction* SaveAsconst1() const { return saveAsConst_; }
    QAction* Defaultconst1() const { return defaultConst_; }
    QAction* Addconst1() const { return addConst_; }
    QAction* Deleteconst1() const { return deleteConst_; }
    QAction* Stayontop1() const { return stayOnTop_; }
    QAction* Addcategory1() const { return addCategory_; }
    QAction* Editcategory1() const { return editCategory_; }
    QAction* Deletecategory1() const { return deleteCategory_; }
    QAction* Main1() const { return main1_; }
    QAction* Constants1() const { return constants1_; }

    // Opens the constant dialog on data row `row` (1 to n), as a double click does.
    void EditRow(int row);

    // The library as a document that closing may lose.
    const UnsavedDocument& Unsaved() const { return unsaved_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void AfterRead(const common::Status& read);
    bool Confirm();
    void Show(const common::Status& status);
    void SetColumnWidths();
    void NewClick();
    void OpenClick();
    void SaveClick();
    void SaveAsClick() { SaveAs(); }
    bool SaveAs();
    bool SaveChanges();
    void DefaultClick();
    void AddConstClick();
    void DeleteConstClick();
    void AddCategoryClick();
    void EditCategoryClick();
    void DeleteCategoryClick();
    void AddToConstantsClick();

    WorkspaceBridge& workspace_;
    constants::ConstantsList& list_;
    std::function<void()> showMain_;
    std::function<void()> showConstants_;
    std::unique_ptr<constants::LibraryDocument> document_;
    UnsavedDocument unsaved_;
    LibraryConstantDialog* constantDialog_ = nullptr;
    DeleteLibraryConstantDialog* deleteDialog_ = nullptr;
    CategoryNameDialog* categoryDialog_ = nullptr;

    QComboBox* categories_;
    QComboBox* search_;
    QTableWidget* grid_;
    QPushButton* addToConstants_;
    QLabel* status_;
    QAction* newConst_ = nullptr;
    QAction* openConst_ = nullptr;
    QAction* saveConst_ = nullptr;
    QAction* saveAsConst_ = nullptr;
    QAction* defaultConst_ = nullptr;
    QAction* addConst_ = nullptr;
    QAction* deleteConst_ = nullptr;
    QAction* stayOnTop_ = nullptr;
    QAction* addCategory_ = nullptr;
    QAction* editCategory_ = nullptr;
    QAction* deleteCategory_ = nullptr;
    QAction* main1_ = nullptr;
    QAction* constants1_ = nullptr;
};

}  // namespace numora::ui
