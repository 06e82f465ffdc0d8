/*
 * Lets the user enter an amount and a date, pick a reference, a source and a target currency, and
 * see the conversion, for either the Access or the Firebird storage form. OpenDatabase fills the
 * three grids from the file named in the session settings; Calculate turns the selected rows and
 * the texts into a request to the calculator, and ShowResults displays the view that comes back.
 * In the quick appearance only the left half stays visible and the amount is evaluated as it
 * changes. The file name lives in the session and not in the window, so it must be stored there
 * before OpenDatabase is called. A file of the other form is handed to the twin window.
 */
#include "exchange/ui/exchange_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "exchange/access_database.h"
#include "exchange/exchange_messages.h"
#include "exchange/firebird_database.h"
#include "exchange/ui/exchange_history_window.h"
#include "exchange/ui/firebird_user_dialog.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"
#include "workspace/workspace_session.h"

namespace numora::ui {
namespace {

namespace msg = exchange::messages;
using exchange::StorageForm;

// Both arrays are indexed by grid column, in the order in which FillGrid writes the cells and
// CurrentRow reads them back.
const char* const kColumnNames[3] = {"NumCode", "CharCode", "CurrName"};
const char* const kColumnItems[3] = {"&Num Code", "&Char Code", "C&urr Name"};

// The group becomes the parent of both the box and the layout and so deletes them; callers keep a
// plain pointer.
QPlainTextEdit* MakeBox(QGroupBox* group, const char* name) {
    auto* box = new QPlainTextEdit(group);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(box);
    TabMovesFocus(*box);
    return box;
}

// Puts the line break between lines and not after the last, so an empty list gives an empty text.
QString Lines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << QString::fromStdString(line);
    return out.join('\n');
}

}  // namespace

