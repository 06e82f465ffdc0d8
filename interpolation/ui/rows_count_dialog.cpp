/*
 * Asks for a row count in one text field and hands the text, unparsed, to the table as the new
 * size of the active sheet. The table judges the text; OkClick then either reports its message or
 * has the window refill that sheet's grid and closes the dialog.
 */
#include "interpolation/ui/rows_count_dialog.h"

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

RowsCountDialog::RowsCountDialog(InterpolationWindow& window, QWidget* parent) : QDialog(parent), window_(window) {
    setObjectName(QStringLiteral("TForm27"));
    setWindowTitle(QStringLiteral("Rows count"));
    FitToContent(*this, QSize());
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("Edit1"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &RowsCountDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &RowsCountDialog::reject);
}

void RowsCountDialog::ShowModal() {
    // Modality must be set before show(): Qt does not apply a change to a window that is already
    // visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    count_->setFocus();
}

void RowsCountDialog::OkClick() {
    const int sheet = window_.ActiveSheet();
    const interpolation::TableChange change = window_.Table().SetRowCount(sheet, ToSessionText(count_->text()));
    // A message means refusal: the dialog stays open with the text still in the field for
    // correction, and the grid is left alone.
    if (!change.message.empty()) {
        window_.Workspace().Messages().ShowMessage(this, ToWidgetText(change.message));
        return;
    }
    window_.FillGrid(sheet);
    accept();
}

}  // namespace numora::ui
