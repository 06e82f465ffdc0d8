/*
 * Serves the constants list to a table view without copying its texts. The model keeps only the
 * number of rows last announced to the view; a refresh compares that with the list, announces the
 * difference at the end and then marks all rows as changed.
 */
#include "constants/ui/constants_grid_model.h"

#include "constants/constants_list.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {
constexpr int kColumns = 5;
}

ConstantsGridModel::ConstantsGridModel(const constants::ConstantsList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), shown_(list.ConstantCount()) {}

void ConstantsGridModel::Refresh() {
    const int rows = list_.ConstantCount();
    // With 3 rows shown and 5 in the list, rows 3 to 4 are announced as inserted; going back from
    // 5 to 3 announces the same two as removed. The count changes between the begin and end calls,
    // as Qt requires.
    if (rows > shown_) {
        beginInsertRows({}, shown_, rows - 1);
        shown_ = rows;
        endInsertRows();
    } else if (rows < shown_) {
        beginRemoveRows({}, rows, shown_ - 1);
        shown_ = rows;
        endRemoveRows();
    }
    if (shown_ > 0) emit dataChanged(index(0, 0), index(shown_ - 1, kColumns - 1), {Qt::DisplayRole});
}

int ConstantsGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ConstantsGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant ConstantsGridModel::data(const QModelIndex& index, int role) const {
    // Between a change of the list and the next Refresh the view may still
    // ask for a row the list no longer has.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= list_.ConstantCount()) return {};
    // Row 0 of the list's cells holds the headings, so model row 0 reads list row 1.
    return ToWidgetText(list_.Cell(index.row() + 1, index.column()));
}

QVariant ConstantsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return ToWidgetText(list_.Cell(0, section));
}

}  // namespace numora::ui