// Builds the widgets first and opens the database last, because OpenDatabase touches the
// calculator, the grids, the status bar and the menu items made here.
ExchangeWindow::ExchangeWindow(StorageForm form, WorkspaceBridge& workspace, QWidget& main, TextAreaFonts& fonts,
                               QWidget* parent)
    : QMainWindow(parent), form_(form), workspace_(workspace), main_(main) {
    setObjectName(form == StorageForm::Access ? QStringLiteral("TForm7") : QStringLiteral("TFBForm7"));
    setWindowTitle(QStringLiteral("Exchange"));

    // The callbacks read the file name when they are called, so a file chosen later is picked up
    // without a new calculator; the opener makes a new database object on each call.
    calculator_ = std::make_unique<exchange::ExchangeCalculator>(
        form, workspace.Session(), [this] { return OpenCurrent(); }, [this] { return !FileName().trimmed().isEmpty(); },
        [this](std::string_view message) { workspace_.Messages().ShowMessage(this, QString::fromUtf8(message)); });

    // Left half: amount and results; right half: date and reference.
    leftHalf_ = new QWidget;
    amountGroup_ = new QGroupBox(QString::fromLatin1(msg::kCurrencyCaption));
    amountGroup_->setObjectName(QStringLiteral("GroupBox1"));
    amount_ = MakeBox(amountGroup_, "Memo1");
    resultsGroup_ = new QGroupBox(QString::fromLatin1(msg::kResultsCaption));
    resultsGroup_->setObjectName(QStringLiteral("GroupBox2"));
    results_ = MakeBox(resultsGroup_, "Memo2");
    auto* leftLayout = new QVBoxLayout(leftHalf_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(amountGroup_);
    leftLayout->addWidget(resultsGroup_);

    rightHalf_ = new QWidget;
    dateGroup_ = new QGroupBox(QStringLiteral("Exchange date:"));
    dateGroup_->setObjectName(QStringLiteral("GroupBox3"));
    date_ = MakeBox(dateGroup_, "Memo3");
    date_->setPlainText(QStringLiteral("Last"));
    auto* referenceGroup = new QGroupBox(QStringLiteral("Reference:"));
    grids_[0] = MakeGrid(0, referenceGroup);
    auto* rightLayout = new QVBoxLayout(rightHalf_);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(dateGroup_);
    rightLayout->addWidget(referenceGroup);

    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(leftHalf_);
    topLayout->addWidget(rightHalf_);

    currencyPanel_ = new QWidget;
    auto* fromGroup = new QGroupBox(QStringLiteral("From:"));
    auto* toGroup = new QGroupBox(QStringLiteral("To:"));
    grids_[1] = MakeGrid(1, fromGroup);
    grids_[2] = MakeGrid(2, toGroup);
    auto* currencyLayout = new QHBoxLayout(currencyPanel_);
    currencyLayout->setContentsMargins(0, 0, 0, 0);
    currencyLayout->addWidget(fromGroup);
    currencyLayout->addWidget(toGroup);

    // The buttons sit where the resize rule puts them.
    buttonPanel_ = new QWidget;
    // The buttons are placed by hand in resizeEvent and have no layout, so the panel has no size
    // of its own to offer and needs a fixed height.
    buttonPanel_->setFixedHeight(36);
    calculate_ = new QPushButton(QStringLiteral("&Calculate"), buttonPanel_);
    calculate_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("C&ancel"), buttonPanel_);
    cancel_->setObjectName(QStringLiteral("Button2"));
    connect(calculate_, &QPushButton::clicked, this, &ExchangeWindow::Calculate);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(top, 1);
    layout->addWidget(currencyPanel_, 1);
    layout->addWidget(buttonPanel_);
    setCentralWidget(central);
    statusBar();

    for (QPlainTextEdit* box : {amount_, results_, date_}) fonts.Register(box);
    amount_->installEventFilter(this);
    // Mouse presses in a text box arrive at its viewport, while focus and key events arrive at the
    // box itself, so the filter has to watch both.
    amount_->viewport()->installEventFilter(this);
    connect(amount_, &QPlainTextEdit::textChanged, this, [this] {
        if (quickOn_) QuickEvaluate();
    });

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    open1_ = file->addAction(QStringLiteral("&Open..."));
    open1_->setObjectName(QStringLiteral("Open1"));
    connect(open1_, &QAction::triggered, this, &ExchangeWindow::OpenFileClick);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    stayOnTop_ = view->addAction(QStringLiteral("&Stay on top"));
    stayOnTop_->setObjectName(QStringLiteral("Stayontop1"));
    stayOnTop_->setCheckable(true);
    connect(stayOnTop_, &QAction::toggled, this, [this](bool on) {
        // Changing a window flag hides the window in Qt, so one that was visible has to be shown
        // again.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    });
    useFile_ = view->addAction(form == StorageForm::Access ? QStringLiteral("&Use Access file")
                                                           : QStringLiteral("&Use Firebird file"));
    useFile_->setObjectName(QStringLiteral("UseFile1"));
    useFile_->setCheckable(true);
    // Bound to triggered and not toggled: OpenDatabase sets and clears the mark itself, and with
    // toggled each of those changes would run UseFileClick again.
    connect(useFile_, &QAction::triggered, this, &ExchangeWindow::UseFileClick);
    exchangeRate_ = view->addAction(QStringLiteral("&Exchange rate"));
    exchangeRate_->setObjectName(QStringLiteral("Exchangerate1"));
    exchangeRate_->setCheckable(true);
    // The results on display belong to the previous mode, so they are dropped and both captions go
    // back to their bare prefixes.
    connect(exchangeRate_, &QAction::toggled, this, [this] {
        amountGroup_->setTitle(QString::fromLatin1(msg::kCurrencyPrefix));
        dateGroup_->setTitle(QString::fromLatin1(msg::kExchangeDatePrefix));
        results_->clear();
    });
    history1_ = view->addAction(QStringLiteral("&History"));
    history1_->setObjectName(QStringLiteral("History1"));
    connect(history1_, &QAction::triggered, this, [this] {
        // The history window is optional, and without one the menu item does nothing.
        if (history_ == nullptr) return;
        history_->show();
        history_->raise();
        history_->activateWindow();
    });
    refresh_ = view->addAction(QStringLiteral("&Refresh data"));
    refresh_->setObjectName(QStringLiteral("Refreshdata1"));
    connect(refresh_, &QAction::triggered, this, &ExchangeWindow::OpenDatabase);
    errorMessage_ = view->addAction(QStringLiteral("Error &message"));
    errorMessage_->setObjectName(QStringLiteral("Errormessage1"));
    errorMessage_->setCheckable(true);
    errorMessage_->setChecked(true);
    connect(errorMessage_, &QAction::toggled, results_, &QPlainTextEdit::clear);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    QMenu* mainMenu = window->addMenu(QStringLiteral("&Main"));
    // An exclusive group, so checking one of the two items unchecks the other.
    auto* mainGroup = new QActionGroup(this);
    show1_ = mainMenu->addAction(QStringLiteral("&Show"));
    show1_->setObjectName(QStringLiteral("Show1"));
    hide1_ = mainMenu->addAction(QStringLiteral("&Hide"));
    hide1_->setObjectName(QStringLiteral("Hide1"));
    for (QAction* item : {show1_, hide1_}) {
        item->setCheckable(true);
        mainGroup->addAction(item);
    }
    show1_->setChecked(true);
    // Reacts to a click alone; the setChecked calls above and in closeEvent move the mark without
    // running this.
    connect(show1_, &QAction::triggered, this, [this] { main_.show(); });
    connect(hide1_, &QAction::triggered, this, [this] { main_.hide(); });
    QMenu* appearance = window->addMenu(QStringLiteral("&Appearance"));
    auto* appearanceGroup = new QActionGroup(this);
    quick_ = appearance->addAction(QStringLiteral("&Quick"));
    quick_->setObjectName(QStringLiteral("Quick1"));
    full_ = appearance->addAction(QStringLiteral("&Full"));
    full_->setObjectName(QStringLiteral("Full1"));
    for (QAction* item : {quick_, full_}) {
        item->setCheckable(true);
        appearanceGroup->addAction(item);
    }
    full_->setChecked(true);
    connect(quick_, &QAction::triggered, this, [this] { SetQuick(true); });
    connect(full_, &QAction::triggered, this, [this] { SetQuick(false); });

    FitToContent(*this, QSize(640, 520));
    // A file with the other form's extension is left alone here, so starting this window neither
    // reports an error for it nor clears its name from the settings.
    if (OwnsCurrentFile()) OpenDatabase();
}

ExchangeWindow::~ExchangeWindow() = default;

// Fills a group with a read-only name field above a currency table and gives the table a column
// menu. The index ties together names_, grids_ and columnItems_: 0 is the reference, 1 the source
// and 2 the target currency.
QTableWidget* ExchangeWindow::MakeGrid(int index, QGroupBox* group) {
    names_[index] = new QLineEdit(group);
    names_[index]->setReadOnly(true);
    names_[index]->setObjectName(QStringLiteral("Edit%1").arg(index + 1));
    auto* grid = new QTableWidget(0, 3, group);
    grid->setObjectName(QStringLiteral("DBGrid%1").arg(index + 1));
    QStringList headers;
    for (const char* name : kColumnNames) headers << QString::fromLatin1(name);
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(names_[index]);
    layout->addWidget(grid);
    connect(grid, &QTableWidget::currentCellChanged, this, [this, index] { ShowCurrentName(index); });

    // The pop-up column menu: only the name is shown at first.
    auto* menu = new QMenu(grid);
    for (int column = 0; column < 3; ++column) {
        QAction* item = menu->addAction(QString::fromLatin1(kColumnItems[column]));
        item->setCheckable(true);
        // Checked before the signal is connected; otherwise ApplyColumnMenu would run while
        // grids_[index] is not yet set.
        item->setChecked(column == 2);
        connect(item, &QAction::toggled, this, [this, index] { ApplyColumnMenu(index); });
        columnItems_[index] << item;
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget Qt reports this position relative to the viewport, so it is mapped
    // from the viewport and not from the grid.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    // Has to be stored before the next call, which finds the grid through this array.
    grids_[index] = grid;
    ApplyColumnMenu(index);
    return grid;
}

QList<QAction*> ExchangeWindow::ColumnItems(int grid) const { return columnItems_[grid]; }

// Derives the hidden state of the columns from the check marks, so it can be called again at any
// time, as OpenDatabase does after filling.
void ExchangeWindow::ApplyColumnMenu(int grid) {
    for (int column = 0; column < columnItems_[grid].size(); ++column) {
        grids_[grid]->setColumnHidden(column, !columnItems_[grid][column]->isChecked());
    }
}

// Writes the rows in column order and makes the first one current, so that a filled grid always
// offers a choice to Calculate. With no rows nothing becomes current and CurrentRow returns a
// default row.
void ExchangeWindow::FillGrid(QTableWidget* grid, const std::vector<exchange::CurrencyRow>& rows) {
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < grid->rowCount(); ++row) {
        const auto& currency = rows[static_cast<std::size_t>(row)];
        grid->setItem(row, 0, new QTableWidgetItem(QString::number(currency.numCode)));
        grid->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(currency.charCode)));
        grid->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(currency.currName)));
    }
    if (grid->rowCount() > 0) grid->setCurrentCell(0, 2);
}

