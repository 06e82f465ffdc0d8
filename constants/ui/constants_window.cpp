/*
 * Shows the constants in a read-only grid and hands edits and deletions to dialogs that are set
 * after construction. The window owns the list and the grid model reads from it; when the
 * workspace bridge signals a change, FillGrid refreshes the model. Double click and Enter both end
 * in EditRow, which passes the row's texts to the editor. Showing the window refreshes the list
 * inside a workspace run and then sets the column widths again.
 */
#include "constants/ui/constants_window.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTableView>
#include <utility>

#include "constants/constants_list.h"
#include "constants/ui/constant_editor_dialog.h"
#include "constants/ui/constants_grid_model.h"
#include "constants/ui/delete_constant_dialog.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

ConstantsWindow::ConstantsWindow(WorkspaceBridge& workspace, QWidget* main, QWidget* parent)
    : QMainWindow(parent),
      workspace_(workspace),
      list_(std::make_unique<constants::ConstantsList>(workspace.Session())),
      main_(main) {
    setObjectName(QStringLiteral("TForm10"));
    setWindowTitle(QStringLiteral("Constant list"));
    FitToContent(*this, QSize(560, 300));

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    model_ = new ConstantsGridModel(*list_, grid_);
    grid_->setModel(model_);
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setToolTip(QString::fromLatin1(kDoubleClickForEdit));
    grid_->installEventFilter(this);
    setCentralWidget(grid_);
    // The view counts rows from 0 and EditRow from 1, so a double click on the top row passes 1.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& cell) { EditRow(cell.row() + 1); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    addConst_ = edit->addAction(QStringLiteral("&Add const"));
    addConst_->setObjectName(QStringLiteral("Addconst1"));
    deleteConst_ = edit->addAction(QStringLiteral("&Delete const"));
    deleteConst_->setObjectName(QStringLiteral("Deleteconst1"));
    connect(addConst_, &QAction::triggered, this, &ConstantsWindow::AddConstClick);
    // The dialog is looked up at each click because it is set after construction; until then the
    // action does nothing.
    connect(deleteConst_, &QAction::triggered, this, [this] {
        if (deleteDialog_ != nullptr) deleteDialog_->ShowModal();
    });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    stayOnTop_ = view->addAction(QStringLiteral("&Stay on top"));
    stayOnTop_->setObjectName(QStringLiteral("Stayontop1"));
    stayOnTop_->setCheckable(true);
    connect(stayOnTop_, &QAction::toggled, this, [this](bool on) {
        // Changing a window flag hides a visible window, so its visibility is read first and the
        // window shown again afterwards. A hidden window stays hidden.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    });

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    main1_ = window->addAction(QStringLiteral("&Main"));
    main1_->setObjectName(QStringLiteral("Main1"));
    connect(main1_, &QAction::triggered, this, [this] {
        main_->show();
        main_->raise();
        main_->activateWindow();
    });
    defConstants_ = window->addAction(QStringLiteral("&Def constants"));
    defConstants_->setObjectName(QStringLiteral("Defconstants1"));
    defConstants_->setVisible(false);

    connect(&workspace_, &WorkspaceBridge::Changed, this, &ConstantsWindow::FillGrid);
    // The first fill is done by hand, since the connection above only reports later changes.
    FillGrid();
}

ConstantsWindow::~ConstantsWindow() {
    // The list goes with this window; no later change may reach the grid,
    // and the grid, which reads the list, goes first.
    disconnect(&workspace_, nullptr, this, nullptr);
    // The model is a child of the view and goes with it. Both pointers are cleared before the view
    // is deleted, so FillGrid, SetColumnWidths and eventFilter see null if an event arrives during
    // the deletion.
    model_ = nullptr;
    delete std::exchange(grid_, nullptr);
}

// Call this once: each call adds a connection, so after a second call one click would run both
// functions.
void ConstantsWindow::SetLibraryWindow(std::function<void()> show) {
    connect(defConstants_, &QAction::triggered, this, [show = std::move(show)] { show(); });
    defConstants_->setVisible(true);
}

void ConstantsWindow::FillGrid() {
    if (model_ != nullptr) model_->Refresh();
}

void ConstantsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    workspace_.Run([this](workspace::WorkspaceSession&) { list_->Refresh(); });
    SetColumnWidths();
}

void ConstantsWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SetColumnWidths();
}

void ConstantsWindow::SetColumnWidths() {
    // There is no grid before the constructor creates it, nor after the destructor has cleared it.
    if (grid_ == nullptr) return;
    // The width beside the 40 pixels of "#" is split into ten units, shared 2, 2, 4 and 2, each
    // unit 3 pixels short. A viewport of 640 gives a = 57, so the columns take 40 + 114 + 114 +
    // 228 + 114 = 610 and leave 30 free.
    const int a = (grid_->viewport()->width() - 40) / 10 - 3;
    grid_->setColumnWidth(0, 40);
    grid_->setColumnWidth(1, 2 * a);
    grid_->setColumnWidth(2, 2 * a);
    grid_->setColumnWidth(3, 4 * a);
    grid_->setColumnWidth(4, 2 * a);
    // Never narrower than the texts they hold.
    FitColumnsToContents(*grid_);
}

void ConstantsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool ConstantsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the key before the view does, and returning true keeps it from the view.
    // With no current cell, Enter takes the normal path.
    if (grid_ != nullptr && watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && grid_->currentIndex().isValid()) {
            EditRow(grid_->currentIndex().row() + 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ConstantsWindow::EditRow(int row) {
    if (editor_ == nullptr || row < 1 || row > model_->rowCount()) return;
    // Model rows start at 0, hence row - 1. Column 2, the computed value, is not passed on; the
    // editor gets name, expression and description.
    auto text = [this, row](int column) { return model_->index(row - 1, column).data().toString(); };
    grid_->selectRow(row - 1);
    // The last argument is false for the control variables in rows 1 to 6 and true from row 7 on;
    // a new constant passes true as well.
    editor_->Edit(row, text(1), text(3), text(4), row > 6);
}

void ConstantsWindow::AddConstClick() {
    if (editor_ == nullptr) return;
    editor_->Edit(list_->RowCount(), QString(), QString(), QString(), true);
}

}  // namespace numora::ui
