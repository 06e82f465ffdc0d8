/*
 * Shows each sheet of the interpolation table as a tab with a grid and turns menu choices into
 * calls on the table. Sheets count from 1 and tabs from 0, so sheet k belongs to tab k - 1, and
 * adding or deleting has to keep the two in step. The grids read the table through their models
 * and are reloaded after it changes. The name and presence of the active sheet's file are copied
 * into the window on a tab change, and the File menu works from those copies.
 */
#include "interpolation/ui/interpolation_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "interpolation/interpolation_messages.h"
#include "interpolation/interpolation_table.h"
#include "interpolation/ui/delete_rows_dialog.h"
#include "interpolation/ui/rows_count_dialog.h"
#include "interpolation/ui/sheet_grid_model.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

QString Widget(std::string_view text) { return ToWidgetText(text); }

// Opening and saving share this request, so both offer the same filter and extension.
FileDialogRequest SheetFileRequest(const QString& initial) {
    return {Widget(interpolation::kFileFilter), Widget(interpolation::kFileExtension), initial};
}

}  // namespace

InterpolationWindow::InterpolationWindow(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* main,
                                         QWidget* parent)
    : QMainWindow(parent),
      workspace_(workspace),
      fonts_(fonts),
      main_(main),
      table_(std::make_unique<interpolation::InterpolationTable>(workspace.Session())) {
    setObjectName(QStringLiteral("TForm26"));
    setWindowTitle(Widget(interpolation::kWindowCaption));
    FitToContent(*this, QSize(420, 360));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->tabBar()->setExpanding(false);
    // The grid's model refers to the table, which the initializer list has already created.
    tabs_->addTab(NewGrid(1), Widget(interpolation::InterpolationTable::TabCaption(1)));
    setCentralWidget(tabs_);
    // Connected after the first tab is in place: adding it makes it current, and TabChanged would
    // then use menu actions that BuildMenu has not yet made.
    connect(tabs_, &QTabWidget::currentChanged, this, &InterpolationWindow::TabChanged);

    BuildMenu();
    FillGrid(1);
    ShowFileState();
    // The session holds a plain pointer to the table from here on, and the destructor has to take
    // it back.
    workspace_.Session().SetInterpolationSheets(table_.get());

    // These callbacks serve the question asked on closing. They capture the window and cover all
    // sheets, not just the active one.
    document_.name = [this] { return UnsavedSheets(); };
    document_.modified = [this] {
        for (int k = 1; k <= table_->SheetCount(); ++k) {
            if (table_->Modified(k)) return true;
        }
        return false;
    };
    document_.save = [this] { return SaveChanges(); };
    document_.discard = [this] { DiscardChanges(); };
}

// Deleting a page also removes its tab, which ends the loop. It can run TabChanged on the way, so
// the table must still exist; once the last tab is gone the index is -1 and TabChanged returns at
// once.
InterpolationWindow::~InterpolationWindow() {
    // The table goes with this window; the functions fall back to the empty sheet.
    workspace_.Session().SetInterpolationSheets(nullptr);
    // The grids read the table until they go, and the widgets would only go
    // after it: they go first.
    while (tabs_->count() > 0) delete tabs_->widget(0);
}

// The delete dialog needs this window for its own construction, so the dialogs are handed over
// afterwards. Until then the menu entries do nothing. The destructor does not delete them.
void InterpolationWindow::SetDialogs(RowsCountDialog* rowsCount, DeleteRowsDialog* deleteRows) {
    rowsCount_ = rowsCount;
    deleteRows_ = deleteRows;
}

