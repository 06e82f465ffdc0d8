/*
 * Edits the session's function variable in a dialog whose line edit mirrors a field held by the
 * session. Typing writes to that field, and the bridge's Changed signal brings the session's value
 * back into the edit. Ok closes the dialog only if the check leaves a name; cancelling puts back
 * the name remembered when the dialog was shown.
 */
#include "tools/ui/function_variable_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workspace/ui/content_fit.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"
#include "workspace/workspace_session.h"

namespace numora::ui {

FunctionVariableDialog::FunctionVariableDialog(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* parent)
    : QDialog(parent), workspace_(workspace) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Function variable"));
    FitToContent(*this, QSize());
    auto* label = new QLabel(QStringLiteral("Name:"), this);
    edit_ = new QLineEdit(QStringLiteral("x"), this);
    edit_->setObjectName(QStringLiteral("Edit1"));
    label->setBuddy(edit_);
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    ok_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edit_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &FunctionVariableDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &FunctionVariableDialog::reject);
    // The field is the session's: what the user types is checked by the next
    // definitions evaluation, and every check writes its result back.
    connect(edit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { workspace_.SetFunctionVariableField(text); });
    connect(&workspace_, &WorkspaceBridge::Changed, this, &FunctionVariableDialog::ShowField);
    fonts.Register(edit_);
    ShowField();
}

void FunctionVariableDialog::ShowField() {
    const QString field = workspace_.FunctionVariableField();
    // setText does not emit textEdited, so this does not write back to the session. Equal text is
    // skipped because setText would move the cursor to the end while the user types in the middle.
    if (edit_->text() != field) edit_->setText(field);
}

// Returns at once, unlike exec; the outcome is handled in OkClick and reject. The modality is set
// first because it takes effect only when the window is shown.
void FunctionVariableDialog::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void FunctionVariableDialog::showEvent(QShowEvent* event) {
    // Taken before anything is typed, as the name reject restores. Putting it in the field also
    // drops text left from an earlier check.
    remembered_ = workspace_.FunctionVariable();
    workspace_.SetFunctionVariableField(remembered_);
    ShowField();
    edit_->setFocus();
    QDialog::showEvent(event);
}

void FunctionVariableDialog::OkClick() {
    // Copied before the run, since the check writes its result back to this field.
    const std::string candidate = workspace_.Session().FunctionVariableField();
    workspace_.Run([&candidate](workspace::WorkspaceSession& s) { s.CheckFunctionVariable(candidate); });
    // An empty variable means the check refused the name; the dialog stays open for another try.
    if (workspace_.Session().FunctionVariable().empty()) {
        workspace_.ShowMessage(QString::fromLatin1(kIncorrectFunctionVariable));
        return;
    }
    workspace_.EvaluateDefinitions();
    accept();
}

// Reached by the Cancel button, by Escape and by closing the dialog, so each of them restores the
// name.
void FunctionVariableDialog::reject() {
    const std::string remembered = remembered_.toStdString();
    workspace_.Run([&remembered](workspace::WorkspaceSession& s) {
        s.CheckFunctionVariable(remembered);
        // Follows the check, which writes to the field itself, so the field ends up with exactly
        // the remembered text.
        s.SetFunctionVariableField(remembered);
    });
    QDialog::reject();
}

}  // namespace numora::ui
