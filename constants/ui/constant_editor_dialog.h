#pragma once
// The constant editor "Edit constants": name, expression and description of
// one row of the constants list. "&Ok" stores it through the workspace's
// add-or-replace; closing the editor empties the workspace's results pane,
// where the editor's own evaluation errors appear.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace numora::constants {
class ConstantsList;
}

namespace numora::ui {

class TextAreaFonts;
class WorkspaceBridge;

class ConstantEditorDialog : public QDialog {
    Q_OBJECT
public:
    ConstantEditorDialog(WorkspaceBridge& workspace, constants::ConstantsList& list, TextAreaFonts& fonts,
            QWidget* parent = nullptr);

    // Fills the fields for row `row` and shows the editor modally (without
    // blocking the caller). `nameEditable` is false for the control variables.
    void Edit(int row, const QString& name, const QString& expression, const QString& description,
              bool nameEditable);

    int Row() const { return row_; }
    QLineEdit* NameEdit() const { return name_; }
    QPlainTextEdit* ExpressionEdit() const { return expression_; }
    QPlainTextEdit* DescriptionEdit() const { return description_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OkClick();

    WorkspaceBridge& workspace_;
    constants::ConstantsList& list_;
    QLineEdit* name_;
    QPlainTextEdit* expression_;
    QPlainTextEdit* description_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int row_ = 0;
};

}  // namespace numora::ui
