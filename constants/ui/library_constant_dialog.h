#pragma once
// One library constant, "Add constant" or "Edit constant": Name, Value and
// "Descript.". "&Ok" stores it in the selected category; a refusal (a name
// the category holds, a text the library file cannot carry) is shown and the
// dialog stays open.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class ConstantsLibraryWindow;
class TextAreaFonts;
class WorkspaceBridge;

class LibraryConstantDialog : public QDialog {
    Q_OBJECT
public:
    LibraryConstantDialog(ConstantsLibraryWindow& window, WorkspaceBridge& workspace, TextAreaFonts& fonts,
                          QWidget* parent = nullptr);

    // Add mode with empty fields, shown modally (without blocking the caller).
    void Add();
    // Edit mode on constant `index` of the selected category.
    void Edit(int index, const QString& name, const QString& value, const QString& description);
    bool AddMode() const { return editing_ < 0; }

    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* ValueEdit() const { return value_; }
    QLineEdit* DescriptionEdit() const { return description_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Open(const QString& caption, int editing, const QString& name, const QString& value,
              const QString& description);
    void OkClick();

    ConstantsLibraryWindow& window_;
    WorkspaceBridge& workspace_;
    QLineEdit* name_;
    QLineEdit* value_;
    QLineEdit* description_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int editing_ = -1;
};

}  // namespace numora::ui
