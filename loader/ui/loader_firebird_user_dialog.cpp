/*
 * Runs a modal form with two text fields as one blocking question. The constructor builds the
 * widgets once, and each Ask call refills them from the caller's strings, waits for the answer and
 * copies the text back only on acceptance. After a cancel the caller's strings are unchanged.
 */
#include "loader/ui/loader_firebird_user_dialog.h"
#include "workspace/ui/content_fit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace numora::ui {

LoaderFirebirdUserDialog::LoaderFirebirdUserDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Firebird user"));
    FitToContent(*this, QSize());
    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("Edit1"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edit2"));
    password_->setEchoMode(QLineEdit::Password);
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    // Return pressed in either field accepts the form.
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User:"), user_);
    form->addRow(QStringLiteral("Password:"), password_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

bool LoaderFirebirdUserDialog::Ask(QString& user, QString& password) {
    // The same widgets serve each call, so text left from a cancelled attempt must be overwritten
    // here.
    user_->setText(user);
    password_->setText(password);
    user_->setFocus();
    // Closing the dialog by Escape or its frame counts as rejection too.
    if (exec() != QDialog::Accepted) return false;
    user = user_->text();
    password = password_->text();
    return true;
}

}  // namespace numora::ui
