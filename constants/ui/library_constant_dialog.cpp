/*
 * Edits the texts of one library constant, in one dialog that serves both adding and editing. Add
 * and Edit go through Open, which fills the fields and records the mode in editing_; OkClick reads
 * that mode to choose between adding and replacing. The library changes only in OkClick, so Cancel
 * leaves it as it was. After storing, the window shows the category again and selects the
 * constant.
 */
#include "constants/ui/library_constant_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "constants/ui/constants_library_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

LibraryConstantDialog::LibraryConstantDialog(ConstantsLibraryWindow& window, WorkspaceBridge& workspace,
                                             TextAreaFonts& fonts, QWidget* parent)
    : QDialog(parent), window_(window), workspace_(workspace) {
    setObjectName(QStringLiteral("TForm23"));
    setWindowTitle(QStringLiteral("Add constant"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edit1"));
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("Edit2"));
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("Edit3"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name"), name_);
    fields->addRow(QStringLiteral("Value"), value_);
    fields->addRow(QStringLiteral("Descript."), description_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    for (QWidget* field : {static_cast<QWidget*>(name_), static_cast<QWidget*>(value_),
                           static_cast<QWidget*>(description_)}) {
        fonts.Register(field);
    }
    connect(ok_, &QPushButton::clicked, this, &LibraryConstantDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &LibraryConstantDialog::reject);
    FitToContent(*this, QSize(420, 160));
}

// The index -1 marks add mode, which AddMode() tests as a negative number.
void LibraryConstantDialog::Add() { Open(QStringLiteral("Add constant"), -1, {}, {}, {}); }

void LibraryConstantDialog::Edit(int index, const QString& name, const QString& value, const QString& description) {
    Open(QStringLiteral("Edit constant"), index, name, value, description);
}

void LibraryConstantDialog::Open(const QString& caption, int editing, const QString& name, const QString& value,
                                 const QString& description) {
    setWindowTitle(caption);
    // The dialog is reused, so the mode is set at every opening; an index left from an earlier
    // edit would make Ok replace that constant instead of adding one.
    editing_ = editing;
    name_->setText(name);
    value_->setText(value);
    description_->setText(description);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void LibraryConstantDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus goes to Ok, not to the name field, so Enter right after opening accepts the texts
    // as they stand.
    ok_->setFocus();
}

void LibraryConstantDialog::OkClick() {
    // This comes before the checks, so the search is cleared even when nothing is stored.
    window_.ClearSearch();
    const int category = window_.SelectedCategory();
    const QString name = name_->text().trimmed();
    // With no category selected or a blank name, nothing is stored and the dialog stays open
    // without a message. The name is trimmed first, so "  g " counts as "g" and "   " as blank;
    // value and description keep their spaces.
    if (category < 0 || name.isEmpty()) return;
    auto& library = window_.Library();
    const std::string value = ToSessionText(value_->text());
    const std::string description = ToSessionText(description_->text());
    auto stored = AddMode() ? library.AddConstant(category, ToSessionText(name), value, description)
                            : library.EditConstant(category, editing_, ToSessionText(name), value, description);
    // A refusal shows the library's own error text and keeps the fields for another try.
    if (!stored.ok()) {
        workspace_.Messages().ShowMessage(this, ToWidgetText(stored.error()));
        return;
    }
    // The order matters: ShowCategory refills the search selector, and only then can
    // ChooseConstant find a new or renamed constant there. It gets the trimmed name, the same text
    // that was stored.
    window_.ShowCategory();
    window_.ChooseConstant(name);
    accept();
}

}  // namespace numora::ui
