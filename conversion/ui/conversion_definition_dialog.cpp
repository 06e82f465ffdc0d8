/*
 * Runs the form that adds or edits one definition, two units and a conversion text each way, in
 * the table window's selected category. `OpenForAdd` and `OpenForEdit` set `row_` (-1 for a new
 * definition), fill the fields and show the dialog without waiting for an answer. The work is
 * finished in `OkClick`, which hands the fields to the table's store and, on success, refreshes
 * the table window and closes. The same dialog object can be opened again and again, so each
 * opening must reset `row_`, the title and all fields.
 */
#include "conversion/ui/conversion_definition_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "conversion/conversion_messages.h"
#include "conversion/ui/conversion_name_dialog.h"
#include "conversion/ui/conversion_table_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

// A number box follows its combo box: the 1-based position, or nothing.
void Follow(QComboBox* box, QLineEdit* number) {
    // The two connections do not chase each other: `setText` does not raise `textEdited`, which
    // comes only from the user's own edits. The receiver given as third argument ends each
    // connection when that widget is destroyed.
    QObject::connect(box, &QComboBox::currentIndexChanged, number, [box, number](int index) {
        // While the user types here, the combo box changes as a result of the typing. Writing back
        // then would wipe a number out of range, since selecting nothing sets an empty text.
        if (!number->hasFocus()) number->setText(index >= 0 ? QString::number(index + 1) : QString());
        (void)box;
    });
    // Typing selects: a number outside 1..count selects nothing, a text
    // that is not a number turns into "0".
    QObject::connect(number, &QLineEdit::textEdited, box, [box, number](const QString& text) {
        // An emptied box deselects the unit and stays empty, unlike a text that is no number.
        if (text.trimmed().isEmpty()) {
            box->setCurrentIndex(-1);
            return;
        }
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (!ok) {
            box->setCurrentIndex(-1);
            // Replaced once the line edit has finished its own edit, which
            // would otherwise put the typed text back.
            QMetaObject::invokeMethod(number, [number] { number->setText(QStringLiteral("0")); }, Qt::QueuedConnection);
            return;
        }
        // Turns the typed position into an index from 0: with 5 units, "3" selects index 2, while
        // "0" and "6" select nothing.
        box->setCurrentIndex(n >= 1 && n <= box->count() ? n - 1 : -1);
    });
}

}  // namespace

