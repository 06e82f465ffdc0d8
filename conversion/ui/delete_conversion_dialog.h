#pragma once
// "Delete definition": rows "From #" on, "Count" of them, of the table
// window's selected category.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class ConversionTableWindow;

class DeleteConversionDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteConversionDialog(ConversionTableWindow& table, QWidget* parent = nullptr);

    void ShowModal();

    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* CountEdit() const { return count_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void OkClick();

    ConversionTableWindow& table_;
    QLineEdit* from_;
    QLineEdit* count_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
