#pragma once
// "Element": the data of the element chosen in the periodic table (labels
// one above the other) and its property grid ("Property", "Value", "Unit").
// "&Add to Const" makes the current property a constant of the workspace; a
// double click or Enter on a property hands its value to the unit converter
// through a callback, or, while no converter is connected, shows the
// converter's status text in this window's status line.

#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace numora::constants {
class ConstantsList;
}
namespace numora::periodic {
class PeriodicTable;
struct TPerElem;
}

namespace numora::ui {

class WorkspaceBridge;

class ElementWindow : public QMainWindow {
    Q_OBJECT
public:
    // The value and the status line text for the unit converter.
    using ConverterHandOff = std::function<void(const QString& value, const QString& status)>;

    ElementWindow(WorkspaceBridge& workspace, constants::ConstantsList& constants, QWidget* main,
                  QWidget* parent = nullptr);

    void SetPeriodicTableWindow(QWidget* window) { periodicTable_ = window; }
    void SetConstantsWindow(QWidget* window) { constantsWindow_ = window; }
    void SetConverterHandOff(ConverterHandOff handOff) { handOff_ = std::move(handOff); }

    // Fills the labels and the property grid from `element` of `table`.
    void ShowElement(const periodic::PeriodicTable& table, const periodic::TPerElem& element);

    bool StayOnTop() const;
    // The label texts, top to bottom, and the status line.
    QStringList LabelTexts() const;
    QString StatusText() const;

    QTableWidget* Grid() const { return grid_; }
    QPushButton* AddToConstButton() const { return addToConst_; }
    QLabel* SymbolLabel() const { return symbol_; }
    QAction* Stayontop1() const { return stayOnTop_; }
    QAction* Main1() const { return main1_; }
    QAction* PeriodicTable1() const { return periodicTable1_; }
    QAction* Constants1() const { return constants1_; }

    // Grid row `row` (1 to the last property row) to the converter.
    void HandToConverter(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddToConstClick();
    void SetColumnWidths();
    QString Cell(int row, int column) const;

    WorkspaceBridge& workspace_;
    constants::ConstantsList& constants_;
    QWidget* main_;
    QWidget* periodicTable_ = nullptr;
    QWidget* constantsWindow_ = nullptr;
    ConverterHandOff handOff_;
    const periodic::PeriodicTable* table_ = nullptr;
    const periodic::TPerElem* element_ = nullptr;

    QWidget* labelsBox_;
    QVBoxLayout* labelsLayout_;
    std::vector<QLabel*> labels_;
    QLabel* symbol_ = nullptr;
    QPushButton* addToConst_;
    QTableWidget* grid_;
    QLabel* status_;
    QAction* stayOnTop_;
    QAction* main1_;
    QAction* periodicTable1_;
    QAction* constants1_;
};

}  // namespace numora::ui
