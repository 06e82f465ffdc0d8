#pragma once
// The function variable dialog ("Function variable"): one "Name:" field and
// "&Ok" / "&Cancel". Its field is the live source of the function variable:
// each evaluation of the definitions checks the field's text first.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class MessageService;
class TextAreaFonts;
class WorkspaceBridge;

inline constexpr char kIncorrectFunctionVariable[] = "Incorrect name of function variable (must not be constant)";

class FunctionVariableDialog : public QDialog {
    Q_OBJECT
public:
    FunctionVariableDialog(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Shown modally without blocking the caller.
    void ShowModal();

public slots:
    void reject() override;  // "&Cancel" and Esc

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OkClick();
    void ShowField();

    WorkspaceBridge& workspace_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString remembered_;
};

}  // namespace numora::ui
