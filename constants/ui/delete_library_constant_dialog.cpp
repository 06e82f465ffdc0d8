/*
 * Deletes a range of constants from the category selected in the library window. Ok passes the
 * library, the category and both field texts to DeleteLibraryConstants, which asks the user
 * through a callback, and then has the window show the category again. Unlike a change to the
 * constants list, this does not go through a workspace run, as the library belongs to the window.
 */
#include "constants/ui/delete_library_constant_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "constants/library_deletion.h"
#include "constants/ui/constants_library_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

DeleteLibraryConstantDialog::DeleteLibraryConstantDialog(ConstantsLibraryWindow& window, WorkspaceBridge& workspace,
                                                         QWidget* parent)
    : QDialog(parent), window_(window), workspace_(workspace) {
    setObjectName(QStringLiteral("TForm24"));
    setWindowTitle(QStringLiteral("Delete definition"));
    FitToContent(*this, QSize());
    // Both fields are set only here, so a reopened dialog still shows the numbers typed last.
    from_ = new QLineEdit(QStringLiteral("1"), this);
    from_->setObjectName(QStringLiteral("Edit1"));
    count_ = new QLineEdit(QStringLiteral("1"), this);
    count_->setObjectName(QStringLiteral("Edit2"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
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

    connect(ok_, &QPushButton::clicked, this, &DeleteLibraryConstantDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &DeleteLibraryConstantDialog::reject);
}

void DeleteLibraryConstantDialog::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void DeleteLibraryConstantDialog::OkClick() {
    const auto confirm = [this](std::string_view question) {
        return workspace_.Messages().Confirm(this, ToWidgetText(question));
    };
    // The category is read at the click, not when the dialog opens.
    const constants::LibraryDeletion deletion =
        constants::DeleteLibraryConstants(window_.Library(), window_.SelectedCategory(), ToSessionText(from_->text()),
                                          ToSessionText(count_->text()), confirm);
    if (!deletion.message.empty()) workspace_.Messages().ShowMessage(this, ToWidgetText(deletion.message));
    // Without a deletion the dialog stays open with its numbers, so they can be corrected or
    // cancelled.
    if (!deletion.deleted) return;
    // The grid must be filled again because later rows move up: with From 2 and Count 2, the
    // former row 4 becomes row 2.
    window_.ShowCategory();
    accept();
}

}  // namespace numora::ui
