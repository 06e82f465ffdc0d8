#pragma once
// The delete dialog "Delete constants": "From #" (7 each time the dialog is
// activated) and "Count" (initially 1); "&Ok" deletes through the workspace.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::constants {
class ConstantsList;
}

namespace numora::ui {

class WorkspaceBridge;

class DeleteConstantDialog : public QDialog {
    Q_OBJECT
public:
    DeleteConstantDialog(WorkspaceBridge& workspace, constants::ConstantsList& list, QWidget* parent = nullptr);

    // Shown modally without blocking the caller.
    void ShowModal();

    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* CountEdit() const { return count_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    bool event(QEvent* event) override;

private:
    void OkClick();

    WorkspaceBridge& workspace_;
    constants::ConstantsList& list_;
    QLineEdit* from_;
    QLineEdit* count_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