void InterpolationWindow::BuildMenu() {
    const auto item = [](QMenu* menu, const char* name, const char* text) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    open1_ = item(file, "Open1", "&Open");
    save1_ = item(file, "Save1", "&Save");
    saveAs1_ = item(file, "SaveAs1", "Save &As...");
    connect(open1_, &QAction::triggered, this, &InterpolationWindow::Open1Click);
    connect(save1_, &QAction::triggered, this, &InterpolationWindow::Save1Click);
    connect(saveAs1_, &QAction::triggered, this, &InterpolationWindow::SaveAs1Click);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    addRows1_ = item(edit, "AddRows1", "&Add Rows");
    deleteRows1_ = item(edit, "DeleteRows1", "&Delete Rows");
    addSheet1_ = item(edit, "AddSheet1", "Add &Sheet");
    deleteSheet1_ = item(edit, "DeleteSheet1", "Delete S&heet");
    connect(addRows1_, &QAction::triggered, this, [this] {
        if (rowsCount_ != nullptr) rowsCount_->ShowModal();
    });
    connect(deleteRows1_, &QAction::triggered, this, [this] {
        if (deleteRows_ != nullptr) deleteRows_->ShowModal();
    });
    connect(addSheet1_, &QAction::triggered, this, &InterpolationWindow::AddSheet1Click);
    connect(deleteSheet1_, &QAction::triggered, this, &InterpolationWindow::DeleteSheet1Click);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    cubicSpline1_ = options->addMenu(QStringLiteral("&Cubic Spline"));
    cubicSpline1_->setObjectName(QStringLiteral("CubicSpline1"));
    // An action group is exclusive by default, so checking one option unchecks the other.
    auto* splines = new QActionGroup(this);
    natural1_ = item(cubicSpline1_, "Natural1", "&Natural");
    periodic1_ = item(cubicSpline1_, "Periodic1", "&Periodic");
    for (QAction* option : {natural1_, periodic1_}) {
        option->setCheckable(true);
        splines->addAction(option);
    }
    natural1_->setChecked(true);
    // The mark is set again each time the submenu opens, so it shows the option of the sheet then
    // active.
    connect(cubicSpline1_, &QMenu::aboutToShow, this, &InterpolationWindow::CheckOption);
    // `triggered` comes from the user's choice and not from setChecked, so CheckOption can set the
    // mark without calling OptionClick again.
    connect(natural1_, &QAction::triggered, this, [this] { OptionClick(false); });
    connect(periodic1_, &QAction::triggered, this, [this] { OptionClick(true); });
    ordination1_ = item(options, "Ordination1", "&Ordination");
    connect(ordination1_, &QAction::triggered, this, &InterpolationWindow::Ordination1Click);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    main1_ = item(window, "Main1", "&Main");
    connect(main1_, &QAction::triggered, this, [this] {
        main_->show();
        main_->raise();
        main_->activateWindow();
    });
}

QTableView* InterpolationWindow::NewGrid(int sheet) {
    // Created without a parent because the tab widget takes it over in addTab. The model is a
    // child of the grid and goes with it.
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->setModel(new SheetGridModel(*table_, sheet, grid));
    grid->verticalHeader()->setVisible(false);
    // Key presses and resizes of the grid reach the window through this filter.
    grid->installEventFilter(this);
    fonts_.Register(grid);
    return grid;
}

// Without tabs the index is -1 and the result 0; Grid then asks for widget -1 and gets null.
int InterpolationWindow::ActiveSheet() const { return tabs_->currentIndex() + 1; }

QTableView* InterpolationWindow::Grid(int sheet) const {
    return qobject_cast<QTableView*>(tabs_->widget(sheet - 1));
}

SheetGridModel* InterpolationWindow::Model(int sheet) const {
    QTableView* grid = Grid(sheet);
    // The cast relies on NewGrid, which gives its grids a SheetGridModel.
    return grid != nullptr ? static_cast<SheetGridModel*>(grid->model()) : nullptr;
}

void InterpolationWindow::FillGrid(int sheet) {
    if (SheetGridModel* model = Model(sheet)) model->Reload();
}

bool InterpolationWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the visible grid is laid out; another one gets its widths from TabChanged when its tab
    // is chosen.
    if (event->type() == QEvent::Resize && watched == Grid(ActiveSheet())) SetLayout();
    // Any key typed in a grid may change what its cells mean.
    if (event->type() == QEvent::KeyPress && watched == Grid(ActiveSheet())) {
        // Escape is left out because it edits no cell. The event goes on to the base class, so the
        // grid still receives the key.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) table_->MarkStale(ActiveSheet());
    }
    return QMainWindow::eventFilter(watched, event);
}

