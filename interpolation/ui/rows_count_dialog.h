#pragma once
// The dialog "Rows count": the number of rows the active sheet gets.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class InterpolationWindow;

class RowsCountDialog : public QDialog {
    Q_OBJECT
public:
    explicit RowsCountDialog(InterpolationWindow& window, QWidget* parent = nullptr);

    // Shown modally without blocking the caller, the field focused.
    void ShowModal();

    QLineEdit* CountEdit() const { return count_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void OkClick();

    InterpolationWindow& window_;
    QLineEdit* count_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
