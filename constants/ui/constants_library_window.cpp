/*
 * Shows the constants library one category at a time and carries out the menu commands on it. The
 * document object holds the library and its file state, while the combo boxes and the grid are
 * only views that are refilled from it. Reads from a file end in AfterRead, which reports an
 * error, refills the categories and updates the status line; a refill in turn runs ShowCategory
 * for the grid and the search box. Edits to constants and category names go through separate
 * dialogs handed in after construction. The entry for unsaved changes ties the document to the
 * question asked on closing.
 */
#include "constants/ui/constants_library_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "constants/constants_list.h"
#include "constants/library_constants.h"
#include "constants/library_messages.h"
#include "constants/ui/category_name_dialog.h"
#include "constants/ui/delete_library_constant_dialog.h"
#include "constants/ui/library_constant_dialog.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

constexpr int kNumberColumnWidth = 40;

QString Text(std::string_view text) { return ToWidgetText(text); }

}  // namespace

ConstantsLibraryWindow::ConstantsLibraryWindow(WorkspaceBridge& workspace, constants::ConstantsList& list,
                                               std::function<void()> showMain, std::function<void()> showConstants,
                                               QWidget* parent)
    : QMainWindow(parent),
      workspace_(workspace),
      list_(list),
      showMain_(std::move(showMain)),
      showConstants_(std::move(showConstants)) {
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(QStringLiteral("Constants definition table"));
    FitToContent(*this, QSize(620, 360));

    // The document keeps a reference to the session's own path string, so a path it changes is
    // changed in the settings too, and the session's settings must outlive this window's document.
    workspace::WorkspaceSession& session = workspace_.Session();
    document_ = std::make_unique<constants::LibraryDocument>(session.WindowSettings().paths.constFilePath,
                                                             constants::DefaultLibraryFile(session.Files()));

    auto* central = new QWidget(this);
    categories_ = new QComboBox(central);
    categories_->setObjectName(QStringLiteral("ComboBox1"));
    search_ = new QComboBox(central);
    search_->setObjectName(QStringLiteral("ComboBox2"));
    search_->setEditable(true);
    // Without this, Enter on a typed text would add it as a new entry, and the entries would no
    // longer match the grid rows one to one.
    search_->setInsertPolicy(QComboBox::NoInsert);
    grid_ = new QTableWidget(central);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Two filters are needed because key presses reach the grid itself, while the width available
    // to the columns is that of its viewport.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    addToConstants_ = new QPushButton(QStringLiteral("&Add to Constants"), central);
    addToConstants_->setObjectName(QStringLiteral("Button1"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(status_, 1);

    auto* selectors = new QHBoxLayout;
    selectors->addWidget(categories_, 1);
    selectors->addWidget(search_, 1);
    selectors->addWidget(addToConstants_);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(selectors);
    layout->addWidget(grid_, 1);
    setCentralWidget(central);

    connect(categories_, &QComboBox::currentIndexChanged, this, [this] { ShowCategory(); });
    // An entry's index is also its grid row, because ShowCategory adds both in the same pass. The
    // item check covers a cell that was never filled.
    connect(search_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= grid_->rowCount()) return;
        grid_->selectRow(index);
        if (QTableWidgetItem* cell = grid_->item(index, 0)) grid_->scrollToItem(cell, QAbstractItemView::PositionAtTop);
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditRow(row + 1); });
    connect(addToConstants_, &QPushButton::clicked, this, &ConstantsLibraryWindow::AddToConstantsClick);
    BuildMenus();

    // At creation the library is read; with no file at all the default one
    // is written first.
    AfterRead(document_->LoadAtStart());

    // These callbacks read the document when they are called, so the name follows a later change
    // of path. With a path the text reads "Constants library (path)", without one just "Constants
    // library".
    unsaved_.name = [this] {
        const QString name = Text(constants::kUnsavedLibrary);
        const std::string& file = document_->ConstFilePath();
        return file.empty() ? name : name + QStringLiteral(" (") + Text(file) + u')';
    };
    unsaved_.modified = [this] { return document_->Modified(); };
    unsaved_.save = [this] { return SaveChanges(); };
    unsaved_.discard = [this] {
        document_->RevertToSaved();
        // The revert replaces the library's content, so the views must be filled again from it.
        FillCategories(true);
    };
}

ConstantsLibraryWindow::~ConstantsLibraryWindow() = default;

