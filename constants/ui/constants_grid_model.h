#pragma once
// The constants list as its grid reads it: "#", "Name", "Value",
// "Expression" and "Description" straight from the list. A workspace may
// hold a hundred thousand constants and the grid follows every evaluation;
// an item per cell would take seconds to make and compare each time, while
// the view asks only for the rows in sight.

#include <QAbstractTableModel>

namespace numora::constants {
class ConstantsList;
}

namespace numora::ui {

class ConstantsGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ConstantsGridModel(const constants::ConstantsList& list, QObject* parent = nullptr);

    // The list may have changed: rows added or removed at the end keep the
    // view's current row and selection, as the texts of every row change.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const constants::ConstantsList& list_;
    int shown_ = 0;  // the rows the view knows of
};

}  // namespace numora::ui
