#pragma once
// "Exchange": converts an amount between currencies with the rates of the
// exchange database. One class, two instances: TForm7 reads Access files,
// TFBForm7 Firebird files; each has its own engine, state and "Use" item.
// The database is opened for each operation only (loading the lists,
// "Last", the rates), so the rate loader can reach an embedded Firebird file
// while the window is open.

#include <QMainWindow>
#include <memory>

#include "exchange/exchange_calculator.h"

class QAction;
class QActionGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace numora::ui {

class ExchangeHistoryWindow;
class FirebirdUserDialog;
class TextAreaFonts;
class WorkspaceBridge;

class ExchangeWindow : public QMainWindow {
    Q_OBJECT
public:
    ExchangeWindow(exchange::StorageForm form, WorkspaceBridge& workspace, QWidget& main, TextAreaFonts& fonts,
                   QWidget* parent = nullptr);
    ~ExchangeWindow() override;

    // The twin that File > Open hands a file of the other form to, the
    // history, and (Firebird window) the user dialog.
    void SetTwin(ExchangeWindow* twin) { twin_ = twin; }
    void SetHistory(ExchangeHistoryWindow* history) { history_ = history; }
    void SetUserDialog(FirebirdUserDialog* dialog) { userDialog_ = dialog; }

    exchange::StorageForm Form() const { return form_; }
    // `OpenAccessFile` / `OpenFirebirdFile`: the lists of the current database.
    void OpenDatabase();
    // "&Calculate".
    void Calculate();
    // A history entry recalled into the amount box.
    void SetAmount(const QString& text);
    // Whether the exchange database file name belongs to this window's form.
    bool OwnsCurrentFile() const;

    QPlainTextEdit* AmountBox() const { return amount_; }
    QPlainTextEdit* ResultsBox() const { return results_; }
    QPlainTextEdit* DateBox() const { return date_; }
    QGroupBox* AmountGroup() const { return amountGroup_; }
    QGroupBox* ResultsGroup() const { return resultsGroup_; }
    QGroupBox* DateGroup() const { return dateGroup_; }
    QTableWidget* ReferenceGrid() const { return grids_[0]; }
    QTableWidget* FromGrid() const { return grids_[1]; }
    QTableWidget* ToGrid() const { return grids_[2]; }
    QLineEdit* ReferenceName() const { return names_[0]; }
    QLineEdit* FromName() const { return names_[1]; }
    QLineEdit* ToName() const { return names_[2]; }
    QPushButton* CalculateButton() const { return calculate_; }
    QPushButton* CancelButton() const { return cancel_; }
    QWidget* ButtonPanel() const { return buttonPanel_; }
    QAction* Open1() const { return open1_; }
    QAction* Stayontop1() const { return stayOnTop_; }
    QAction* UseFile1() const { return useFile_; }
    QAction* Exchangerate1() const { return exchangeRate_; }
    QAction* History1() const { return history1_; }
    QAction* Refreshdata1() const { return refresh_; }
    QAction* Errormessage1() const { return errorMessage_; }
    QAction* Show1() const { return show1_; }
    QAction* Hide1() const { return hide1_; }
    QAction* Quick1() const { return quick_; }
    QAction* Full1() const { return full_; }
    // The pop-up column menu of grid 0 (Reference), 1 (From) or 2 (To).
    QList<QAction*> ColumnItems(int grid) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* MakeGrid(int index, QGroupBox* group);
    void FillGrid(QTableWidget* grid, const std::vector<exchange::CurrencyRow>& rows);
    void ShowCurrentName(int grid);
    exchange::CurrencyRow CurrentRow(int grid) const;
    void ApplyColumnMenu(int grid);
    void ShowResults(const exchange::CalculationView& view);
    void OpenFileClick();
    void UseFileClick(bool nowChecked);
    // Confirms an existing file and hands it to the window of its form.
    void OpenChosen(const QString& file);
    void SetQuick(bool on);
    void QuickEvaluate();
    void ClearAmount();
    // The current database, opened for one operation.
    std::unique_ptr<exchange::ExchangeDatabase> OpenCurrent() const;
    QString FileName() const;
    void SetFileName(const QString& file);

    exchange::StorageForm form_;
    WorkspaceBridge& workspace_;
    QWidget& main_;
    ExchangeWindow* twin_ = nullptr;
    ExchangeHistoryWindow* history_ = nullptr;
    FirebirdUserDialog* userDialog_ = nullptr;
    std::unique_ptr<exchange::ExchangeCalculator> calculator_;

    QPlainTextEdit* amount_;
    QPlainTextEdit* results_;
    QPlainTextEdit* date_;
    QGroupBox* amountGroup_;
    QGroupBox* resultsGroup_;
    QGroupBox* dateGroup_;
    QWidget* rightHalf_;
    QWidget* currencyPanel_;
    QWidget* buttonPanel_;
    QWidget* leftHalf_;
    QTableWidget* grids_[3];
    QLineEdit* names_[3];
    QList<QAction*> columnItems_[3];
    QPushButton* calculate_;
    QPushButton* cancel_;
    QAction* open1_;
    QAction* stayOnTop_;
    QAction* useFile_;
    QAction* exchangeRate_;
    QAction* history1_;
    QAction* refresh_;
    QAction* errorMessage_;
    QAction* show1_;
    QAction* hide1_;
    QAction* quick_;
    QAction* full_;
    QSize fullSize_;
    bool quickOn_ = false;
};

}  // namespace numora::ui