// Mirrors the name of the current row in the field above the grid, which keeps it readable when
// the name column is hidden. Without a current row the field is emptied.
void ExchangeWindow::ShowCurrentName(int grid) {
    const int row = grids_[grid]->currentRow();
    const QTableWidgetItem* name = row >= 0 ? grids_[grid]->item(row, 2) : nullptr;
    names_[grid]->setText(name != nullptr ? name->text() : QString());
}

// Rebuilds the row from the cell texts, since the window keeps no list of its own. Hidden columns
// still hold their items, so the column menu does not affect the result.
exchange::CurrencyRow ExchangeWindow::CurrentRow(int grid) const {
    const int row = grids_[grid]->currentRow();
    if (row < 0) return {};
    auto text = [&](int column) {
        const QTableWidgetItem* item = grids_[grid]->item(row, column);
        return item != nullptr ? item->text() : QString();
    };
    // The code is trimmed of surrounding blanks and the name is taken as it stands; a number that
    // does not parse becomes 0.
    return {text(0).toInt(), text(1).trimmed().toStdString(), text(2).toStdString()};
}

// Makes a new database object for the file now in the settings and leaves ownership to the caller.
// The class follows the window's form, not the file's extension.
std::unique_ptr<exchange::ExchangeDatabase> ExchangeWindow::OpenCurrent() const {
    const std::string file = FileName().trimmed().toStdString();
    if (form_ == StorageForm::Access) return std::make_unique<exchange::AccessDatabase>(file);
    // A bare path is opened embedded; the credentials serve a server path.
    const auto& login = workspace_.Session().WindowSettings().firebird;
    return std::make_unique<exchange::FirebirdDatabase>(file, exchange::FirebirdLogin{login.userName, login.password});
}

