/*
 * Shows one element and sends its properties on to other parts of the program. ShowElement must
 * run first: it stores the element's address and fills the labels and the grid, and until then the
 * button and the converter path do nothing. From then on the grid text is the source, since
 * HandToConverter and AddToConstClick both read the chosen row back through Cell. Rows passed
 * between these methods count from 1, while QTableWidget counts from 0, so each caller adds 1 and
 * Cell takes it off again.
 */
#include "periodic/ui/element_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "constants/constants_list.h"
#include "periodic/element_view.h"
#include "periodic/periodic_messages.h"
#include "periodic/periodic_table.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

// The length goes along with the pointer because a string_view need not end in a NUL.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The null check lets a menu item do nothing while its window has not been set. Raising and
// activating bring a window forward that is already open behind others.
void ShowWindow(QWidget* window) {
    if (window == nullptr) return;
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

ElementWindow::ElementWindow(WorkspaceBridge& workspace, constants::ConstantsList& constants, QWidget* main,
                             QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), constants_(constants), main_(main) {
    setObjectName(QStringLiteral("TpteForm2"));
    setWindowTitle(Text(periodic::kElementCaption));
    FitToContent(*this, QSize(520, 360));

    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    auto* layout = new QHBoxLayout(centre);

    auto* left = new QVBoxLayout;
    labelsBox_ = new QWidget(centre);
    labelsLayout_ = new QVBoxLayout(labelsBox_);
    labelsLayout_->setContentsMargins(0, 0, 0, 0);
    labelsLayout_->setSpacing(2);
    left->addWidget(labelsBox_);
    // The stretch takes up the spare height, which keeps the button at the bottom however many
    // labels the element has.
    left->addStretch(1);
    addToConst_ = new QPushButton(Text(periodic::kAddToConst), centre);
    addToConst_->setObjectName(QStringLiteral("Button1"));
    left->addWidget(addToConst_);
    layout->addLayout(left);
    connect(addToConst_, &QPushButton::clicked, this, &ElementWindow::AddToConstClick);

    grid_ = new QTableWidget(0, 3, centre);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setHorizontalHeaderLabels({Text(periodic::kPropertyHeader[0]), Text(periodic::kPropertyHeader[1]),
                                      Text(periodic::kPropertyHeader[2])});
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Key presses go to the focused grid first, so Enter has to be caught by a filter here;
    // keyPressEvent of the window would come too late.
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);
    // Converts to the 1-based row: a double click on the top row arrives as 0 and is handed on as
    // 1.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { HandToConverter(row + 1); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(status_, 1);

    QMenu* view = menuBar()->addMenu(Text(periodic::kViewMenu));
    stayOnTop_ = view->addAction(Text(periodic::kStayOnTop));
    stayOnTop_->setObjectName(QStringLiteral("Stayontop1"));
    stayOnTop_->setCheckable(true);
    connect(stayOnTop_, &QAction::toggled, this, [this](bool on) {
        // Visibility is read before the flag changes, because Qt hides a window whose flags are
        // set. Without the show() below, toggling the item would make an open window vanish; a
        // hidden one stays hidden.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    });

    QMenu* window = menuBar()->addMenu(Text(periodic::kWindowMenu));
    main1_ = window->addAction(Text(periodic::kMainItem));
    main1_->setObjectName(QStringLiteral("Main1"));
    connect(main1_, &QAction::triggered, this, [this] { ShowWindow(main_); });
    periodicTable1_ = window->addAction(Text(periodic::kPeriodicTableItem));
    periodicTable1_->setObjectName(QStringLiteral("PeriodicTable1"));
    // The lambda reads the member when the item is triggered, so a window set after construction
    // is still found.
    connect(periodicTable1_, &QAction::triggered, this, [this] { ShowWindow(periodicTable_); });
    constants1_ = window->addAction(Text(periodic::kConstantsItem));
    constants1_->setObjectName(QStringLiteral("Constants1"));
    connect(constants1_, &QAction::triggered, this, [this] { ShowWindow(constantsWindow_); });
}

bool ElementWindow::StayOnTop() const { return stayOnTop_->isChecked(); }

QString ElementWindow::StatusText() const { return status_->text(); }

QStringList ElementWindow::LabelTexts() const {
    QStringList texts;
    for (const QLabel* label : labels_) texts << label->text();
    return texts;
}

void ElementWindow::ShowElement(const periodic::PeriodicTable& table, const periodic::TPerElem& element) {
    // Only addresses are kept, so the table and the element must stay in place for as long as this
    // window may use them; the converter and constant paths read element_ later.
    table_ = &table;
    element_ = &element;
    // Deleting a label also takes it out of its parent and the layout. The vector is cleared
    // straight after so that LabelTexts never walks over deleted labels.
    for (QLabel* label : labels_) delete label;
    labels_.clear();
    const std::vector<std::string> lines = periodic::ElementLabelLines(element);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(QString::fromStdString(lines[i]), labelsBox_);
        label->setAlignment(Qt::AlignHCenter);
        if (i == 1) {
            // The symbol in large type.
            QFont large = label->font();
            // Scales the label's own font, so the size follows the application font: 9 points
            // become 27.
            large.setPointSize(large.pointSize() * 3);
            large.setBold(true);
            label->setFont(large);
            symbol_ = label;
        }
        labelsLayout_->addWidget(label);
        labels_.push_back(label);
    }

    const std::vector<periodic::PropertyRow> rows = periodic::PropertyGrid(table, element);
    grid_->clearContents();
    // Row 0 of the property rows is left out, as the column titles were set in the constructor.
    // With 6 rows the table gets 5, and rows[1] lands in table row 0.
    grid_->setRowCount(static_cast<int>(rows.size()) - 1);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) - 1;
        grid_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(rows[r].property)));
        grid_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(rows[r].value)));
        grid_->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(rows[r].unit)));
    }
    // Gives the button and the Enter key a current row at once, before the user has clicked
    // anything.
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 0);
    status_->clear();
    SetColumnWidths();
    ShowAllColumns(*grid_);
}

