/*
 * Shows the conversion table, one category at a time, and runs its file, category and definition
 * commands. The data lives in conversions_, and the combo box and grid are only filled from it,
 * through FillCategories and FillGrid. After an edit a dialog calls Changed, which locks the
 * session; that runs the lock listeners, AfterLock among them, and the grid is filled again.
 * SetDialogs has to be called before the add, edit and delete definition commands can do anything.
 * document_ lets the closing question save or discard the table.
 */
#include "conversion/ui/conversion_table_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "conversion/conversion_messages.h"
#include "conversion/converter_registration.h"
#include "conversion/ui/conversion_definition_dialog.h"
#include "conversion/ui/conversion_name_dialog.h"
#include "conversion/ui/delete_conversion_dialog.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

using conversion::ConversionSession;

namespace {

constexpr int kNumberColumnWidth = 40;

QString Text(std::string_view text) { return ToWidgetText(text); }

}  // namespace

ConversionTableWindow::ConversionTableWindow(WorkspaceBridge& workspace, QWidget* main, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), main_(main) {
    setObjectName(QStringLiteral("TForm17"));
    setWindowTitle(Text(conversion::kTableCaption));
    FitToContent(*this, QSize(640, 360));

    auto* central = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("Unit Category"), central);
    group->setObjectName(QStringLiteral("GroupBox1"));
    categories_ = new QComboBox(group);
    categories_->setObjectName(QStringLiteral("ComboBox1"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(categories_);
    grid_ = new QTableWidget(central);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter see Enter before the grid does.
    grid_->installEventFilter(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(group);
    layout->addWidget(grid_);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    BuildMenus();

    // These handlers use conversions_, which is created further down. Nothing is put in the combo
    // box or the grid before that, so none of them runs early.
    connect(categories_, &QComboBox::currentIndexChanged, this, [this] {
        // The row number belonged to the previous category.
        currentRow_ = -1;
        FillGrid();
        if (editor_ != nullptr) editor_->FillUnits();
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditRow(row); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        const int c = SelectedCategory();
        // The blank row of an empty category is no definition: row 0 with 0 definitions gives
        // false, and currentRow_ becomes -1.
        const bool data = c >= 0 && row >= 0 &&
                          row < static_cast<int>(conversions_->Table().Category(c).list.definitions.size());
        currentRow_ = data ? row : -1;
    });

    conversions_ = std::make_unique<ConversionSession>(
        workspace_.Session().Files().folder, [this](std::string_view message) { ShowMessage(message); });
    conversions_->AddLockListener([this] { AfterLock(); });
    // The remembered path has to be in place before StartUp.
    conversions_->SetConvFilePath(workspace_.Session().WindowSettings().paths.convFilePath);
    conversions_->StartUp();
    // Stores the path the session holds after starting, which need not be the one passed in.
    KeepPath();
    FillCategories(conversions_->Table().CategoryCount() > 0 ? 0 : -1);
    // Comes after the session because it is given a reference to it; the destructor releases it
    // first for the same reason.
    registration_ = std::make_unique<conversion::ConverterRegistration>(workspace_.Session(), *conversions_);

    document_.name = [this] {
        const QString name = Text(conversion::kUnsavedTable);
        return conversions_->ConvFilePath().empty() ? name : name + QStringLiteral(" (") +
                                                                 Text(conversions_->ConvFilePath()) + u')';
    };
    document_.modified = [this] { return conversions_->Modified(); };
    document_.save = [this] { return SaveChanges(); };
    document_.discard = [this] {
        // Read before the revert, which can change the number of categories. With category 4
        // selected and 3 categories left afterwards, nothing is selected.
        const int category = SelectedCategory();
        conversions_->RevertToSaved();
        FillCategories(category < conversions_->Table().CategoryCount() ? category : -1);
    };
}

ConversionTableWindow::~ConversionTableWindow() {
    // `Conv` must not reach the table once it is gone.
    registration_.reset();
}

void ConversionTableWindow::BuildMenus() {
    const auto item = [this](QMenu* menu, const char* caption, const char* name) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    newCnv_ = item(file, "&New cnv", "Newcnv1");
    openCnv_ = item(file, "&Open cnv", "Opencnv1");
    saveCnv_ = item(file, "&Save cnv", "Savecnv1");
    saveAsCnv_ = item(file, "Save &As cnv...", "SaveAscnv1");
    defaultCnv_ = item(file, "&Default cnv", "Defaultcnv1");
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    addDefinition_ = item(edit, "&Add definition", "Adddefinition1");
    deleteDefinition_ = item(edit, "&Delete definition", "Deletedefinition1");
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    stayOnTop_ = item(view, "&Stay on top", "Stayontop1");
    stayOnTop_->setCheckable(true);
    QMenu* category = menuBar()->addMenu(QStringLiteral("&Category"));
    addCategory_ = item(category, "&Add category", "Addcategory1");
    editCategory_ = item(category, "&Edit category", "Editcategory1");
    deleteCategory_ = item(category, "&Delete category", "Deletecategory1");
    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    graph1_ = item(window, "&Graph", "Graph1");
    // Hidden until SetGraphWindow gives it something to open; the conversion item waits for
    // SetConverterWindow in the same way.
    graph1_->setVisible(false);
    main1_ = item(window, "&Main", "Main1");
    conversion1_ = item(window, "&Conversion", "Conversion1");
    conversion1_->setVisible(false);

    connect(newCnv_, &QAction::triggered, this, &ConversionTableWindow::NewCnvClick);
    connect(openCnv_, &QAction::triggered, this, &ConversionTableWindow::OpenCnvClick);
    connect(saveCnv_, &QAction::triggered, this, &ConversionTableWindow::SaveCnvClick);
    connect(saveAsCnv_, &QAction::triggered, this, &ConversionTableWindow::SaveAsCnvClick);
    connect(defaultCnv_, &QAction::triggered, this, &ConversionTableWindow::DefaultCnvClick);
    connect(addDefinition_, &QAction::triggered, this, [this] {
        // The dialogs arrive after the menus are built, so the pointer is checked at each click.
        if (editor_ != nullptr && SelectedCategory() >= 0) editor_->OpenForAdd();
    });
    connect(deleteDefinition_, &QAction::triggered, this, [this] {
        if (deleter_ != nullptr && SelectedCategory() >= 0) deleter_->ShowModal();
    });
    connect(stayOnTop_, &QAction::toggled, this, [this](bool on) {
        // Changing a window flag hides the window in Qt, so its visibility is read first and the
        // window is shown again.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    });
    connect(addCategory_, &QAction::triggered, this, [this] {
        if (names_ != nullptr) names_->Open(ConversionNameDialog::Mode::AddCategory);
    });
    connect(editCategory_, &QAction::triggered, this, [this] {
        if (names_ != nullptr && SelectedCategory() >= 0) names_->Open(ConversionNameDialog::Mode::EditCategory);
    });
    connect(deleteCategory_, &QAction::triggered, this, &ConversionTableWindow::DeleteCategoryClick);
    connect(main1_, &QAction::triggered, this, [this] {
        main_->show();
        main_->raise();
        main_->activateWindow();
    });
}

// The name dialog takes this window and the editor by reference, so the dialogs can only be handed
// over after construction. The pointers are not owned.
void ConversionTableWindow::SetDialogs(ConversionDefinitionDialog* editor, DeleteConversionDialog* deleter,
                                       ConversionNameDialog* names) {
    editor_ = editor;
    deleter_ = deleter;
    names_ = names;
}

// Call it once: each call adds a connection, and a click would then run all the functions given.
void ConversionTableWindow::SetConverterWindow(std::function<void()> show) {
    connect(conversion1_, &QAction::triggered, this, [show = std::move(show)] { show(); });
    conversion1_->setVisible(true);
}

void ConversionTableWindow::SetGraphWindow(std::function<void()> show) {
    connect(graph1_, &QAction::triggered, this, [show = std::move(show)] { show(); });
    graph1_->setVisible(true);
}

void ConversionTableWindow::ShowMessage(std::string_view text) {
    // An open modal dialog comes first, then the active window, then this one, so that the message
    // appears over what the user is working in.
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) parent = QApplication::activeWindow();
    workspace_.Messages().ShowMessage(parent != nullptr ? parent : this, Text(text));
}

QString ConversionTableWindow::StatusText() const { return statusBar()->currentMessage(); }

// Gives -1 for no selection and also for an index the table no longer has. After the table is
// cleared, the combo box may still stand at 2 while the count is 0; the result is then -1 until
// FillCategories runs.
int ConversionTableWindow::SelectedCategory() const {
    const int index = categories_->currentIndex();
    return index < conversions_->Table().CategoryCount() ? index : -1;
}

void ConversionTableWindow::SelectCategory(int category) { categories_->setCurrentIndex(category); }

void ConversionTableWindow::FillCategories(int category) {
    {
        // Clearing and adding items changes the current index, and each change would fill the grid
        // and the editor from a half-filled list. With signals blocked, the same work is done once
        // below.
        const QSignalBlocker blocker(categories_);
        categories_->clear();
        for (const auto& c : conversions_->Table().Categories()) categories_->addItem(Text(c.name));
        categories_->setCurrentIndex(category);
    }
    currentRow_ = -1;
    FillGrid();
    if (editor_ != nullptr) editor_->FillUnits();
    statusBar()->showMessage(Text(conversions_->StatusText()));
}

// Fills the grid from the selected category. Signals are blocked so that the changes made here
// don't reset currentRow_, which AfterLock needs to find the edited row again.
void ConversionTableWindow::FillGrid() {
    const QSignalBlocker blocker(grid_);
    const int c = SelectedCategory();
    const auto* list = c >= 0 ? &conversions_->Table().Category(c).list : nullptr;
    const int rows = list != nullptr ? static_cast<int>(list->definitions.size()) : 0;
    grid_->clearContents();
    if (rows == 0) {
        // An empty category: a header and one empty row, two columns.
        grid_->setColumnCount(2);
        grid_->setHorizontalHeaderLabels({QString(), QString()});
        grid_->setRowCount(1);
        return;
    }
    grid_->setColumnCount(5);
    grid_->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Unit A"), QStringLiteral("Unit B"),
                                      QStringLiteral("A => B"), QStringLiteral("B => A")});
    grid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const auto& d = list->definitions[static_cast<std::size_t>(r)];
        // The first column counts from 1, the definitions from 0.
        const QString cells[] = {QString::number(r + 1), Text(list->UnitName(d.unitA)), Text(list->UnitName(d.unitB)),
                                 Text(d.AToB()), Text(d.BToA())};
        // The grid takes ownership of each item.
        for (int col = 0; col < 5; ++col) grid_->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    // Until the window has been shown, the first-time proportions are used.
    SetColumnWidths(!widthsSet_);
}

// Shares the width left by the number column in one of two ways. For a viewport of 640, the first
// time w is 600 / 12 - 1 = 49, giving 98, 98, 196 and 196; later each of the four gets 3 * 50 - 9
// = 141.
void ConversionTableWindow::SetColumnWidths(bool created) {
    const int width = grid_->viewport()->width();
    grid_->setColumnWidth(0, kNumberColumnWidth);
    // The two-column form of an empty category has no further widths to set.
    if (grid_->columnCount() < 5) return;
    if (created) {
        const int w = (width - kNumberColumnWidth) / 12 - 1;
        const int widths[] = {2 * w, 2 * w, 4 * w, 4 * w};
        for (int col = 1; col < 5; ++col) grid_->setColumnWidth(col, widths[col - 1]);
    } else {
        const int each = 3 * ((width - kNumberColumnWidth) / 12) - 9;
        for (int col = 1; col < 5; ++col) grid_->setColumnWidth(col, each);
    }
    // Never narrower than the texts they hold.
    FitColumnsToContents(*grid_);
}

void ConversionTableWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The viewport has its laid-out width only when the window is shown, so the first widths are
    // set here, and only once. From then on a resize shares the width equally.
    if (!widthsSet_) {
        SetColumnWidths(true);
        widthsSet_ = true;
    }
}

void ConversionTableWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (widthsSet_) SetColumnWidths(false);
}

// Asks about unsaved changes in document_; a false answer keeps the window open.
void ConversionTableWindow::closeEvent(QCloseEvent* event) {
    // A close event arrives accepted.
    if (!AskBeforeClosing(workspace_.Messages(), this, {&document_}, true)) event->ignore();
}

// Save cnv without its question (the user has just chosen Save), or Save As
// when the table has no file to go back to.
bool ConversionTableWindow::SaveChanges() {
    // The result goes back to the closing question through document_.save, so a failed or
    // cancelled save is reported as false.
    if (conversions_->Loaded()) return conversions_->WriteToConvFile();
    return SaveAsCnvClick();
}

void ConversionTableWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so Escape asks about unsaved changes as well.
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool ConversionTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EditRow(grid_->currentRow());
            // The key is used up here and does not reach the grid.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Serves both the double click and Enter. The bounds check turns away -1, when no cell is current,
// and the blank row of an empty category.
void ConversionTableWindow::EditRow(int row) {
    const int c = SelectedCategory();
    if (editor_ == nullptr || c < 0 || row < 0 ||
        row >= static_cast<int>(conversions_->Table().Category(c).list.definitions.size()))
        return;
    // Remembered so that AfterLock can select the row again once the edit is stored.
    currentRow_ = row;
    grid_->selectRow(row);
    editor_->OpenForEdit(row);
}

