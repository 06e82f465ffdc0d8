/*
 * Serves one sheet to a Qt view without copying it: data reads a cell from the table when the view
 * asks, and setData writes an edit straight back. Beside the table reference it keeps just the
 * sheet number, so a command that changes the rows behind it has to be followed by Reload.
 */
#include "interpolation/ui/sheet_grid_model.h"

#include "interpolation/interpolation_messages.h"
#include "interpolation/interpolation_table.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

SheetGridModel::SheetGridModel(interpolation::InterpolationTable& table, int sheet, QObject* parent)
    : QAbstractTableModel(parent), table_(table), sheet_(sheet) {}

// Nothing stands between the two calls because the table has already changed; the reset makes
// attached views drop their indexes and ask again.
void SheetGridModel::Reload() {
    beginResetModel();
    endResetModel();
}

// A grid outlives its sheet briefly when the sheet is deleted (the tab goes
// after the table's sheet), so a sheet number past the last reads as empty.
int SheetGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || sheet_ > table_.SheetCount() ? 0 : table_.RowCount(sheet_);
}

int SheetGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant SheetGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || sheet_ > table_.SheetCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const interpolation::SheetRows& rows = table_.Rows(sheet_);
    // Until Reload runs, a view can still hold an index past the end of a sheet that has just been
    // shortened.
    if (row >= rows.size()) return {};
    switch (index.column()) {
    case 0: return QString::number(index.row() + 1);
    case 1: return ToWidgetText(rows.X(row));
    case 2: return ToWidgetText(rows.F(row));
    default: return {};
    }
}

QVariant SheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0: return ToWidgetText(interpolation::kNumberHeader);
    case 1: return ToWidgetText(interpolation::kXHeader);
    case 2: return ToWidgetText(interpolation::kFHeader);
    default: return {};
    }
}

Qt::ItemFlags SheetGridModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() == 0 ? flags : flags | Qt::ItemIsEditable;
}

bool SheetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // rowCount() is 0 for a deleted sheet, so this also refuses a late edit there.
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0 || index.row() >= rowCount()) {
        return false;
    }
    const std::string text = ToSessionText(value.toString());
    // The setters count rows from 1, the model from 0: an edit in the third line has row() 2 and
    // goes to row 3.
    if (index.column() == 1) table_.SetX(sheet_, index.row() + 1, text);
    else table_.SetF(sheet_, index.row() + 1, text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

}  // namespace numora::ui