ConversionDefinitionDialog::ConversionDefinitionDialog(ConversionTableWindow& table, TextAreaFonts& fonts,
                                                       QWidget* parent)
    : QDialog(parent), table_(table), engine_(table.Conversions().MakeEditorEngine()) {
    setObjectName(QStringLiteral("TForm18"));
    setWindowTitle(ToWidgetText(conversion::kAddDefinitionCaption));
    FitToContent(*this, QSize());
    unitA_ = new QComboBox(this);
    unitA_->setObjectName(QStringLiteral("ComboBox1"));
    unitB_ = new QComboBox(this);
    unitB_->setObjectName(QStringLiteral("ComboBox2"));
    numberA_ = new QLineEdit(QStringLiteral("1"), this);
    numberA_->setObjectName(QStringLiteral("Edit1"));
    numberB_ = new QLineEdit(QStringLiteral("1"), this);
    numberB_->setObjectName(QStringLiteral("Edit2"));
    editUnit_ = new QPushButton(QStringLiteral("&Edit..."), this);
    editUnit_->setObjectName(QStringLiteral("Button3"));
    addUnit_ = new QPushButton(QStringLiteral("&Add..."), this);
    addUnit_->setObjectName(QStringLiteral("Button4"));
    aToB_ = new QLineEdit(this);
    aToB_->setObjectName(QStringLiteral("Edit3"));
    bToA_ = new QLineEdit(this);
    bToA_->setObjectName(QStringLiteral("Edit4"));
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button2"));
    // Enter pressed in one of the text fields acts as a click on Ok.
    ok_->setDefault(true);
    fonts.Register(aToB_);
    fonts.Register(bToA_);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Unit A"), this), 0, 0);
    grid->addWidget(unitA_, 0, 1);
    grid->addWidget(numberA_, 0, 2);
    grid->addWidget(editUnit_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Unit B"), this), 1, 0);
    grid->addWidget(unitB_, 1, 1);
    grid->addWidget(numberB_, 1, 2);
    grid->addWidget(addUnit_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("A => B"), this), 2, 0);
    grid->addWidget(aToB_, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("B => A"), this), 3, 0);
    grid->addWidget(bToA_, 3, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    Follow(unitA_, numberA_);
    Follow(unitB_, numberB_);
    connect(ok_, &QPushButton::clicked, this, &ConversionDefinitionDialog::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(addUnit_, &QPushButton::clicked, this, [this] {
        // Without a name dialog attached, the Add and Edit buttons do nothing.
        if (names_ != nullptr) names_->Open(ConversionNameDialog::Mode::AddUnit);
    });
    connect(editUnit_, &QPushButton::clicked, this, [this] {
        if (names_ != nullptr) names_->Open(ConversionNameDialog::Mode::EditUnit);
    });
}

ConversionDefinitionDialog::~ConversionDefinitionDialog() = default;

// Counts from 0, and is -1 when no unit is selected.
int ConversionDefinitionDialog::UnitA() const { return unitA_->currentIndex(); }

void ConversionDefinitionDialog::FillUnits(int a, int b) {
    const int c = table_.SelectedCategory();
    for (QComboBox* box : {unitA_, unitB_}) {
        // Clearing a combo box and adding its first item both change the current index. Blocked
        // signals keep `Follow` from writing those passing values into the number boxes. The
        // blocker lasts for one turn of the loop, so the selections made after it do send signals.
        const QSignalBlocker blocker(box);
        box->clear();
        // With no category selected, both boxes stay empty.
        if (c < 0) continue;
        for (const auto& unit : table_.Conversions().Table().Category(c).list.Units()) {
            box->addItem(ToWidgetText(unit.name));
        }
    }
    unitA_->setCurrentIndex(a);
    unitB_->setCurrentIndex(b);
    // Set directly because `Follow` may not do it: a filled box already stands at index 0, so
    // selecting 0 sends no signal, and a number box with the focus is skipped.
    numberA_->setText(a >= 0 ? QString::number(a + 1) : QString());
    numberB_->setText(b >= 0 ? QString::number(b + 1) : QString());
}

// Opens even when no category is selected; `OkClick` then returns without storing.
void ConversionDefinitionDialog::OpenForAdd() {
    row_ = -1;
    setWindowTitle(ToWidgetText(conversion::kAddDefinitionCaption));
    FillUnits();
    aToB_->clear();
    bToA_->clear();
    ShowModal();
}

void ConversionDefinitionDialog::OpenForEdit(int row) {
    const int c = table_.SelectedCategory();
    if (c < 0) return;
    // A row outside the list throws here, before `row_` or any field has changed.
    const auto& d = table_.Conversions().Table().Category(c).list.definitions.at(static_cast<std::size_t>(row));
    row_ = row;
    setWindowTitle(ToWidgetText(conversion::kEditDefinitionCaption));
    FillUnits(d.unitA, d.unitB);
    aToB_->setText(ToWidgetText(d.AToB()));
    bToA_->setText(ToWidgetText(d.BToA()));
    ShowModal();
}

// Modality is set before `show` because it has no effect on a window already visible. Unlike
// `exec`, this returns at once, so callers cannot read a result after it.
void ConversionDefinitionDialog::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void ConversionDefinitionDialog::OkClick() {
    // The category is looked up again at the click, so the definition goes into the one selected
    // now and not one remembered from opening.
    const int c = table_.SelectedCategory();
    if (c < 0) return;
    const auto stored = table_.Conversions().StoreDefinition(c, row_, unitA_->currentIndex(), unitB_->currentIndex(),
                                                             ToSessionText(aToB_->text()),
                                                             ToSessionText(bToA_->text()), *engine_);
    // When nothing was stored the dialog stays open with the user's input intact.
    if (!stored) return;
    table_.SetCurrentRow(*stored);
    table_.FillGrid();
    table_.Changed();
    accept();
}

}  // namespace numora::ui
