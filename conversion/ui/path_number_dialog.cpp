/*
 * Asks for the number of a path and passes it to select_ once it parses as an integer and lies
 * between 1 and the current count. Input that fails either test brings a message and leaves the
 * dialog open for another try. Whichever way the dialog is hidden, hideEvent runs hidden_, so the
 * owner needs no separate handling for Ok and Cancel.
 */
#include "conversion/ui/path_number_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "conversion/graph_messages.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

PathNumberDialog::PathNumberDialog(std::function<int()> count, std::function<void(int)> select,
                                   std::function<void()> hidden, std::function<void(const QString&)> message,
                                   QWidget* parent)
    : QDialog(parent),
      count_(std::move(count)),
      select_(std::move(select)),
      hidden_(std::move(hidden)),
      message_(std::move(message)) {
    setObjectName(QStringLiteral("TgrfForm2"));
    setWindowTitle(ToWidgetText(conversion::kPathNumberCaption));
    FitToContent(*this, QSize());
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit1"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    ok_->setDefault(true);
    auto* fields = new QFormLayout;
    fields->addRow(ToWidgetText(conversion::kPathLabel), number_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &PathNumberDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void PathNumberDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    number_->setFocus();
}

// Ok, Cancel and Escape all hide the dialog and so meet here; a call in OkClick or reject() as
// well would run hidden_ twice.
void PathNumberDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    hidden_();
}

void PathNumberDialog::OkClick() {
    const QString text = number_->text().trimmed();
    bool ok = false;
    const int k = text.toInt(&ok);
    // Empty text, "2.5" and numbers too large for an int all fail here. The message quotes the
    // text as typed, with its outer spaces.
    if (!ok) {
        message_(QStringLiteral("'") + number_->text() + ToWidgetText(conversion::kNotAnInteger));
        return;
    }
    // Asked for at each Ok, so the limit follows the paths found by then. With 4 paths, 1 to 4
    // pass while 0 and 5 are refused; with none, every number is refused.
    const int count = count_();
    if (k < 1 || k > count) {
        message_(ToWidgetText(conversion::kNumberBetween) + QString::number(count));
        return;
    }
    // Must precede accept(), which hides the dialog and thereby runs hidden_: the path is marked
    // before the owner hears that the dialog has gone.
    select_(k);
    accept();
}

}  // namespace numora::ui
