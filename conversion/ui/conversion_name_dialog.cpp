/*
 * Asks for one name and uses it to add or rename a category or a unit. Open stores the mode and
 * fills the field, and OkClick later acts on that mode through the conversion session. Both read
 * the selected category, and unit A for a unit edit, when they run. After a change the lists are
 * refilled before Changed tells the listeners, and the dialog closes; most refusals leave it open
 * with the typed name.
 */
#include "conversion/ui/conversion_name_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "conversion/conversion_messages.h"
#include "conversion/ui/conversion_definition_dialog.h"
#include "conversion/ui/conversion_table_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

ConversionNameDialog::ConversionNameDialog(ConversionTableWindow& table, ConversionDefinitionDialog& editor,
                                           TextAreaFonts& fonts, QWidget* parent)
    : QDialog(parent), table_(table), editor_(editor) {
    setObjectName(QStringLiteral("TForm20"));
    FitToContent(*this, QSize());
    name_ = new QLineEdit(QStringLiteral("x"), this);
    name_->setObjectName(QStringLiteral("Edit1"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    // Enter in the name field presses Ok.
    ok_->setDefault(true);
    fonts.Register(name_);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &ConversionNameDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ConversionNameDialog::Open(Mode mode) {
    mode_ = mode;
    const int c = table_.SelectedCategory();
    const auto& table = table_.Conversions().Table();
    switch (mode) {
        case Mode::AddCategory:
            setWindowTitle(ToWidgetText(conversion::kAddCategoryCaption));
            name_->clear();
            break;
        case Mode::EditCategory:
            setWindowTitle(ToWidgetText(conversion::kEditCategoryCaption));
            // With no category selected c is -1, which must not be used as an index, so the field
            // stays empty.
            name_->setText(c >= 0 ? ToWidgetText(table.Category(c).name) : QString());
            break;
        case Mode::AddUnit:
            setWindowTitle(ToWidgetText(conversion::kAddUnitCaption));
            name_->clear();
            break;
        case Mode::EditUnit: {
            setWindowTitle(ToWidgetText(conversion::kEditUnitCaption));
            // The unit to rename is the one chosen as unit A in the definition editor, -1 if none.
            const int unit = editor_.UnitA();
            name_->setText(c >= 0 && unit >= 0 ? ToWidgetText(table.Category(c).list.UnitName(unit)) : QString());
            break;
        }
    }
    // Qt applies a new modality only when a window is shown, so it is set before show. show
    // returns at once; the outcome is handled in OkClick.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    name_->setFocus();
}

void ConversionNameDialog::OkClick() {
    auto& conversions = table_.Conversions();
    const std::string name = ToSessionText(name_->text());
    const int c = table_.SelectedCategory();
    const auto shown = [&](const std::string& message) { conversions.ShowMessage(message); };
    switch (mode_) {
        case Mode::AddCategory:
        case Mode::EditCategory: {
            // Only a rename needs a selected category; adding works with none.
            if (mode_ == Mode::EditCategory && c < 0) return;
            const auto done = mode_ == Mode::AddCategory ? conversions.AddCategory(name)
                                                         : conversions.RenameCategory(c, name);
            // A refused duplicate still leaves the dialog as a change would.
            if (!done.ok()) {
                shown(done.error());
                // Other errors keep the dialog open so that the name can be corrected.
                if (done.error() != conversion::kDuplicateCategory) return;
            }
            // Refilled from the table with no category selected, which also empties the grid and
            // the editor's unit lists.
            table_.FillCategories(-1);
            table_.Changed();
            accept();
            return;
        }
        case Mode::AddUnit: {
            if (c < 0) return;
            const auto added = conversions.AddUnit(c, name);
            if (!added.ok()) {
                shown(added.message());
                return;
            }
            // Called without arguments, this leaves neither unit selected in the editor.
            editor_.FillUnits();
            table_.Changed();
            accept();
            return;
        }
        case Mode::EditUnit: {
            const int unit = editor_.UnitA();
            if (c < 0 || unit < 0) return;
            const auto edited = conversions.EditUnit(c, unit, name);
            if (!edited.ok()) {
                shown(edited.message());
                // After an internal error the dialog doesn't stay open for another try: the
                // categories are read again, the selection is dropped, and the code goes on to
                // refresh and close.
                if (edited.message() != conversion::kInternalError) return;
                table_.FillCategories(-1);
            }
            editor_.FillUnits();
            // The grid shows unit names, so a rename changes its cells even though no definition
            // was edited.
            table_.FillGrid();
            table_.Changed();
            accept();
            return;
        }
    }
}

}  // namespace numora::ui
