/*
 * Asks for a category's name and applies it to the library held by the library window. Adding and
 * renaming share one opening routine, which records the mode and prefills the field; the OK
 * handler later reads that mode to choose the library call. A successful change refills the
 * window's category list before the dialog closes.
 */
#include "constants/ui/category_name_dialog.h"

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

CategoryNameDialog::CategoryNameDialog(ConstantsLibraryWindow& window, WorkspaceBridge& workspace,
                                       TextAreaFonts& fonts, QWidget* parent)
    : QDialog(parent), window_(window), workspace_(workspace) {
    setObjectName(QStringLiteral("TForm25"));
    setWindowTitle(QStringLiteral("Add constant category"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edit1"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    ok_->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    fonts.Register(name_);

    connect(ok_, &QPushButton::clicked, this, &CategoryNameDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &CategoryNameDialog::reject);
    FitToContent(*this, QSize(360, 100));
}

void CategoryNameDialog::Add() { Open(QStringLiteral("Add constant category"), true, {}); }

void CategoryNameDialog::Edit(const QString& name) { Open(QStringLiteral("Edit constant category"), false, name); }

// The same dialog object serves both modes, so caption, mode, text and focus are set afresh on
// each opening. The modality comes before show because Qt does not apply a change of it to a
// window that is already visible.
void CategoryNameDialog::Open(const QString& caption, bool addMode, const QString& name) {
    setWindowTitle(caption);
    addMode_ = addMode;
    name_->setText(name);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    name_->setFocus();
}

void CategoryNameDialog::OkClick() {
    const std::string name = ToSessionText(name_->text());
    auto& library = window_.Library();
    const int selected = window_.SelectedCategory();
    // A rename needs a selected category; without one the click does nothing and the dialog stays
    // open. Adding needs no selection.
    if (!addMode_ && selected < 0) return;
    auto changed = addMode_ ? library.AddCategory(name) : library.RenameCategory(selected, name);
    if (!changed.ok()) {
        workspace_.Messages().ShowMessage(this, ToWidgetText(changed.error()));
        return;
    }
    // Passing false leaves no category selected, so the grid shows its empty form until the user
    // picks one, after a rename as well.
    window_.FillCategories(false);
    accept();
}

}  // namespace numora::ui
