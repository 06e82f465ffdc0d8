#pragma once
// The function table shown in a view: the table's row 0 as the column
// headers, its data rows as the view's rows; the row-number and abscissa
// columns look fixed (shaded like headers).

#include <QAbstractTableModel>

#include "tools/function_table.h"

namespace numora::ui {

class FunctionTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FunctionTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    const tools::FunctionTable& Table() const { return table_; }
    void SetTable(tools::FunctionTable table);
    // Changes the cells in place (Null -> #NUM!), then repaints.
    template <class Change>
    void Edit(Change&& change) {
        change(table_);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    tools::FunctionTable table_;
};

}  // namespace numora::ui
