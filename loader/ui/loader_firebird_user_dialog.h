#pragma once
// "Firebird user": the user name and password the loader connects with.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class LoaderFirebirdUserDialog : public QDialog {
public:
    explicit LoaderFirebirdUserDialog(QWidget* parent = nullptr);

    // Shows the dialog filled with both values; true when "&Ok" closed it,
    // and then both hold what was typed.
    bool Ask(QString& user, QString& password);

    QLineEdit* UserField() const { return user_; }
    QLineEdit* PasswordField() const { return password_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QLineEdit* user_;
    QLineEdit* password_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
