/*
 * Finds text that a window cuts off and describes each case in a line of its own. CutTexts()
 * checks the window's caption, menu bar and status line, then walks the visible child widgets and
 * hands each to the check for its type. The checks compare the room a text needs in its font with
 * the room it has now, and append to one shared list, so an empty list means that nothing was
 * found. Sizes are read as they stand, so the window must have its final layout before the call.
 */
#include "layout_audit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>

#include "conversion/graph_image.h"
#include "conversion/graph_layout.h"
#include "conversion/ui/conversion_graph_window.h"
#include "workspace/ui/content_fit.h"

namespace numora::ui::test {

namespace {

// Gives the class name, then the object name if there is one, so a finding on an unnamed widget
// still tells its type.
QString Describe(const QWidget& widget) {
    const QString name = widget.objectName().isEmpty() ? QString() : QLatin1Char(' ') + widget.objectName();
    return QString::fromLatin1(widget.metaObject()->className()) + name;
}

// The width and height a text takes in `font`, mnemonics shown as the
// widget shows them.
QSize TextSize(const QFont& font, const QString& text) {
    // With TextShowMnemonic the ampersand of an access key takes no width, so "Save &As" is
    // measured as "Save As". Line breaks in the text add to the height.
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text);
}

void CheckLabel(const QLabel& label, QStringList& cut) {
    // Rich text is left out because its markup would be measured as if it were shown.
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
    // QLabel keeps its own margin inside the contents rectangle, on all four sides: 100x20 with a
    // margin of 2 leaves 96x16 for the text.
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.wordWrap()) {
        // A wrapping label may be narrower than its text, so its height decides: the lines needed
        // at the present width must fit. The return keeps it from the one-line test below.
        if (label.heightForWidth(label.width()) > label.height())
            cut << QStringLiteral("%1 wraps \"%2\" into more lines than it shows").arg(Describe(label), label.text());
        return;
    }
    const QSize text = TextSize(label.font(), label.text());
    if (text.width() > room.width() || text.height() > room.height())
        cut << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                   .arg(Describe(label), label.text())
                   .arg(text.width())
                   .arg(text.height())
                   .arg(room.width())
                   .arg(room.height());
}

// Buttons and group boxes ask for their text's width plus the style's own
// margins: less than that cuts the text.
void CheckBySizeHint(const QWidget& widget, const QString& text, QSize hint, QStringList& cut) {
    // The hint comes from the caller, so a caller can switch off one dimension by passing 0 for
    // it, as CutTexts() does with the height of group boxes.
    if (text.isEmpty()) return;
    if (widget.width() < hint.width() || widget.height() < hint.height())
        cut << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                   .arg(Describe(widget), text)
                   .arg(hint.width())
                   .arg(hint.height())
                   .arg(widget.width())
                   .arg(widget.height());
}

void CheckComboBox(const QComboBox& box, QStringList& cut) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    // The style is asked for the part of the box that shows the text, since the frame and the
    // arrow take some of the width.
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    // All items are measured, not just the current one, because a longer one may be chosen later.
    for (int i = 0; i < box.count(); ++i) {
        const int width = QFontMetrics(box.font()).horizontalAdvance(box.itemText(i));
        if (width > field.width())
            cut << QStringLiteral("%1 item \"%2\" needs %3, has %4")
                       .arg(Describe(box), box.itemText(i))
                       .arg(width)
                       .arg(field.width());
    }
}

void CheckGrid(const QTableView& grid, QStringList& cut) {
    const QAbstractItemModel* model = grid.model();
    if (model == nullptr) return;
    const QHeaderView& header = *grid.horizontalHeader();
    const QRect view = grid.viewport()->rect();
    // Item views draw a cell's text this far in from both sides, so a focus margin of 2 adds 2 *
    // (2 + 1) = 6 pixels to the text's own width.
    const int margin = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid.isColumnHidden(c)) continue;
        // Viewport positions move with scrolling and can be negative, so x + width is the column's
        // right edge as it shows now.
        const int x = grid.columnViewportPosition(c);
        const int width = grid.columnWidth(c);
        // A column that the view cuts off and cannot scroll to is lost.
        if (grid.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && x + width > view.width())
            cut << QStringLiteral("%1 column %2 ends at %3, the view at %4").arg(Describe(grid)).arg(c).arg(x + width).arg(view.width());
        if (!header.isHidden()) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            const int needed = QFontMetrics(header.font()).horizontalAdvance(title) + margin;
            if (!title.isEmpty() && header.sectionSize(c) < needed)
                cut << QStringLiteral("%1 header \"%2\" needs %3, has %4")
                           .arg(Describe(grid), title)
                           .arg(needed)
                           .arg(header.sectionSize(c));
        }
        for (int r = 0; r < model->rowCount(); ++r) {
            const int y = grid.rowViewportPosition(r);
            // Rows scrolled off above the view are skipped, and the first row below it ends the
            // loop, so a long table costs no more than its visible part. Texts in rows out of view
            // are not measured.
            if (grid.isRowHidden(r) || y + grid.rowHeight(r) <= 0) continue;
            if (y >= view.height()) break;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty()) continue;
            QFont font = grid.font();
            // A model can give a cell its own font. Bold text is usually wider, so measuring it in
            // the grid's font could miss a cut.
            if (const QVariant own = index.data(Qt::FontRole); own.isValid()) font = own.value<QFont>();
            const int needed = QFontMetrics(font).horizontalAdvance(text) + margin;
            if (width < needed)
                cut << QStringLiteral("%1 cell (%2, %3) \"%4\" needs %5, has %6")
                           .arg(Describe(grid))
                           .arg(r)
                           .arg(c)
                           .arg(text)
                           .arg(needed)
                           .arg(width);
        }
    }
}

