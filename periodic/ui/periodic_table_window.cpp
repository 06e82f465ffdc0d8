/*
 * Runs the periodic table window, from the file on disk to the cell the user picks. ReadFile is
 * the one place that loads table_, and the constructor, OpenPTE1Click and DefPTE1Click all go
 * through it. The file path lives in the workspace settings and is changed there directly through
 * FilePath(). SelectCell passes the chosen cell to the element window, which keeps its address, so
 * both menu commands close that window before they touch the table. ScaleGrid derives every cell
 * size from the central widget and runs again whenever that widget or the window is resized.
 */
#include "periodic/ui/periodic_table_window.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <algorithm>

#include "periodic/periodic_messages.h"
#include "periodic/pte_file.h"
#include "periodic/ui/element_cell_delegate.h"
#include "periodic/ui/element_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr int kMargin = 40;        // the window is this much wider than the grid
// 18 columns of 40 pixels plus the margin of 40 make the 760.
constexpr int kPlannedCell = 40;   // the cells at the planned width of 760 pixels

}  // namespace

PeriodicTableWindow::PeriodicTableWindow(WorkspaceBridge& workspace, QWidget* main, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), main_(main) {
    setObjectName(QStringLiteral("TpteForm1"));
    setWindowTitle(Text(periodic::kTableCaption));

    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    // The central widget can change size without the window doing so, for instance when a bar
    // changes height, so its own resize events are watched too.
    centre->installEventFilter(this);
    grid_ = new QTableWidget(periodic::kGridRows, periodic::kGridColumns, centre);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setShowGrid(false);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The headers' least section size follows the font; the cells follow the window alone.
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without selection the grid still has a current cell, and that is the one Enter opens.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setItemDelegate(new ElementCellDelegate(table_, grid_));
    grid_->installEventFilter(this);
    // Half the margin goes to the left; ScaleGrid makes the grid at most the full margin narrower
    // than the window's centre, which leaves the other half on the right.
    grid_->move(kMargin / 2, 0);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &PeriodicTableWindow::SelectCell);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(status_, 1);

    QMenu* file = menuBar()->addMenu(Text(periodic::kFileMenu));
    openPte_ = file->addAction(Text(periodic::kOpenPte));
    openPte_->setObjectName(QStringLiteral("OpenPTE1"));
    defPte_ = file->addAction(Text(periodic::kDefPte));
    defPte_->setObjectName(QStringLiteral("DefPTE1"));
    connect(openPte_, &QAction::triggered, this, &PeriodicTableWindow::OpenPTE1Click);
    connect(defPte_, &QAction::triggered, this, &PeriodicTableWindow::DefPTE1Click);

    QMenu* window = menuBar()->addMenu(Text(periodic::kWindowMenu));
    main1_ = window->addAction(Text(periodic::kMainItem));
    main1_->setObjectName(QStringLiteral("Main1"));
    connect(main1_, &QAction::triggered, this, [this] {
        main_->show();
        main_->raise();
        main_->activateWindow();
    });
    element1_ = window->addAction(Text(periodic::kElementItem));
    element1_->setObjectName(QStringLiteral("Element1"));
    connect(element1_, &QAction::triggered, this, [this] {
        if (element_ == nullptr) return;
        element_->show();
        element_->raise();
        element_->activateWindow();
    });

    // Comes after the grid and the status label exist, because ReadFile uses both.
    ReadFile();
    // The path is tested after the first read. If it is empty, the default file is written and
    // read; this second read runs even if writing failed, after the message has been shown.
    if (FilePath().empty()) {
        const common::Status written = periodic::WriteToDefPTEFile(FilePath(), DefaultFile());
        if (!written.ok()) workspace_.Messages().ShowMessage(this, QString::fromStdString(written.message()));
        ReadFile();
    }
    FitToContent(*this, QSize(760, 480));
    ScaleGrid();
}

PeriodicTableWindow::~PeriodicTableWindow() = default;

QString PeriodicTableWindow::StatusText() const { return status_->text(); }

// Returns a reference into the settings, so an assignment through it changes the stored path at
// once.
std::string& PeriodicTableWindow::FilePath() { return workspace_.Session().WindowSettings().paths.pteFilePath; }

std::filesystem::path PeriodicTableWindow::DefaultFile() const {
    return periodic::DefaultPteFile(workspace_.Session().Files().folder);
}

void PeriodicTableWindow::ReadFile() {
    // Cleared first, so that a failed read does not leave the name of the earlier file standing.
    status_->clear();
    const periodic::PteReading reading = periodic::ReadFromPTEFile(table_, FilePath(), DefaultFile());
    loaded_ = reading.loaded;
    // The name is taken over even when the read reports an error, so the open dialog starts from
    // the file last tried.
    if (!reading.fileName.empty()) dialogFile_ = QString::fromStdString(reading.fileName);
    if (!reading.error.empty()) {
        workspace_.Messages().ShowMessage(this, QString::fromStdString(reading.error));
        return;
    }
    if (loaded_) status_->setText(QString::fromStdString(reading.fileName));
    grid_->viewport()->update();
}

