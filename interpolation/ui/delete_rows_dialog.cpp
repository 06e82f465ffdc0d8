/*
 * Collects a first row and a count and hands both texts to the table, which parses them, checks
 * them and decides whether to ask the user. The dialog lends it the question box and acts on the
 * result: a message is shown and the dialog stays open, while a change refills the sheet's grid
 * and closes it.
 */
#include "interpolation/ui/delete_rows_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "interpolation/interpolation_table.h"
#include "interpolation/ui/interpolation_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

// The window is kept by reference and must outlive the dialog. The child widgets belong to the
// dialog and are deleted with it.
DeleteRowsDialog::DeleteRowsDialog(InterpolationWindow& window, QWidget* parent) : QDialog(parent), window_(window) {
    setObjectName(QStringLiteral("TForm28"));
    setWindowTitle(QStringLiteral("Delete rows"));
    FitToContent(*this, QSize());
    from_ = new QLineEdit(QStringLiteral("1"), this);
    from_->setObjectName(QStringLiteral("Edit1"));
    count_ = new QLineEdit(QStringLiteral("1"), this);
    count_->setObjectName(QStringLiteral("Edit2"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("From #"), from_);
    fields->addRow(QStringLiteral("Count"), count_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Connected to OkClick and not to accept, because a refused entry must leave the dialog open.
    connect(ok_, &QPushButton::clicked, this, &DeleteRowsDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &DeleteRowsDialog::reject);
}

void DeleteRowsDialog::ShowModal() {
    // Set before show, since a change of modality does not take effect on a window already
    // visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void DeleteRowsDialog::OkClick() {
    // Read once, so that the deletion and the refill concern the same sheet.
    const int sheet = window_.ActiveSheet();
    MessageService& messages = window_.Workspace().Messages();
    const interpolation::TableChange change = window_.Table().DeleteRows(
        sheet, ToSessionText(from_->text()), ToSessionText(count_->text()),
        [this, &messages](std::string_view question) { return messages.Confirm(this, ToWidgetText(question)); });
    if (!change.message.empty()) {
        messages.ShowMessage(this, ToWidgetText(change.message));
        return;
    }
    // No message and no change means that the user declined or the sheet has a single row; the
    // fields stay for another try.
    if (!change.changed) return;
    window_.FillGrid(sheet);
    accept();
}

}  // namespace numora::ui