QString ExchangeWindow::FileName() const {
    return QString::fromStdString(workspace_.Session().WindowSettings().paths.exchangeFileName);
}

// Writes to the session settings, so another window working on the same session sees the new name
// as well.
void ExchangeWindow::SetFileName(const QString& file) {
    workspace_.Session().WindowSettings().paths.exchangeFileName = file.toStdString();
}

// Compares the extension without regard to case: "RATES.FDB" belongs to the Firebird form. An
// empty name belongs to neither.
bool ExchangeWindow::OwnsCurrentFile() const {
    const QString file = FileName().trimmed();
    const QString extension = form_ == StorageForm::Access ? QStringLiteral(".mdb") : QStringLiteral(".fdb");
    return file.endsWith(extension, Qt::CaseInsensitive);
}

// Starts by dropping the old calculation, results and rows, so that an empty name or a failed
// opening leaves a blank window and not data from the previous file. Also serves as the refresh
// command and as the way to leave a database.
void ExchangeWindow::OpenDatabase() {
    calculator_->ForgetCalculation();
    results_->clear();
    for (int grid = 0; grid < 3; ++grid) {
        names_[grid]->clear();
        grids_[grid]->setRowCount(0);
    }
    statusBar()->clearMessage();
    useFile_->setChecked(false);
    const QString file = FileName().trimmed();
    if (file.isEmpty()) return;
    // Both lists are read completely before a grid is filled, so a failure in the second one does
    // not leave the window half filled.
    std::vector<exchange::CurrencyRow> currencies, references;
    try {
        const auto db = OpenCurrent();
        currencies = db->CurrencyList();
        references = db->ReferenceList();
    } catch (const exchange::DatabaseError& error) {
        const char* prefix = form_ == StorageForm::Access ? msg::kOpenAccessFile : msg::kOpenFirebirdFile;
        workspace_.Messages().ShowMessage(this, QString::fromLatin1(prefix) + QString::fromUtf8(error.what()));
        // Forgets the name that failed, so a later refresh returns quietly instead of repeating
        // the message.
        SetFileName(QString());
        return;
    }
    FillGrid(grids_[0], references);
    FillGrid(grids_[1], currencies);
    FillGrid(grids_[2], currencies);
    for (int grid = 0; grid < 3; ++grid) {
        ShowCurrentName(grid);
        ApplyColumnMenu(grid);
    }
    statusBar()->showMessage(file);
    useFile_->setChecked(true);
    // The calculator was reset above, so the window goes back to the full appearance, where a new
    // calculation can be made. Setting the mark does not emit triggered, hence the separate
    // SetQuick call.
    if (quickOn_) {
        full_->setChecked(true);
        SetQuick(false);
    }
}