void PeriodicTableWindow::CloseElementWindow() {
    if (element_ != nullptr && element_->isVisible()) element_->close();
}

// Cancelling the dialog changes nothing, since the empty name returns before the element window is
// closed or the path replaced.
void PeriodicTableWindow::OpenPTE1Click() {
    const QString chosen = workspace_.Messages().OpenFileName(
        this, FileDialogRequest{Text(periodic::kPteFilter), QString(), dialogFile_});
    if (chosen.isEmpty()) return;
    CloseElementWindow();
    // This must be a copy: a reference would follow the assignment below and there would be no old
    // path to go back to.
    const std::string remembered = FilePath();
    loaded_ = true;
    FilePath() = chosen.toStdString();
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as missing.
    if (std::filesystem::exists(FilePath(), ec)) {
        ReadFile();
        // The next start goes back to the last table that did read.
        if (!loaded_) FilePath() = remembered;
    } else {
        loaded_ = false;
        status_->clear();  // no file of that name is loaded
    }
}

void PeriodicTableWindow::DefPTE1Click() {
    if (!workspace_.Messages().Confirm(this, Text(periodic::kAreYouSure))) return;
    CloseElementWindow();
    // If writing fails, the message is shown and nothing is read, so the table in memory stays as
    // it was.
    const common::Status written = periodic::WriteToDefPTEFile(FilePath(), DefaultFile());
    if (!written.ok()) {
        workspace_.Messages().ShowMessage(this, QString::fromStdString(written.message()));
        return;
    }
    ReadFile();
}

// The position is recorded even for an empty cell or when no element window is set. An empty cell
// closes the element window, so it does not go on showing the element picked before.
void PeriodicTableWindow::SelectCell(int row, int column) {
    selectedRow_ = row;
    selectedColumn_ = column;
    if (element_ == nullptr) return;
    const periodic::TPerElem& cell = table_.Cell(row, column);
    if (!cell.IsElement()) {
        CloseElementWindow();
        return;
    }
    element_->ShowElement(table_, cell);
    // A hidden window is shown. A visible one is brought forward only if it is set to stay on top;
    // otherwise its contents change where it stands and this window keeps the focus.
    if (!element_->isVisible()) {
        element_->show();
    } else if (element_->StayOnTop()) {
        element_->show();
        element_->raise();
        element_->activateWindow();
    }
}

void PeriodicTableWindow::ScaleGrid() {
    // The cells follow the width, and the height too, so that every group
    // and both f-block rows stay in view.
    const QWidget& centre = *centralWidget();
    const int width = std::max(centre.width() - kMargin, periodic::kGridColumns);
    // The smaller of the two fits wins. A centre of 760 x 400 gives min(720 / 18, 400 / 10) = 40;
    // at 760 x 300 it is min(40, 30) = 30. The lower bounds keep a tiny window from producing
    // cells of size 0.
    cellSize_ = std::max(1, std::min(width / periodic::kGridColumns, centre.height() / periodic::kGridRows));
    // When the width decides, the grid keeps the pixels lost in the division: a width of 730 still
    // gives cells of 40, but the grid stays 730 wide. When the height decides, it shrinks to its
    // columns, 540 for cells of 30.
    const bool byWidth = cellSize_ == width / periodic::kGridColumns;
    grid_->resize(byWidth ? width : periodic::kGridColumns * cellSize_, periodic::kGridRows * cellSize_);
    for (int r = 0; r < periodic::kGridRows; ++r) grid_->setRowHeight(r, cellSize_);
    for (int c = 0; c < periodic::kGridColumns; ++c) grid_->setColumnWidth(c, cellSize_);
    QFont font = grid_->font();
    // A cell of 40 gives 16 points. Cells of 1 or 2 pixels would give 0, which Qt does not accept
    // as a point size.
    font.setPointSize(std::max(1, static_cast<int>(cellSize_ / 2.5)));
    grid_->setFont(font);
}

void PeriodicTableWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ScaleGrid();
}

// Asks for a centre of at least 18 * 40 + 40 = 760 by 10 * 40 = 400 pixels each time the window is
// shown.
void PeriodicTableWindow::showEvent(QShowEvent* event) {
    // At least the planned cells, whatever the menu and status bars take.
    GrowForRoom(*centralWidget(),
                QSize(periodic::kGridColumns * kPlannedCell + kMargin, periodic::kGridRows * kPlannedCell));
    QMainWindow::showEvent(event);
}

void PeriodicTableWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool PeriodicTableWindow::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed and still goes on to the widget, unlike Enter below, which ends
    // here.
    if (watched == centralWidget() && event->type() == QEvent::Resize) ScaleGrid();
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && grid_->currentRow() >= 0) {
            SelectCell(grid_->currentRow(), grid_->currentColumn());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace numora::ui
