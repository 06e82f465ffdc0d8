/*
 * Edits one row of the constants list in a dialog that is filled, shown and reused for row after
 * row. The caller hands over the row and its texts, and the OK handler passes the edited texts
 * with the remembered row to the list inside a workspace run. The dialog closes only when the list
 * reports the constant as stored. No layout object is used: the resize handler places every child
 * itself, finding the labels by object name.
 */
#include "constants/ui/constant_editor_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "constants/constants_list.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {
constexpr int kMargin = 8;
constexpr int kLabelHeight = 18;
}  // namespace

ConstantEditorDialog::ConstantEditorDialog(WorkspaceBridge& workspace, constants::ConstantsList& list, TextAreaFonts& fonts, QWidget* parent)
    : QDialog(parent), workspace_(workspace), list_(list) {
    setObjectName(QStringLiteral("TForm11"));
    setWindowTitle(QStringLiteral("Edit constants"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edit1"));
    expression_ = new QPlainTextEdit(this);
    TabMovesFocus(*expression_);
    expression_->setObjectName(QStringLiteral("Memo1"));
    description_ = new QPlainTextEdit(this);
    TabMovesFocus(*description_);
    description_->setObjectName(QStringLiteral("Memo2"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    // The casts give the three pairs one common type, which the braced list needs. The object
    // names formed here, such as "LabelName", are the keys by which resizeEvent finds the labels,
    // so the texts must match in both places.
    for (auto [text, buddy] : {std::pair{"Name", static_cast<QWidget*>(name_)},
                               std::pair{"Expression", static_cast<QWidget*>(expression_)},
                               std::pair{"Description", static_cast<QWidget*>(description_)}}) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setBuddy(buddy);
        label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(text));
    }
    connect(ok_, &QPushButton::clicked, this, &ConstantEditorDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &ConstantEditorDialog::reject);
    fonts.Register(name_);
    fonts.Register(expression_);
    fonts.Register(description_);
    FitToContent(*this, QSize(420, 300));
}

// The name field is enabled or disabled before show, because showEvent looks at that state to
// decide where the focus goes.
void ConstantEditorDialog::Edit(int row, const QString& name, const QString& expression, const QString& description,
                   bool nameEditable) {
    row_ = row;
    name_->setText(name);
    expression_->setPlainText(expression);
    description_->setPlainText(description);
    name_->setEnabled(nameEditable);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void ConstantEditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A disabled field cannot take the focus, so a row with a fixed name starts in the expression.
    if (name_->isEnabled()) name_->setFocus();
    else expression_->setFocus();
}

// OK, Cancel and Escape all end by hiding the dialog, so clearing the results here covers each way
// out.
void ConstantEditorDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    workspace_.ClearResults();
}

void ConstantEditorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The name field is as wide as the window less 25 pixels; "&Ok" sits a
    // fifth of the width from the left, "&Cancel" as far from the right
    // plus 5 pixels; the two text areas share what is left.
    const int w = width();
    const int buttonsTop = height() - ok_->sizeHint().height() - kMargin;
    int y = kMargin;
    auto place = [&](const char* label, QWidget* field, int fieldHeight) {
        if (auto* l = findChild<QLabel*>(QStringLiteral("Label") + QString::fromLatin1(label))) {
            l->setGeometry(kMargin, y, w - 25, kLabelHeight);
        }
        y += kLabelHeight;
        field->setGeometry(kMargin, y, w - 25, fieldHeight);
        y += fieldHeight + kMargin / 2;
    };
    const int nameHeight = name_->sizeHint().height();
    // What remains above the buttons after three labels, the name field and three gaps of 4 is
    // halved, with a floor of 20 pixels. For a height of 300, a button height of 24 and a name
    // height of 22, buttonsTop is 268 and each area gets (268 - 8 - 54 - 22 - 12) / 2 = 86; the
    // last gap then ends exactly at 268.
    const int areas = std::max(20, (buttonsTop - kMargin - 3 * kLabelHeight - nameHeight - 3 * (kMargin / 2)) / 2);
    place("Name", name_, nameHeight);
    place("Expression", expression_, areas);
    place("Description", description_, areas);
    const int buttonWidth = ok_->sizeHint().width();
    ok_->setGeometry(w / 5, buttonsTop, buttonWidth, ok_->sizeHint().height());
    cancel_->setGeometry(w - w / 5 - 5 - buttonWidth, buttonsTop, buttonWidth, ok_->sizeHint().height());
}

void ConstantEditorDialog::OkClick() {
    const std::string name = ToSessionText(name_->text());
    const std::string expression = ToSessionText(expression_->toPlainText());
    const std::string description = ToSessionText(description_->toPlainText());
    // The list is refreshed in the same run as the change, and only if something was stored.
    const constants::ConstantChange change = workspace_.Run([&](workspace::WorkspaceSession&) {
        constants::ConstantChange made = list_.AddConst(row_, name, expression, description);
        if (made.stored) list_.Refresh();
        return made;
    });
    // Messages are shown whether or not the constant was stored, and before accept, since closing
    // clears the results. A refusal leaves the dialog open with the typed texts intact.
    for (const std::string& message : change.messages) workspace_.ShowMessage(ToWidgetText(message));
    if (change.stored) accept();
}

}  // namespace numora::ui