void ConversionTableWindow::Changed() { conversions_->Lock(); }

void ConversionTableWindow::AfterLock() {
    // The refill comes first because it replaces the items that the scrolling below needs.
    FillGrid();
    // The row just edited stays in view.
    if (currentRow_ >= 0 && currentRow_ < grid_->rowCount() && grid_->columnCount() == 5) {
        grid_->selectRow(currentRow_);
        // Reached only with five columns: the blank row of an empty category holds no item to
        // scroll to.
        grid_->scrollToItem(grid_->item(currentRow_, 0), QAbstractItemView::PositionAtTop);
    }
}

// The constructor reads this setting to find the file at the next start.
void ConversionTableWindow::KeepPath() {
    workspace_.Session().WindowSettings().paths.convFilePath = conversions_->ConvFilePath();
}

void ConversionTableWindow::NewCnvClick() {
    if (!workspace_.Messages().Confirm(this, Text(conversion::kAreYouSure))) return;
    conversions_->Table().Clear();
    // The lists are emptied before Lock, so the listeners find no category selected.
    FillCategories(-1);
    conversions_->Lock();
}

void ConversionTableWindow::OpenCnvClick() {
    setWindowTitle(Text(conversion::kTableCaption));
    const QString file = workspace_.Messages().OpenFileName(
        this, {Text(conversion::kFileFilter), Text(conversion::kFileExtension), Text(conversions_->ConvFilePath())});
    if (file.isEmpty()) return;
    // The lists are filled again below whether or not the file loaded, so they show what the
    // session holds now.
    conversions_->OpenConvFile(ToSessionText(file));
    // A file that did not load is not remembered for the next start.
    if (conversions_->Loaded()) KeepPath();
    FillCategories(conversions_->Table().CategoryCount() > 0 ? 0 : -1);
}

