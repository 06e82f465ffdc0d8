#pragma once
// The name dialog, in four modes set before it is shown: add or edit a unit
// category (the table window's selected one), add a unit or edit the unit
// chosen as unit A in the definition editor.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::ui {

class ConversionDefinitionDialog;
class ConversionTableWindow;
class TextAreaFonts;

class ConversionNameDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { AddCategory, EditCategory, AddUnit, EditUnit };

    ConversionNameDialog(ConversionTableWindow& table, ConversionDefinitionDialog& editor, TextAreaFonts& fonts,
                         QWidget* parent = nullptr);

    // Sets the caption and the name for `mode`, then shows the dialog.
    void Open(Mode mode);
    Mode CurrentMode() const { return mode_; }

    QLineEdit* NameEdit() const { return name_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void OkClick();

    ConversionTableWindow& table_;
    ConversionDefinitionDialog& editor_;
    Mode mode_ = Mode::AddCategory;
    QLineEdit* name_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace numora::ui
