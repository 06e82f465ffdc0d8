/*
 * Paints one grid cell at a time from the table's current content. A group label takes precedence,
 * then an element's box; a cell with neither gets no content here. The focus outline comes last,
 * on top of whatever was drawn.
 */
#include "periodic/ui/element_cell_delegate.h"

#include <QPainter>

#include "periodic/periodic_table.h"

namespace numora::ui {

namespace {

QColor ToColor(const periodic::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

// Only a reference is kept, so the table must outlive the delegate.
ElementCellDelegate::ElementCellDelegate(const periodic::PeriodicTable& table, QObject* parent)
    : QStyledItemDelegate(parent), table_(table) {}

void ElementCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QRect rect = option.rect;
    const std::string label = periodic::GroupLabelAt(index.row(), index.column());
    painter->save();
    painter->setFont(option.font);
    if (!label.empty()) {
        painter->fillRect(rect, option.palette.window());
        painter->setPen(Qt::black);
        painter->drawText(rect, Qt::AlignCenter, QString::fromStdString(label));
    } else if (const periodic::TPerElem& cell = table_.Cell(index.row(), index.column()); cell.IsElement()) {
        const periodic::CategoryStyle& style = periodic::StyleOf(cell.Kind);
        // Inset at the top and left so that neighbouring cells stay apart.
        const QRect box = rect.adjusted(2, 2, -1, -1);
        painter->setPen(Qt::black);
        painter->setBrush(ToColor(style.cell));
        // The outline reaches one pixel past the box's width and height, which the -1 offsets make
        // room for: in a cell 40 wide it covers pixels 2 to 39.
        painter->drawRect(box);
        painter->setPen(ToColor(style.symbol));
        painter->drawText(box, Qt::AlignCenter, QString::fromStdString(cell.Symbol));
    }
    painter->restore();
    // The current cell stays visible for Enter.
    if (option.state & QStyle::State_HasFocus) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        // Without a fill, the colour and symbol beneath stay visible.
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

}  // namespace numora::ui
