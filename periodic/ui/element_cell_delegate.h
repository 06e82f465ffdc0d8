#pragma once
// Draws the cells of the periodic table: a group label on the window's
// colour, or an element's cell in its category's colour with its symbol.

#include <QStyledItemDelegate>

namespace numora::periodic {
class PeriodicTable;
}

namespace numora::ui {

class ElementCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ElementCellDelegate(const periodic::PeriodicTable& table, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const periodic::PeriodicTable& table_;
};

}  // namespace numora::ui