void ConversionTableWindow::SaveCnvClick() {
    // Without a loaded file there is nothing to write back to, and the command does nothing.
    if (!conversions_->Loaded()) return;
    if (!workspace_.Messages().Confirm(this, Text(conversion::kAreYouSure))) return;
    conversions_->WriteToConvFile();
}

bool ConversionTableWindow::SaveAsCnvClick() {
    const QString file = workspace_.Messages().SaveFileName(
        this, {Text(conversion::kFileFilter), Text(conversion::kFileExtension), Text(conversions_->ConvFilePath())});
    // A cancelled choice changes neither the path nor the loaded state.
    if (file.isEmpty()) return false;
    conversions_->SetConvFilePath(ToSessionText(file));
    // From here on Save cnv and SaveChanges write to this file without asking for a name.
    conversions_->SetLoaded(true);
    KeepPath();
    return conversions_->WriteToConvFile();
}

void ConversionTableWindow::DefaultCnvClick() {
    if (!workspace_.Messages().Confirm(this, Text(conversion::kAreYouSure))) return;
    // The table is read back only if the default file could be written; otherwise it stays as it
    // was.
    if (conversions_->WriteToDefConvFile()) conversions_->ReadFromConvFile();
    KeepPath();
    FillCategories(conversions_->Table().CategoryCount() > 0 ? 0 : -1);
    conversions_->Lock();
}

void ConversionTableWindow::DeleteCategoryClick() {
    const int c = SelectedCategory();
    // Without a selected category the question is not even asked.
    if (c < 0 || !workspace_.Messages().Confirm(this, Text(conversion::kAreYouSure))) return;
    const auto removed = conversions_->RemoveCategory(c);
    if (!removed.ok()) {
        ShowMessage(removed.message());
        return;
    }
    // The indices after the removed category have shifted, so none is kept selected.
    FillCategories(-1);
}

}  // namespace numora::ui