void ConstantsLibraryWindow::BuildMenus() {
    // Creates one menu entry with its object name. A null slot leaves the action unconnected, for
    // entries whose handler is a lambda or takes the checked state.
    auto item = [this](QMenu* menu, const char* caption, const char* name, void (ConstantsLibraryWindow::*slot)()) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        if (slot != nullptr) connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    newConst_ = item(file, "&New const", "Newconst1", &ConstantsLibraryWindow::NewClick);
    openConst_ = item(file, "&Open const", "Openconst1", &ConstantsLibraryWindow::OpenClick);
    saveConst_ = item(file, "&Save const", "Saveconst1", &ConstantsLibraryWindow::SaveClick);
    saveAsConst_ = item(file, "Save &As const...", "SaveAsconst1", &ConstantsLibraryWindow::SaveAsClick);
    defaultConst_ = item(file, "&Default const", "Defaultconst1", &ConstantsLibraryWindow::DefaultClick);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    addConst_ = item(edit, "&Add const", "Addconst1", &ConstantsLibraryWindow::AddConstClick);
    deleteConst_ = item(edit, "&Delete const", "Deleteconst1", &ConstantsLibraryWindow::DeleteConstClick);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    stayOnTop_ = item(view, "&Stay on top", "Stayontop1", nullptr);
    stayOnTop_->setCheckable(true);
    connect(stayOnTop_, &QAction::toggled, this, [this](bool on) {
        // Changing a window flag hides a visible window in Qt, so visibility is noted first and
        // the window shown again. A hidden window stays hidden.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    });

    QMenu* category = menuBar()->addMenu(QStringLiteral("&Category"));
    addCategory_ = item(category, "&Add category", "Addcategory1", &ConstantsLibraryWindow::AddCategoryClick);
    editCategory_ = item(category, "&Edit category", "Editcategory1", &ConstantsLibraryWindow::EditCategoryClick);
    deleteCategory_ =
        item(category, "&Delete category", "Deletecategory1", &ConstantsLibraryWindow::DeleteCategoryClick);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    main1_ = item(window, "&Main", "Main1", nullptr);
    connect(main1_, &QAction::triggered, this, [this] {
        if (showMain_) showMain_();
    });
    constants1_ = item(window, "&Constants", "Constants1", nullptr);
    connect(constants1_, &QAction::triggered, this, [this] {
        if (showConstants_) showConstants_();
    });
}

// The commands that open a dialog check its pointer first, so a null one makes them do nothing.
void ConstantsLibraryWindow::SetDialogs(LibraryConstantDialog* constant, DeleteLibraryConstantDialog* remover,
                                        CategoryNameDialog* category) {
    constantDialog_ = constant;
    deleteDialog_ = remover;
    categoryDialog_ = category;
}

// Gives -1 when nothing is selected or when the combo box index lies beyond the library's
// categories, as it can when the library has shrunk and the box is not yet refilled. Callers
// therefore need to test only for a negative value before indexing.
int ConstantsLibraryWindow::SelectedCategory() const {
    const int index = categories_->currentIndex();
    return index < static_cast<int>(document_->Library().Categories().size()) ? index : -1;
}

void ConstantsLibraryWindow::FillCategories(bool selectFirst) {
    // Clearing and adding would each change the current index and run ShowCategory on a
    // half-filled box. Signals are blocked for the whole refill, which is why ShowCategory is
    // called explicitly at the end.
    const QSignalBlocker quiet(categories_);
    categories_->clear();
    for (const auto& category : document_->Library().Categories()) categories_->addItem(Text(category.name));
    // The index must be set even for no selection, since Qt selects the first entry added to an
    // empty combo box.
    categories_->setCurrentIndex(selectFirst && categories_->count() > 0 ? 0 : -1);
    ShowCategory();
}

// Rebuilds the grid and the search list from the selected category. Everything is cleared first,
// so the early return for a missing or empty category leaves no texts of the previous one behind.
void ConstantsLibraryWindow::ShowCategory() {
    search_->clear();
    grid_->clearContents();
    const int index = SelectedCategory();
    const auto* category = index >= 0 ? &document_->Library().Categories()[static_cast<std::size_t>(index)] : nullptr;
    if (category == nullptr || category->constants.empty()) {
        // Nothing to show: two empty columns under an empty header, one empty row.
        grid_->setColumnCount(2);
        grid_->setHorizontalHeaderLabels({QString(), QString()});
        grid_->setRowCount(1);
        return;
    }
    grid_->setColumnCount(4);
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Description")});
    grid_->setRowCount(static_cast<int>(category->constants.size()));
    int row = 0;
    for (const auto& constant : category->constants) {
        const QString cells[] = {QString::number(row + 1), Text(constant.name), Text(constant.rec.Value),
                                 Text(constant.rec.Description)};
        // The grid takes ownership of each item. The texts are copies, so a change to the library
        // shows only after another call of this method.
        for (int c = 0; c < 4; ++c) grid_->setItem(row, c, new QTableWidgetItem(cells[c]));
        search_->addItem(cells[1]);
        ++row;
    }
    // Filling the box selects its first entry and puts that name in the edit field; both are
    // undone so that no constant appears chosen.
    search_->setCurrentIndex(-1);
    search_->clearEditText();
    SetColumnWidths();
}

// Selects a constant by its whole name, letter case ignored, as if the user had picked it. An
// unknown name changes nothing.
void ConstantsLibraryWindow::ChooseConstant(const QString& name) {
    const int index = search_->findText(name, Qt::MatchFixedString);
    if (index < 0) return;
    search_->setCurrentIndex(index);
    // Setting the index from code does not emit activated, so it is emitted here to run the
    // handler that selects and scrolls to the grid row.
    emit search_->activated(index);
}

void ConstantsLibraryWindow::ClearSearch() {
    search_->setCurrentIndex(-1);
    search_->clearEditText();
}

void ConstantsLibraryWindow::SetColumnWidths() {
    // The empty form has two columns, and the widths below apply only to the four of a filled
    // category.
    if (grid_->columnCount() != 4) return;
    // The space beside the number column is split into eighths, 5 pixels less each, shared 4, 2
    // and 2. A viewport of 620 gives (620 - 40) / 8 - 5 = 67, so the columns become 40, 268, 134
    // and 134 and leave 44 pixels spare.
    const int c = (grid_->viewport()->width() - kNumberColumnWidth) / 8 - 5;
    grid_->setColumnWidth(0, kNumberColumnWidth);
    grid_->setColumnWidth(1, 4 * c);
    grid_->setColumnWidth(2, 2 * c);
    grid_->setColumnWidth(3, 2 * c);
    // Never narrower than the texts they hold.
    FitColumnsToContents(*grid_);
}

void ConstantsLibraryWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SetColumnWidths();
}

void ConstantsLibraryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool ConstantsLibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The widths follow the grid's own size, which its layout sets after the window's.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) SetColumnWidths();
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true consumes the key, so the grid does not handle Enter as well. Without a
        // current row the key goes on as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && grid_->currentRow() >= 0) {
            EditRow(grid_->currentRow() + 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Opens the editor for a row counted from 1, while the dialog receives it counted from 0. The
// range check also covers the blank row shown for an empty category: a double-click there asks for
// row 1 of 0 constants and is ignored.
void ConstantsLibraryWindow::EditRow(int row) {
    const int index = SelectedCategory();
    if (constantDialog_ == nullptr || index < 0) return;
    const auto& constants = document_->Library().Categories()[static_cast<std::size_t>(index)].constants;
    if (row < 1 || row > static_cast<int>(constants.size())) return;
    const auto& constant = constants[static_cast<std::size_t>(row - 1)];
    grid_->selectRow(row - 1);
    constantDialog_->Edit(row - 1, Text(constant.name), Text(constant.rec.Value), Text(constant.rec.Description));
}

// The views are refilled after a failed read too, from whatever the document then holds, and the
// status text is taken last so that it reflects the outcome of the read.
void ConstantsLibraryWindow::AfterRead(const common::Status& read) {
    Show(read);
    FillCategories(true);
    status_->setText(Text(document_->StatusText()));
}

bool ConstantsLibraryWindow::Confirm() {
    return workspace_.Messages().Confirm(this, Text(constants::kAreYouSure));
}

void ConstantsLibraryWindow::Show(const common::Status& status) {
    if (!status.ok()) workspace_.Messages().ShowMessage(this, Text(status.message()));
}

void ConstantsLibraryWindow::NewClick() {
    if (!Confirm()) return;
    // Only the library is emptied. The document keeps its path and loaded flag, so a later Save
    // const still writes to the same file.
    document_->New();
    FillCategories(true);
}

void ConstantsLibraryWindow::OpenClick() {
    setWindowTitle(QStringLiteral("Constant definition table"));
    const QString file = workspace_.Messages().OpenFileName(
        this, {Text(constants::kLibraryFileFilter), QString(), Text(document_->OpenFileName())});
    if (file.isEmpty()) return;
    const common::Status read = document_->Open(ToSessionText(file));
    // An error goes to AfterRead to be shown. A read that reports success without loading a
    // library leaves the views and the status line untouched.
    if (!read.ok() || document_->Loaded()) AfterRead(read);
}

void ConstantsLibraryWindow::SaveClick() {
    // The loaded test comes first, so the user is not asked about a save that cannot take place.
    if (!document_->Loaded() || !Confirm()) return;
    auto written = document_->WriteToConstFile();
    if (!written.ok()) Show(common::Status::Error(written.error()));
}

// Returns true only when a file was written without error. A cancelled chooser counts as not
// saved, which SaveChanges passes on to its caller.
bool ConstantsLibraryWindow::SaveAs() {
    const QString file = workspace_.Messages().SaveFileName(
        this, {Text(constants::kLibraryFileFilter), Text(constants::kLibraryDefaultExtension),
               Text(document_->ConstFilePath())});
    if (file.isEmpty()) return false;
    const common::Status saved = document_->SaveAs(ToSessionText(file));
    Show(saved);
    return saved.ok();
}

// Save const without its question (the user has just chosen Save), or Save
// As when no library file is loaded.
bool ConstantsLibraryWindow::SaveChanges() {
    if (!document_->Loaded()) return SaveAs();
    auto written = document_->WriteToConstFile();
    if (!written.ok()) Show(common::Status::Error(written.error()));
    // The document can succeed without writing anything, so both the absence of an error and a
    // true value are needed to call the changes saved.
    return written.ok() && written.value();
}

// Escape comes this way too, because keyPressEvent calls close. Ignoring the event keeps the
// window open.
void ConstantsLibraryWindow::closeEvent(QCloseEvent* event) {
    // A close event arrives accepted.
    if (!AskBeforeClosing(workspace_.Messages(), this, {&unsaved_}, true)) event->ignore();
}

void ConstantsLibraryWindow::DefaultClick() {
    if (!Confirm()) return;
    AfterRead(document_->Default());
}

// A constant is always added to a category, so without a selected one the command does nothing.
void ConstantsLibraryWindow::AddConstClick() {
    if (constantDialog_ != nullptr && SelectedCategory() >= 0) constantDialog_->Add();
}

void ConstantsLibraryWindow::DeleteConstClick() {
    if (deleteDialog_ != nullptr && SelectedCategory() >= 0) deleteDialog_->ShowModal();
}

void ConstantsLibraryWindow::AddCategoryClick() {
    if (categoryDialog_ != nullptr) categoryDialog_->Add();
}

void ConstantsLibraryWindow::EditCategoryClick() {
    const int index = SelectedCategory();
    if (categoryDialog_ == nullptr || index < 0) return;
    // The name passed here only prefills the field. On OK the dialog asks the window for the
    // selected category again and renames that one.
    categoryDialog_->Edit(Text(document_->Library().Categories()[static_cast<std::size_t>(index)].name));
}

void ConstantsLibraryWindow::DeleteCategoryClick() {
    const int index = SelectedCategory();
    if (index < 0 || !Confirm()) return;
    // A refusal is shown and leaves the selection as it was; a removal shifts the later indexes,
    // so the list is rebuilt and its first category selected.
    const common::Status removed = document_->Library().DeleteCategory(index);
    Show(removed);
    if (removed.ok()) FillCategories(true);
}

// Takes the constant's name from the search box's text, not from the selected grid row, so
// selecting a row alone does not choose what is added. Picking a search entry selects its row, but
// not the reverse.
void ConstantsLibraryWindow::AddToConstantsClick() {
    const int index = SelectedCategory();
    const std::string category =
        index >= 0 ? document_->Library().Categories()[static_cast<std::size_t>(index)].name : std::string();
    const std::string name = ToSessionText(search_->currentText());
    // The change to the constants list runs inside the workspace, and its messages are shown once
    // that run has returned.
    const constants::ConstantChange change = workspace_.Run([&](workspace::WorkspaceSession&) {
        return constants::AddToConstants(list_, document_->Library(), category, name);
    });
    for (const std::string& message : change.messages) workspace_.ShowMessage(Text(message));
}

}  // namespace numora::ui
