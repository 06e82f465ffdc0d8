/*
 * Adapts a function table it owns to Qt's item views. Table row 0 serves as the header, so view
 * row r reads table row r + 1.
 */
#include "tools/ui/function_table_model.h"

#include <QApplication>
#include <QPalette>

namespace numora::ui {

void FunctionTableModel::SetTable(tools::FunctionTable table) {
    // A new table may differ in both row and column count, so views must drop their old indexes;
    // the reset pair tells them to.
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int FunctionTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children. Otherwise the heading row is left out:
    // 11 table rows give 10 view rows.
    return parent.isValid() ? 0 : static_cast<int>(table_.RowCount() - 1);
}

int FunctionTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.ColumnCount());
}

QVariant FunctionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto column = static_cast<std::size_t>(index.column());
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(table_.Cell(column, static_cast<std::size_t>(index.row()) + 1));
    }
    if (role == Qt::BackgroundRole && column < tools::FunctionTable::kFixedColumns) {
        return QApplication::palette().button();
    }
    return {};
}

QVariant FunctionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        static_cast<std::size_t>(section) >= table_.ColumnCount()) {
        // Vertical headers, other roles and sections out of range get Qt's default answer.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromStdString(table_.Cell(static_cast<std::size_t>(section), 0));
}

}  // namespace numora::ui
