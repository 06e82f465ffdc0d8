/*
 * Collects two units from combo boxes filled by SetUnits and reports them through callbacks as
 * vertex numbers. A finished dialog ends in one of two ways: OkClick hides it and calls chosen_,
 * or reject() closes it and calls cancelled_. The callbacks are invoked without a test, so each
 * must hold a function.
 */
#include "conversion/ui/path_ends_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "conversion/graph_messages.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

PathEndsDialog::PathEndsDialog(std::function<void(int, int)> chosen, std::function<void()> cancelled,
                               std::function<void(const QString&)> message, QWidget* parent)
    : QDialog(parent), chosen_(std::move(chosen)), cancelled_(std::move(cancelled)), message_(std::move(message)) {
    setObjectName(QStringLiteral("TgrfForm4"));
    FitToContent(*this, QSize());
    setModal(true);
    begin_ = new QComboBox(this);
    begin_->setObjectName(QStringLiteral("ComboBox1"));
    end_ = new QComboBox(this);
    end_->setObjectName(QStringLiteral("ComboBox2"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    ok_->setDefault(true);
    auto* fields = new QFormLayout;
    fields->addRow(ToWidgetText(conversion::kBeginVertex), begin_);
    fields->addRow(ToWidgetText(conversion::kEndVertex), end_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &PathEndsDialog::OkClick);
    // Goes to the class's own reject(), the virtual that QDialog also calls for Escape, so both
    // ways out run cancelled_.
    connect(cancel_, &QPushButton::clicked, this, &PathEndsDialog::reject);
}

void PathEndsDialog::SetUnits(const std::vector<std::string>& names) {
    for (auto* box : {begin_, end_}) {
        box->clear();
        for (const auto& name : names) box->addItem(ToWidgetText(name));
        // Adding the first item to an empty combo box selects it; going back to -1 lets OkClick
        // notice a unit that was not picked.
        box->setCurrentIndex(-1);
    }
}

void PathEndsDialog::OkClick() {
    if (begin_->currentIndex() < 0 || end_->currentIndex() < 0) {
        message_(ToWidgetText(conversion::kPleaseEnterUnits));
        return;
    }
    // Combo indexes start at 0 and vertex numbers at 1: the third unit, index 2, becomes vertex 3.
    const int b = begin_->currentIndex() + 1;
    const int e = end_->currentIndex() + 1;
    // Hides instead of rejecting, so cancelled_ does not run, and does so first so that chosen_
    // starts with the dialog already gone.
    hide();
    chosen_(b, e);
}

void PathEndsDialog::reject() {
    QDialog::reject();
    cancelled_();
}

}  // namespace numora::ui
