#pragma once
// One sheet's grid as the view reads it: "#", "x" and "f(x)" straight from
// the table's rows. A sheet may hold a million rows; an item per cell would
// cost hundreds of bytes each and seconds to make, while the view asks only
// for the rows in sight.

#include <QAbstractTableModel>

namespace numora::interpolation {
class InterpolationTable;
}

namespace numora::ui {

class SheetGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    SheetGridModel(interpolation::InterpolationTable& table, int sheet, QObject* parent = nullptr);

    // Sheets are renumbered when one before this one is deleted.
    void SetSheet(int sheet) { sheet_ = sheet; }
    // The rows changed by a command (open, sort, rows added or deleted).
    void Reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A typed x or f(x) cell goes into the table (which marks the sheet stale).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    interpolation::InterpolationTable& table_;
    int sheet_;
};

}  // namespace numora::ui
