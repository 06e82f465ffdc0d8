#include "workspace/ui/content_fit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>

namespace numora::ui {

namespace {

// The room a window may take: the screen it is on, less its frame.
QSize ScreenRoom(const QWidget& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    return screen->availableGeometry().size() - frame.expandedTo({0, 0});
}

int ColumnContentWidth(const QTableView& grid, int column) {
    // Public through the base class; the table's own override answers.
    int width = static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(column);
    if (!grid.horizontalHeader()->isHidden()) width = std::max(width, grid.horizontalHeader()->sectionSizeHint(column));
    return width;
}

// How much wider the grid's view must be to show every column whole.
int MissingWidth(const QTableView& grid) {
    const QHeaderView& header = *grid.horizontalHeader();
    const int count = header.count();
    int needed = 0;
    for (int c = 0; c < count; ++c) {
        if (header.isSectionHidden(c)) continue;
        const bool stretched = header.stretchLastSection() && c == count - 1;
        needed += stretched ? ColumnContentWidth(grid, c) : header.sectionSize(c);
    }
    return std::max(0, needed - grid.viewport()->width());
}

QSize Bounded(QSize wanted, const QWidget& window) { return wanted.boundedTo(ScreenRoom(window)); }

// Lays the window's widgets out at its present size, shown or not, so that
// their sizes can be read.
void Settle(QWidget& window) {
    if (QLayout* layout = window.layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void Grow(QWidget& window) {
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        if (box->window() == &window) FitToItems(*box);
    }
    Settle(window);
    QSize wanted = window.size().expandedTo(window.minimumSizeHint()).expandedTo({CaptionWidth(window), 0});
    // A main window's layout leaves its menu and status bars' texts out.
    if (const auto* main = qobject_cast<const QMainWindow*>(&window)) {
        if (const QWidget* menu = main->menuWidget()) wanted = wanted.expandedTo({menu->sizeHint().width(), 0});
        if (const auto* status = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            wanted = wanted.expandedTo({status->minimumSizeHint().width(), 0});
    }
    int extra = 0;
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        // A grid without column titles is a picture (the periodic table): its cells keep their size.
        if (grid->window() != &window || !grid->isVisibleTo(&window) || grid->horizontalHeader()->isHidden()) continue;
        FitColumnsToContents(*grid);
        extra = std::max(extra, MissingWidth(*grid));
    }
    wanted.rwidth() += extra;
    wanted = Bounded(wanted, window).expandedTo(window.size());
    if (wanted != window.size()) window.resize(wanted);
}

// Grows its window each time it is shown, before it reaches the screen.
class ContentFitter final : public QObject {
public:
    explicit ContentFitter(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) Grow(window_);
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

int CaptionWidth(const QWidget& window) {
    QString caption = window.windowTitle();
    caption.remove(QStringLiteral("[*]"));
    if (caption.isEmpty()) return 0;
    // A file's path may be long: its name must show, the folders may not.
    if (caption.startsWith(QLatin1Char('/'))) caption = QStringLiteral("\u2026") + caption.mid(caption.lastIndexOf(QLatin1Char('/')));
    // Title bars commonly use a bold face of the desktop's font.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarExtra;
}

void FitToContent(QWidget& window, QSize planned) {
    if (planned.isValid()) window.resize(planned);
    new ContentFitter(window);
}

void ShowAllColumns(QTableView& grid) {
    Settle(*grid.window());
    FitColumnsToContents(grid);
    GrowForRoom(*grid.viewport(), grid.viewport()->size() + QSize(MissingWidth(grid), 0));
}

void GrowForRoom(QWidget& widget, QSize needed) {
    QWidget& window = *widget.window();
    Settle(window);
    const QSize missing = (needed - widget.size()).expandedTo({0, 0});
    if (missing.isNull()) return;
    const QSize wanted = Bounded(window.size() + missing, window).expandedTo(window.size());
    if (wanted == window.size()) return;
    window.resize(wanted);
    Settle(window);
}

void FitColumnsToContents(QTableView& grid) {
    grid.setWordWrap(false);
    QHeaderView& header = *grid.horizontalHeader();
    for (int c = 0; c < header.count(); ++c) {
        if (header.isSectionHidden(c) || (header.stretchLastSection() && c == header.count() - 1)) continue;
        const int wanted = ColumnContentWidth(grid, c);
        if (header.sectionSize(c) < wanted) header.resizeSection(c, wanted);
    }
}

void FitToItems(QComboBox& box) { box.setSizeAdjustPolicy(QComboBox::AdjustToContents); }

void FitCaption(QMessageBox& box) {
    // The box sizes itself to its text when shown; a text at least as wide as
    // the caption keeps the caption whole.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumWidth(CaptionWidth(box) - 2 * box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
}

}  // namespace numora::ui
