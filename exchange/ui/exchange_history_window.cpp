/*
 * Keeps a numbered list of expressions in a two-column grid and hands a chosen one to a callback.
 * The history object holds the data and the grid is a copy of it, rebuilt by FillGrid after an
 * entry is accepted or the list is cleared. Double-click and Enter both end in Recall, which
 * passes the text to the function set through SetRecall. The Window menu leads back to the main
 * window directly and to the exchange window through a second callback.
 */
#include "exchange/ui/exchange_history_window.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTableWidget>

#include "workspace/ui/workspace_bridge.h"
#include "workspace/ui/content_fit.h"

namespace numora::ui {

ExchangeHistoryWindow::ExchangeHistoryWindow(QWidget* main, QWidget* parent) : QMainWindow(parent), main_(main) {
    setObjectName(QStringLiteral("TForm29"));
    setWindowTitle(QStringLiteral("Exchange history"));
    grid_ = new QTableWidget(1, 2, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enter pressed in the grid goes to the grid first, so it is caught by the filter rather than
    // in keyPressEvent.
    grid_->installEventFilter(this);
    setCentralWidget(grid_);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Recall(row); });

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    stayOnTop_ = options->addAction(QStringLiteral("&Stay on top"));
    stayOnTop_->setObjectName(QStringLiteral("Stayontop1"));
    stayOnTop_->setCheckable(true);
    connect(stayOnTop_, &QAction::toggled, this, [this](bool on) {
        // Qt hides a window when its flags change, so the visibility is read first and restored
        // afterwards.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    });
    clearHistory_ = options->addAction(QStringLiteral("&Clear history"));
    clearHistory_->setObjectName(QStringLiteral("Clearhistory1"));
    connect(clearHistory_, &QAction::triggered, this, [this] {
        history_.Clear();
        FillGrid();
    });

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    main1_ = window->addAction(QStringLiteral("&Main"));
    main1_->setObjectName(QStringLiteral("Main1"));
    connect(main1_, &QAction::triggered, this, [this] {
        main_->show();
        main_->raise();
        main_->activateWindow();
    });
    exchange1_ = window->addAction(QStringLiteral("&Exchange"));
    exchange1_->setObjectName(QStringLiteral("Exchange1"));
    connect(exchange1_, &QAction::triggered, this, [this] {
        if (showExchange_) showExchange_();
    });
    FitToContent(*this, QSize(300, 250));
    FillGrid();
}

void ExchangeHistoryWindow::AddEntry(const QString& text) {
    if (history_.Add(ToSessionText(text))) FillGrid();
}

void ExchangeHistoryWindow::FillGrid() {
    const auto& entries = history_.Entries();
    // The last row always stays empty.
    grid_->setRowCount(static_cast<int>(entries.size()) + 1);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const bool entry = row < static_cast<int>(entries.size());
        // setItem takes ownership and deletes the item it replaces.
        grid_->setItem(row, 0, new QTableWidgetItem(entry ? QString::number(row + 1) : QString()));
        grid_->setItem(row, 1,
                       new QTableWidgetItem(entry ? ToWidgetText(entries[static_cast<std::size_t>(row)]) : QString()));
    }
}

void ExchangeHistoryWindow::Recall(int row) {
    // Rejects -1, the grid's value for no current row, and the empty last row: with 3 entries, row
    // 3 is out.
    if (row < 0 || row >= static_cast<int>(history_.Entries().size())) return;
    if (recall_) recall_(ToWidgetText(history_.Entries()[static_cast<std::size_t>(row)]));
}

void ExchangeHistoryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ExchangeHistoryWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    grid_->setColumnWidth(0, 40);
    // At a window width of 300 the text column gets 220; the floor of 10 covers windows narrower
    // than 90.
    grid_->setColumnWidth(1, std::max(width() - 80, 10));
    // Never narrower than the texts they hold.
    FitColumnsToContents(*grid_);
}

bool ExchangeHistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Recall(grid_->currentRow());
            // Swallows the key so that the grid does not act on it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace numora::ui