void InterpolationWindow::closeEvent(QCloseEvent* event) {
    // A close event arrives accepted.
    if (!AskBeforeClosing(workspace_.Messages(), this, {&document_}, true)) event->ignore();
}

// "Interpolation table: Sheet1 (file), Sheet3" for the sheets with changes.
QString InterpolationWindow::UnsavedSheets() const {
    QStringList sheets;
    for (int k = 1; k <= table_->SheetCount(); ++k) {
        if (!table_->Modified(k)) continue;
        QString sheet = Widget(interpolation::kUnsavedSheetPrefix) + QString::number(k);
        const interpolation::TInterpolRec& record = table_->Sheet(k).record;
        if (record.HasFile) sheet += QStringLiteral(" (") + Widget(record.FileName) + u')';
        sheets << sheet;
    }
    return Widget(interpolation::kWindowCaption) + QStringLiteral(": ") + sheets.join(QStringLiteral(", "));
}

// Each changed sheet in turn, as its File > Save (or Save As, for a sheet
// without a file) would; stops at the first that is not saved.
bool InterpolationWindow::SaveChanges() {
    for (int k = 1; k <= table_->SheetCount(); ++k) {
        if (!table_->Modified(k)) continue;
        // The save handlers work on the active sheet and on the copied file state. Changing the
        // tab runs TabChanged at once, so `hasFile_` already describes sheet k when it is tested
        // below.
        tabs_->setCurrentIndex(k - 1);
        if (hasFile_) Save1Click();
        else SaveAs1Click();
        // The handlers return nothing, so a sheet that is still modified is the sign that its
        // dialog was cancelled or the save failed.
        if (table_->Modified(k)) return false;
    }
    return true;
}

void InterpolationWindow::DiscardChanges() {
    for (int k = 1; k <= table_->SheetCount(); ++k) {
        if (!table_->Modified(k)) continue;
        table_->RevertToSaved(k);
        // The grid must be told, since reverting changes only the table.
        FillGrid(k);
    }
}

void InterpolationWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so unsaved sheets are still asked about.
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void InterpolationWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SetLayout();
}

void InterpolationWindow::SetLayout() {
    QTableView* grid = Grid(ActiveSheet());
    if (grid == nullptr) return;
    // The two value columns share what the number column leaves, less 15 pixels each: with 400
    // left, each gets 185.
    const int other = (grid->width() - kNumberColumnWidth) / 2 - 15;
    grid->setColumnWidth(0, kNumberColumnWidth);
    grid->setColumnWidth(1, other);
    grid->setColumnWidth(2, other);
    // Never narrower than the texts they hold.
    FitColumnsToContents(*grid);
}

void InterpolationWindow::TabChanged() {
    // The index is -1 once no tab is left, and there is no sheet to read.
    if (tabs_->currentIndex() < 0) return;
    SetLayout();
    const interpolation::TInterpolRec& record = table_->Sheet(ActiveSheet()).record;
    // From here Save writes to this sheet's file and the dialogs start from its name.
    fileName_ = Widget(record.FileName);
    hasFile_ = record.HasFile;
    ShowFileState();
    CheckOption();
}

void InterpolationWindow::ShowFileState() {
    // A sheet without a file shows the general caption, and Save is disabled because Save1Click
    // would have no name to write to.
    setWindowTitle(hasFile_ ? fileName_ : Widget(interpolation::kWindowCaption));
    save1_->setEnabled(hasFile_);
}

void InterpolationWindow::CheckOption() {
    const bool periodic = table_->Sheet(ActiveSheet()).option == interpolation::TCubicSplineOptions::Periodic;
    (periodic ? periodic1_ : natural1_)->setChecked(true);
}

void InterpolationWindow::ShowMessage(const std::string& text) { workspace_.Messages().ShowMessage(this, Widget(text)); }

