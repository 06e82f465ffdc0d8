#pragma once
// "Delete definition": removes "Count" constants of the selected library
// category from row "From #" on (both fields start at 1).

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class ConstantsLibraryWindow;
class WorkspaceBridge;

class DeleteLibraryConstantDialog : public QDialog {
    Q_OBJECT
public:
    DeleteLibraryConstantDialog(ConstantsLibraryWindow& window, WorkspaceBridge& workspace,
                                QWidget* parent = nullptr);

    // Shown modally without blocking the caller.
    void ShowModal();

    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* CountEdit() const { return count_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void OkClick();

    ConstantsLibraryWindow& window_;
    WorkspaceBridge& workspace_;
    QLineEdit* from_;
    QLineEdit* count_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