// A widget placed by hand (its parent has no layout) may reach past its
// parent's edge, where nothing shows it.
void CheckInsideParent(const QWidget& widget, QStringList& cut) {
    const QWidget* parent = widget.parentWidget();
    // Windows are placed on the screen, not inside their parent, and a layout arranges its
    // children itself, so just the hand-placed widgets remain.
    if (parent == nullptr || widget.isWindow() || parent->layout() != nullptr) return;
    // Here the parent is a scroll area's viewport, whose content may reach past the edge because
    // the user can scroll to it. qobject_cast passes a null pointer through, so a parent without a
    // parent is no problem.
    if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) != nullptr) return;  // a scrolled view
    // A child's geometry is in its parent's coordinates, where rect() starts at (0, 0). Touching
    // the edge still counts as inside.
    if (!parent->rect().contains(widget.geometry()))
        cut << QStringLiteral("%1 at (%2, %3) %4x%5 reaches past %6 (%7x%8)")
                   .arg(Describe(widget))
                   .arg(widget.x())
                   .arg(widget.y())
                   .arg(widget.width())
                   .arg(widget.height())
                   .arg(Describe(*parent))
                   .arg(parent->width())
                   .arg(parent->height());
}

// The graph is painted, not made of widgets: its vertices' texts must lie
// inside the drawing area.
void CheckGraph(const ConversionGraphWindow& window, QStringList& cut) {
    std::vector<conversion::GraphPoint> points;
    for (const auto& v : window.Graph().Vertices()) points.push_back({v.X, v.Y});
    // Without vertices there are no texts to bound.
    if (points.empty()) return;
    const conversion::GraphRect box = conversion::LabelBounds(points, window.Labels());
    const QRect area = window.Area()->rect();
    // One rectangle around all the texts is enough: if it lies inside the area, so does each text.
    // The finding therefore gives the whole span, not the vertex at fault.
    if (!area.contains(QRect(box.left, box.top, box.width, box.height)))
        cut << QStringLiteral("graph texts span (%1, %2) to (%3, %4), the drawing area %5x%6")
                   .arg(box.left)
                   .arg(box.top)
                   .arg(box.Right())
                   .arg(box.Bottom())
                   .arg(area.width())
                   .arg(area.height());
}

}  // namespace

QStringList CutTexts(QWidget& window) {
    QStringList cut;
    if (window.width() < CaptionWidth(window))
        cut << QStringLiteral("caption \"%1\" needs %2, the window is %3")
                   .arg(window.windowTitle())
                   .arg(CaptionWidth(window))
                   .arg(window.width());
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        // menuBar() and statusBar() create an empty bar when the window has none, so neither
        // pointer needs a null test.
        QMenuBar* bar = main->menuBar();
        if (bar->isVisible() && bar->sizeHint().width() > bar->width())
            cut << QStringLiteral("menu bar needs %1, has %2").arg(bar->sizeHint().width()).arg(bar->width());
        QStatusBar* status = main->statusBar();
        const QString message = status->currentMessage();
        if (status->isVisible() && QFontMetrics(status->font()).horizontalAdvance(message) > status->width())
            cut << QStringLiteral("status line \"%1\" is wider than the window").arg(message);
    }
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // isVisibleTo() asks whether a widget would show along with the window, so widgets on a
        // hidden tab page are skipped. Child windows are left for a call of their own.
        if (!widget->isVisibleTo(&window) || widget->isWindow()) continue;
        CheckInsideParent(*widget, cut);
        // The first type that matches decides, so a widget gets one text check at most.
        if (auto* label = qobject_cast<QLabel*>(widget)) CheckLabel(*label, cut);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckBySizeHint(*button, button->text(), button->sizeHint(), cut);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            CheckBySizeHint(*group, group->title(), QSize(group->minimumSizeHint().width(), 0), cut);
        else if (auto* box = qobject_cast<QComboBox*>(widget)) CheckComboBox(*box, cut);
        else if (auto* grid = qobject_cast<QTableView*>(widget)) CheckGrid(*grid, cut);
        else if (auto* area = qobject_cast<QPlainTextEdit*>(widget); area != nullptr && area->isReadOnly()) {
            // What a tool writes for the user to read shows whole; only the
            // help windows (TForm2) list lines made for scrolling.
            if (window.objectName() != QLatin1String("TForm2") && area->horizontalScrollBar()->maximum() > 0)
                cut << QStringLiteral("%1 holds lines %2 pixels wider than it shows")
                           .arg(Describe(*area))
                           .arg(area->horizontalScrollBar()->maximum());
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const int needed = QFontMetrics(tabs->font()).horizontalAdvance(tabs->tabText(i));
                // Tabs are measured one by one, because a tab bar can squeeze single tabs while it
                // fits the window as a whole.
                if (tabs->tabRect(i).width() < needed)
                    cut << QStringLiteral("tab \"%1\" needs %2, has %3").arg(tabs->tabText(i)).arg(needed).arg(tabs->tabRect(i).width());
            }
        }
    }
    // The graph's texts are painted and do not turn up among the child widgets, so the loop above
    // cannot find them.
    if (auto* graph = qobject_cast<ConversionGraphWindow*>(&window)) CheckGraph(*graph, cut);
    return cut;
}

}  // namespace numora::ui::test
