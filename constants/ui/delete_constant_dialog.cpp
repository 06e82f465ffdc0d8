/*
 * Asks for a first row and a count and has the constants list delete that range. Ok copies both
 * texts, then runs the deletion inside the workspace with a callback that puts the list's question
 * to the user. The outcome decides whether a message appears and whether the dialog closes.
 */
#include "constants/ui/delete_constant_dialog.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "constants/constants_list.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

DeleteConstantDialog::DeleteConstantDialog(WorkspaceBridge& workspace, constants::ConstantsList& list, QWidget* parent)
    : QDialog(parent), workspace_(workspace), list_(list) {
    setObjectName(QStringLiteral("TForm12"));
    setWindowTitle(QStringLiteral("Delete constants"));
    FitToContent(*this, QSize());
    from_ = new QLineEdit(QStringLiteral("7"), this);
    from_->setObjectName(QStringLiteral("Edit1"));
    count_ = new QLineEdit(QStringLiteral("1"), this);
    count_->setObjectName(QStringLiteral("Edit2"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    // As the default button, Ok is also pressed by Enter in either field.
    ok_->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("From #"), from_);
    fields->addRow(QStringLiteral("Count"), count_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &DeleteConstantDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &DeleteConstantDialog::reject);
}

void DeleteConstantDialog::ShowModal() {
    // Modality only takes effect when a window is shown, so it is set before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

bool DeleteConstantDialog::event(QEvent* event) {
    // Each activation starts from the first user constant.
    if (event->type() == QEvent::WindowActivate) from_->setText(QStringLiteral("7"));
    return QDialog::event(event);
}

void DeleteConstantDialog::OkClick() {
    // Both texts are copied before the question can open. If the question takes the activation,
    // its return makes event() put 7 back into "From #", so a typed 12 read after that would be 7.
    const std::string from = ToSessionText(from_->text());
    const std::string count = ToSessionText(count_->text());
    const auto confirm = [this](std::string_view question) {
        return workspace_.Messages().Confirm(this, ToWidgetText(question));
    };
    const constants::ConstantsDeletion deletion = workspace_.Run([&](workspace::WorkspaceSession&) {
        return list_.DeleteConstants(from, count, confirm);
    });
    // Message and result are handled separately: a message may come with or without a deletion,
    // and the dialog closes only after a deletion.
    if (!deletion.message.empty()) workspace_.ShowMessage(ToWidgetText(deletion.message));
    if (deletion.deleted) accept();
}

}  // namespace numora::ui