void InterpolationWindow::Open1Click() {
    setWindowTitle(Widget(interpolation::kWindowCaption));
    const QString name = workspace_.Messages().OpenFileName(this, SheetFileRequest(fileName_));
    if (name.isEmpty() || !QFileInfo::exists(name)) return;
    const int sheet = ActiveSheet();
    // The window takes over the new name only after the table has accepted the file, so a failed
    // read leaves the former name in force.
    const std::string message = table_->OpenFile(sheet, ToSessionText(name));
    if (!message.empty()) {
        ShowMessage(message);
        return;
    }
    FillGrid(sheet);
    fileName_ = name;
    hasFile_ = true;
    ShowFileState();
}

void InterpolationWindow::Save1Click() {
    if (!hasFile_) return;
    const std::string message = table_->SaveFile(ActiveSheet(), ToSessionText(fileName_));
    if (!message.empty()) {
        ShowMessage(message);
        return;
    }
    ShowFileState();
}

void InterpolationWindow::SaveAs1Click() {
    setWindowTitle(Widget(interpolation::kWindowCaption));
    const QString name = workspace_.Messages().SaveFileName(this, SheetFileRequest(fileName_));
    if (name.isEmpty()) return;
    const std::string message = table_->SaveFile(ActiveSheet(), ToSessionText(name));
    if (!message.empty()) {
        ShowMessage(message);
        // The chosen name is not adopted after a failure; this brings back the title that was
        // replaced before the dialog opened.
        ShowFileState();
        return;
    }
    fileName_ = name;
    hasFile_ = true;
    ShowFileState();
}

void InterpolationWindow::AddSheet1Click() {
    // The table comes first, because the new grid's model needs the number of a sheet that exists.
    // The tab is added at the end, which is its right place only while new sheets are numbered
    // last.
    const int sheet = table_->AddSheet();
    tabs_->addTab(NewGrid(sheet), Widget(interpolation::InterpolationTable::TabCaption(sheet)));
    FillGrid(sheet);
    save1_->setEnabled(false);
    SetLayout();
}

void InterpolationWindow::DeleteSheet1Click() {
    const int sheet = ActiveSheet();
    // The table decides whether to ask and whether the sheet may go. A message and a change are
    // handled separately, so a result with both would show the text and still remove the tab.
    const interpolation::TableChange change = table_->DeleteSheet(
        sheet, [this](std::string_view question) { return workspace_.Messages().Confirm(this, Widget(question)); });
    if (!change.message.empty()) ShowMessage(change.message);
    if (!change.changed) return;
    QWidget* grid = tabs_->widget(sheet - 1);
    // removeTab only takes the page out and does not delete it. The grid is deleted later, from
    // the event loop.
    tabs_->removeTab(sheet - 1);
    grid->deleteLater();
    // The sheets after the deleted one move down: with sheet 2 of 4 gone, the former 3 and 4
    // become 2 and 3. Captions and models must follow, or a grid would show another sheet's rows.
    for (int k = 1; k <= tabs_->count(); ++k) {
        tabs_->setTabText(k - 1, Widget(interpolation::InterpolationTable::TabCaption(k)));
        Model(k)->SetSheet(k);
    }
    // Called outright, so that the file state, widths and option are read again after the
    // renumbering, whether or not the removal signalled a new index.
    TabChanged();
}

void InterpolationWindow::OptionClick(bool periodic) {
    table_->SetOption(ActiveSheet(), periodic ? interpolation::TCubicSplineOptions::Periodic
                                              : interpolation::TCubicSplineOptions::Natural);
    // Read back from the table, so the mark shows the option the sheet really holds.
    CheckOption();
}

void InterpolationWindow::Ordination1Click() {
    const int sheet = ActiveSheet();
    // Reading the cells clears the calculator's results pane.
    const std::string message =
        workspace_.Run([this, sheet](workspace::WorkspaceSession&) { return table_->Ordination(sheet); });
    if (!message.empty()) {
        ShowMessage(message);
        return;
    }
    // Reached only on success, when the rows may stand in a new order; after a message the grid is
    // left as it is.
    FillGrid(sheet);
}

}  // namespace numora::ui
