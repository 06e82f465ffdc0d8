#pragma once
// The library category's name: "Add constant category" adds an empty
// category, "Edit constant category" renames the selected one, keeping its
// constants. A refused name is shown and the dialog stays open.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class ConstantsLibraryWindow;
class TextAreaFonts;
class WorkspaceBridge;

class CategoryNameDialog : public QDialog {
    Q_OBJECT
public:
    CategoryNameDialog(ConstantsLibraryWindow& window, WorkspaceBridge& workspace, TextAreaFonts& fonts,
                       QWidget* parent = nullptr);

    // Shown modally (without blocking the caller), empty in add mode, with
    // the category's name in edit mode.
    void Add();
    void Edit(const QString& name);
    bool AddMode() const { return addMode_; }

    QLineEdit* NameEdit() const { return name_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void Open(const QString& caption, bool addMode, const QString& name);
    void OkClick();

    ConstantsLibraryWindow& window_;
    WorkspaceBridge& workspace_;
    QLineEdit* name_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool addMode_ = true;
};

}  // namespace numora::ui
