#pragma once
// "Exchange history": the amount expressions cleared from the exchange
// windows, numbered; double-click or Enter puts one back into the exchange
// window of the current storage form.

#include <QMainWindow>
#include <functional>

#include "exchange/exchange_history.h"

class QAction;
class QTableWidget;

namespace numora::ui {

class ExchangeHistoryWindow : public QMainWindow {
    Q_OBJECT
public:
    ExchangeHistoryWindow(QWidget* main, QWidget* parent = nullptr);

    // Called by an exchange window when Escape clears a non-empty amount.
    void AddEntry(const QString& text);
    // Where a recalled expression goes, and which exchange window to show
    // for Window > Exchange.
    void SetRecall(std::function<void(const QString&)> recall) { recall_ = std::move(recall); }
    void SetShowExchange(std::function<void()> show) { showExchange_ = std::move(show); }

    QTableWidget* Grid() const { return grid_; }
    QAction* Stayontop1() const { return stayOnTop_; }
    QAction* Clearhistory1() const { return clearHistory_; }
    QAction* Main1() const { return main1_; }
    QAction* Exchange1() const { return exchange1_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGrid();
    void Recall(int row);

    QWidget* main_;
    exchange::ExchangeHistory history_;
    QTableWidget* grid_;
    QAction* stayOnTop_;
    QAction* clearHistory_;
    QAction* main1_;
    QAction* exchange1_;
    std::function<void(const QString&)> recall_;
    std::function<void()> showExchange_;
};

}  // namespace numora::ui