// Takes the inputs from the widgets, runs the calculator through the workspace and shows the
// outcome. Captions and results are reset beforehand, so after an exception the user sees the
// message and no figures from an earlier run.
void ExchangeWindow::Calculate() {
    // The order is reference, source, target, matching grids 0, 1 and 2.
    const exchange::CurrencyChoice choice{CurrentRow(0), CurrentRow(1), CurrentRow(2)};
    const QString amount = amount_->toPlainText();
    const QString date = date_->toPlainText();
    const bool rates = exchangeRate_->isChecked();
    amountGroup_->setTitle(QString::fromLatin1(msg::kCurrencyPrefix));
    dateGroup_->setTitle(QString::fromLatin1(msg::kExchangeDatePrefix));
    results_->clear();
    exchange::CalculationView view;
    try {
        view = workspace_.Run([&](workspace::WorkspaceSession&) {
            return calculator_->Calculate(ToSessionText(amount), ToSessionText(date), choice, rates);
        });
    } catch (const std::exception& error) {
        workspace_.Messages().ShowMessage(
            this, QString::fromLatin1(msg::kCalculateFailed) + QString::fromUtf8(error.what()));
        return;
    }
    ShowResults(view);
    // Set here and not in ShowResults, which quick evaluation shares while the date group is
    // hidden.
    dateGroup_->setTitle(QString::fromStdString(view.dateCaption));
}

void ExchangeWindow::ShowResults(const exchange::CalculationView& view) {
    amountGroup_->setTitle(QString::fromStdString(view.amountCaption));
    results_->setPlainText(Lines(view.resultLines));
}

// Evaluates the amount alone, without reading the grids or the date box. It runs on each text
// change in the quick appearance, and again when the amount gets the focus or is clicked.
void ExchangeWindow::QuickEvaluate() {
    const QString amount = amount_->toPlainText();
    const bool errors = errorMessage_->isChecked();
    const exchange::CalculationView view = workspace_.Run(
        [&](workspace::WorkspaceSession&) { return calculator_->Quick(ToSessionText(amount), errors); });
    ShowResults(view);
}

// Replacing the text emits textChanged, so in the quick appearance a recalled expression is
// evaluated at once.
void ExchangeWindow::SetAmount(const QString& text) { amount_->setPlainText(text); }

void ExchangeWindow::ClearAmount() {
    const QString text = amount_->toPlainText();
    // An amount of blanks alone is not remembered; otherwise the text is passed on untrimmed.
    if (!text.trimmed().isEmpty() && history_ != nullptr) history_->AddEntry(text);
    // clear() emits textChanged, whose handler looks at quickOn_; the old value is put back right
    // after it.
    const bool quick = quickOn_;
    quickOn_ = false;  // clearing is no amount to evaluate
    amount_->clear();
    quickOn_ = quick;
    results_->clear();
    amountGroup_->setTitle(QString::fromLatin1(msg::kCurrencyCaption));
}

void ExchangeWindow::SetQuick(bool on) {
    // A repeated switch to quick would otherwise overwrite fullSize_ with the reduced size, and
    // the full window could not be restored.
    if (on == quickOn_) return;
    if (on) {
        fullSize_ = size();
        // Measured before the other parts are hidden, since the layout may then stretch the left
        // half.
        const QSize left = leftHalf_->size();
        rightHalf_->hide();
        currencyPanel_->hide();
        buttonPanel_->hide();
        statusBar()->hide();
        // A left half of 310 by 250 gives a window of 325 by 325; the extra leaves room for the
        // margins and the menu bar.
        resize(left.width() + 15, left.height() + 75);
        const auto& stored = calculator_->Stored();
        resultsGroup_->setTitle(QStringLiteral("Date: ") + QString::fromStdString(stored.dateText) +
                                QStringLiteral("   Ref: ") + QString::fromStdString(stored.referenceCode));
    } else {
        rightHalf_->show();
        currencyPanel_->show();
        buttonPanel_->show();
        statusBar()->show();
        resize(fullSize_);
        resultsGroup_->setTitle(QString::fromLatin1(msg::kResultsCaption));
    }
    // Changed last, so focus changes caused by hiding widgets above do not start an evaluation
    // halfway through the switch.
    quickOn_ = on;
}