// Takes a 1-based row and a 0-based column: Cell(1, 0) reads the item at (0, 0). A cell without an
// item gives an empty string.
QString ElementWindow::Cell(int row, int column) const {
    const QTableWidgetItem* item = grid_->item(row - 1, column);
    return item != nullptr ? item->text() : QString();
}

// Rows outside 1 to rowCount() are ignored, as is a call before ShowElement has run.
void ElementWindow::HandToConverter(int row) {
    if (element_ == nullptr || row < 1 || row > grid_->rowCount()) return;
    const periodic::PropertyRow property{Cell(row, 0).toStdString(), Cell(row, 1).toStdString(),
                                         Cell(row, 2).toStdString()};
    const QString status = QString::fromStdString(periodic::ConverterStatusText(*element_, property));
    // An empty std::function tests false, so the status text stays in this window until a callback
    // is set. Once one is set, this status line is left alone.
    if (handOff_) handOff_(QString::fromStdString(property.value), status);
    else status_->setText(status);
}

void ElementWindow::AddToConstClick() {
    // With no current cell currentRow() is -1, which becomes 0 here and is turned away by the row
    // < 1 test.
    const int row = grid_->currentRow() + 1;
    if (element_ == nullptr || row < 1 || row > grid_->rowCount()) return;
    const periodic::PropertyRow property{Cell(row, 0).toStdString(), Cell(row, 1).toStdString(),
                                         Cell(row, 2).toStdString()};
    const periodic::ConstantProposal constant = periodic::ConstantFromProperty(*element_, property);
    // The list is changed and refreshed inside Run, and refreshed only if the constant was stored.
    // The messages are shown after Run has returned, whether or not it was stored.
    const constants::ConstantChange change = workspace_.Run([&](workspace::WorkspaceSession&) {
        constants::ConstantChange made =
            constants_.AddConst(constants_.RowCount(), constant.name, constant.expression, constant.description);
        if (made.stored) constants_.Refresh();
        return made;
    });
    for (const std::string& message : change.messages) workspace_.ShowMessage(ToWidgetText(message));
}

void ElementWindow::SetColumnWidths() {
    // The columns share the width as 5 : 4 : 3, hence twelfths, and 3 pixels off each twelfth
    // leave some room. A viewport of 240 pixels gives a = 20 - 3 = 17 and widths of 85, 68 and 51,
    // 204 in all.
    const int a = static_cast<int>(std::lround(grid_->viewport()->width() / 12.0)) - 3;
    grid_->setColumnWidth(0, 5 * a);
    grid_->setColumnWidth(1, 4 * a);
    grid_->setColumnWidth(2, 3 * a);
    // Never narrower than the headers and values.
    FitColumnsToContents(*grid_);
}

void ElementWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SetColumnWidths();
}

void ElementWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Returning true keeps Enter from reaching the grid as well. Without a current row the key takes
// the normal path.
bool ElementWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && grid_->currentRow() >= 0) {
            HandToConverter(grid_->currentRow() + 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace numora::ui
