/*
 * Lets the user remove a run of definitions from the category selected in the table window. The
 * two fields go as typed text to the ConversionSession, together with a callback for a yes/no
 * question, so nothing is parsed here. The result decides what follows: its message is shown, and
 * its closed flag says whether the grid is refilled and the dialog ends.
 */
#include "conversion/ui/delete_conversion_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "conversion/conversion_messages.h"
#include "conversion/ui/conversion_table_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

DeleteConversionDialog::DeleteConversionDialog(ConversionTableWindow& table, QWidget* parent)
    : QDialog(parent), table_(table) {
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(ToWidgetText(conversion::kDeleteDefinitionCaption));
    FitToContent(*this, QSize());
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
    connect(ok_, &QPushButton::clicked, this, &DeleteConversionDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns at once, since show() does not wait as exec() would; the outcome is handled in OkClick.
// The modality is set first because Qt applies it only when a window is shown. Both fields keep
// their last text.
void DeleteConversionDialog::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void DeleteConversionDialog::OkClick() {
    auto& conversions = table_.Conversions();
    const auto confirm = [this](std::string_view question) {
        return table_.Workspace().Messages().Confirm(this, ToWidgetText(question));
    };
    const auto deletion = conversions.DeleteDefinitions(table_.SelectedCategory(), ToSessionText(from_->text()),
                                                        ToSessionText(count_->text()), confirm);
    // Comes before the closed test, so that a result which keeps the dialog open can still tell
    // the user why.
    if (!deletion.message.empty()) conversions.ShowMessage(deletion.message);
    if (!deletion.closed) return;
    // A remembered row would name another definition once rows move up: with the first two
    // deleted, old row 4 is now row 2.
    table_.SetCurrentRow(-1);
    table_.FillGrid();
    accept();
}

}  // namespace numora::ui
