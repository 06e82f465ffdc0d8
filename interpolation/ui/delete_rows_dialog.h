#pragma once
// The dialog "Delete rows": "From #" and "Count" (both 1 at first) rows of
// the active sheet.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class InterpolationWindow;

class DeleteRowsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteRowsDialog(InterpolationWindow& window, QWidget* parent = nullptr);

    // Shown modally without blocking the caller.
    void ShowModal();

    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* CountEdit() const { return count_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void OkClick();

    InterpolationWindow& window_;
    QLineEdit* from_;
    QLineEdit* count_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