// Opens the chosen file in whichever window handles its form. An empty name, as from a cancelled
// dialog, a missing file or a refused confirmation changes nothing.
void ExchangeWindow::OpenChosen(const QString& file) {
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    if (!workspace_.Messages().Confirm(this, QString::fromLatin1(msg::kAreYouSure))) return;
    // Stored before the target opens, because OpenDatabase takes the name from the settings.
    SetFileName(file);
    const bool access = exchange::IsAccessFileName(file.toStdString());
    // True when file and window are of the same form. In the Access window an .fdb file gives
    // false == true, so the twin is chosen; in the Firebird window it gives false == false, so
    // this window keeps it.
    ExchangeWindow* target = access == (form_ == StorageForm::Access) ? this : twin_;
    ExchangeWindow* other = target == this ? twin_ : this;
    if (target == nullptr) return;
    target->OpenDatabase();
    target->show();
    if (other != nullptr) other->hide();
}

void ExchangeWindow::OpenFileClick() {
    FileDialogRequest request;
    request.filter = QString::fromLatin1(form_ == StorageForm::Access ? msg::kAccessFilter : msg::kFirebirdFilter);
    request.initialPath = QString::fromStdString(workspace_.Session().Files().folder.string());
    OpenChosen(workspace_.Messages().OpenFileName(this, request));
}

// The argument is the state after the click, which Qt has already applied to the menu item.
void ExchangeWindow::UseFileClick(bool nowChecked) {
    if (!nowChecked) {  // it was checked: leave the database
        // With an empty name OpenDatabase just clears the window and returns.
        SetFileName(QString());
        OpenDatabase();
        return;
    }
    useFile_->setChecked(false);  // checked again only by a successful opening
    if (form_ == StorageForm::Access) {
        OpenFileClick();
        return;
    }
    if (userDialog_ == nullptr) return;
    // A reference into the session settings: the assignments below store the credentials, and
    // OpenCurrent reads them from there when the file is opened.
    auto& login = workspace_.Session().WindowSettings().firebird;
    QString user = QString::fromStdString(login.userName);
    QString password = QString::fromStdString(login.password);
    // The dialog works on copies, so cancelling it leaves the stored user name and password as
    // they were.
    if (!userDialog_->Ask(user, password)) return;
    login.userName = user.toStdString();
    login.password = password.toStdString();
    FileDialogRequest request;
    request.filter = QString::fromLatin1(msg::kFirebirdOnlyFilter);
    request.initialPath = QString::fromStdString(workspace_.Session().Files().folder.string());
    const QString file = workspace_.Messages().OpenFileName(this, request);
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    if (!workspace_.Messages().Confirm(this, QString::fromLatin1(msg::kAreYouSure))) return;
    // Unlike OpenChosen, this path does not look at the file's form and opens it in this window.
    SetFileName(file);
    OpenDatabase();
}

// Handles Escape when another widget in the window has the focus and lets the key through; the
// amount box is served by eventFilter.
void ExchangeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        ClearAmount();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool ExchangeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (quickOn_ && ((watched == amount_ && event->type() == QEvent::FocusIn) ||
                     (watched == amount_->viewport() && event->type() == QEvent::MouseButtonPress))) {
        // The event is not consumed here, so the box still gets its focus or places the cursor.
        QuickEvaluate();
    }
    if (watched == amount_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        ClearAmount();
        // Stops the key at this point, so the text box does not see it and it does not travel on
        // to keyPressEvent for a second clearing.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Places the buttons symmetrically at a fifth of the width. At 640 the left one starts at 128, and
// the right one, if 80 wide, starts at 427 and ends at 507.
void ExchangeWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const int w = width();
    calculate_->move(w / 5, 4);
    cancel_->move(w - w / 5 - cancel_->width() - 5, 4);
}

void ExchangeWindow::closeEvent(QCloseEvent* event) {
    // The main window may have been hidden through the Window menu; showing it here keeps it
    // reachable after this window is gone. The mark is then set to agree.
    main_.show();
    show1_->setChecked(true);
    QMainWindow::closeEvent(event);
}

}  // namespace numora::ui
