/*
 * Converts the value of an expression from one unit to another within a category of the table
 * window's definitions. The window is either locked or checked, a state kept by the
 * ConversionSession and mirrored by ShowState: CheckClick fills the categories and has the
 * definitions checked, and only then can a category, units and Calculate be used. CategoryChange
 * refills both unit boxes, and CalculateClick evaluates with this window's own engine and writes
 * the caption and value. A lock reported by the session brings the window back to the state where
 * a check is needed.
 */
#include "conversion/ui/unit_converter_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "conversion/conversion_calculation.h"
#include "conversion/conversion_messages.h"
#include "conversion/ui/conversion_table_window.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

// Members are initialized in the order the class declares them, so workspace_ has to be declared
// before engine_, whose construction reads it. The table window is held by reference and must
// exist as long as this window uses it.
UnitConverterWindow::UnitConverterWindow(ConversionTableWindow& table, TextAreaFonts& fonts, QWidget* parent)
    : QMainWindow(parent),
      table_(table),
      workspace_(table.Workspace()),
      engine_(std::make_unique<TKestroComplexEval>(workspace_.Session().HostFunctions())) {
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(ToWidgetText(conversion::kConverterCaption));
    FitToContent(*this, QSize(560, 260));
    table_.Conversions().Reporter().BindBothErrors(*engine_);

    expressionGroup_ = new QGroupBox(ToWidgetText(conversion::kExpressionCaption));
    expressionGroup_->setObjectName(QStringLiteral("GroupBox1"));
    expression_ = new QPlainTextEdit(expressionGroup_);
    expression_->setObjectName(QStringLiteral("Memo1"));
    (new QVBoxLayout(expressionGroup_))->addWidget(expression_);
    auto* valueGroup = new QGroupBox(QStringLiteral("Value:"));
    valueGroup->setObjectName(QStringLiteral("GroupBox2"));
    value_ = new QPlainTextEdit(valueGroup);
    value_->setObjectName(QStringLiteral("Memo2"));
    (new QVBoxLayout(valueGroup))->addWidget(value_);
    TabMovesFocus(*expression_);
    TabMovesFocus(*value_);
    fonts.Register(expression_);
    fonts.Register(value_);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(expressionGroup_);
    splitter->addWidget(valueGroup);

    category_ = new QComboBox;
    category_->setObjectName(QStringLiteral("ComboBox1"));
    from_ = new QComboBox;
    from_->setObjectName(QStringLiteral("ComboBox2"));
    to_ = new QComboBox;
    to_->setObjectName(QStringLiteral("ComboBox3"));
    calculate_ = new QPushButton(QStringLiteral("&Calculate"));
    calculate_->setObjectName(QStringLiteral("Button1"));
    check_ = new QPushButton(QStringLiteral("C&heck conversion"));
    check_->setObjectName(QStringLiteral("Button2"));
    define_ = new QPushButton(QStringLiteral("&Define conversion"));
    define_->setObjectName(QStringLiteral("Button3"));
    auto* right = new QGridLayout;
    right->addWidget(new QLabel(QStringLiteral("Category:")), 0, 0);
    right->addWidget(category_, 0, 1);
    right->addWidget(new QLabel(QStringLiteral("From:")), 1, 0);
    right->addWidget(from_, 1, 1);
    right->addWidget(new QLabel(QStringLiteral("To:")), 2, 0);
    right->addWidget(to_, 2, 1);
    right->addWidget(calculate_, 3, 0, 1, 2);
    right->addWidget(check_, 4, 0, 1, 2);
    right->addWidget(define_, 5, 0, 1, 2);
    right->setRowStretch(6, 1);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(splitter, 1);
    layout->addLayout(right);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // A shown value belongs to the expression, units and category it was computed from, so
    // changing any of them empties it. Editing the expression also puts back the caption that a
    // calculation may have replaced.
    connect(expression_, &QPlainTextEdit::textChanged, this, [this] {
        expressionGroup_->setTitle(ToWidgetText(conversion::kExpressionCaption));
        value_->clear();
    });
    connect(from_, &QComboBox::currentIndexChanged, value_, &QPlainTextEdit::clear);
    connect(to_, &QComboBox::currentIndexChanged, value_, &QPlainTextEdit::clear);
    connect(category_, &QComboBox::currentIndexChanged, this, &UnitConverterWindow::CategoryChange);
    connect(check_, &QPushButton::clicked, this, &UnitConverterWindow::CheckClick);
    connect(calculate_, &QPushButton::clicked, this, &UnitConverterWindow::CalculateClick);
    connect(define_, &QPushButton::clicked, this, [this] {
        table_.show();
        table_.raise();
        table_.activateWindow();
    });
    // The table outlives this window only by a little; a late lock finds it gone.
    table_.Conversions().AddLockListener([window = QPointer<UnitConverterWindow>(this)] {
        if (window) window->ShowState();
    });
    // The listener reports only later locks, so the starting state has to be set here.
    ShowState();
}

UnitConverterWindow::~UnitConverterWindow() = default;

// Check and the calculation controls are enabled in turn, never together. The expression and the
// Define button stay usable in both states, so the user can type or correct definitions while
// locked.
void UnitConverterWindow::ShowState() {
    const bool checked = table_.Conversions().Checked();
    check_->setEnabled(!checked);
    calculate_->setEnabled(checked);
    category_->setEnabled(checked);
    from_->setEnabled(checked);
    to_->setEnabled(checked);
}

void UnitConverterWindow::CheckClick() {
    auto& conversions = table_.Conversions();
    {
        // Clearing and refilling would otherwise fire CategoryChange for a half-filled list. The
        // blocker ends with this scope because the selection made further down is meant to send
        // its signal.
        const QSignalBlocker blocker(category_);
        category_->clear();
        for (const auto& c : conversions.Table().Categories()) category_->addItem(ToWidgetText(c.name));
        // Undoes the automatic selection of the first item, so that choosing index 0 after a
        // successful check counts as a change. After a failed check no category is left selected.
        category_->setCurrentIndex(-1);
    }
    if (!conversions.CheckConversions()) {
        ShowState();
        return;
    }
    // Has to come before setFocus(), as a disabled combo box cannot take the focus.
    ShowState();
    if (category_->count() > 0) {
        category_->setCurrentIndex(0);
        category_->setFocus();
    }
    // Needed when there are no categories: no index changes then, so no signal comes and old units
    // would stay in the boxes. Otherwise it repeats the refill just done by the signal, with the
    // same result.
    CategoryChange();
}

// The value is cleared directly because the blocked unit boxes cannot do it through their own
// signals while they are refilled.
void UnitConverterWindow::CategoryChange() {
    value_->clear();
    const QSignalBlocker fromBlocker(from_);
    const QSignalBlocker toBlocker(to_);
    from_->clear();
    to_->clear();
    const int c = category_->currentIndex();
    const auto& table = table_.Conversions().Table();
    // Index -1 means no category is selected. The upper bound covers a table that now has fewer
    // categories than the box lists. In these cases, and for a category without definitions, both
    // unit boxes stay empty.
    if (c < 0 || c >= table.CategoryCount() || table.Category(c).list.definitions.empty()) return;
    // Both boxes list the units in the order of Units(), and CalculateClick passes on bare
    // positions, so sorting or filtering a box would make it name the wrong unit.
    for (const auto& unit : table.Category(c).list.Units()) {
        from_->addItem(ToWidgetText(unit.name));
        to_->addItem(ToWidgetText(unit.name));
    }
    from_->setCurrentIndex(0);
    to_->setCurrentIndex(0);
}

// Passes indexes from 0, or -1 for a box with no selection, and leaves judging them to Calculate.
// The answer always has two parts, a caption for the expression group and the value text, and both
// are shown whatever the outcome.
void UnitConverterWindow::CalculateClick() {
    const auto calculation = workspace_.Run([this](workspace::WorkspaceSession& session) {
        return conversion::Calculate(session, *engine_, table_.Conversions(), ToSessionText(expression_->toPlainText()),
                                     category_->currentIndex(), from_->currentIndex(), to_->currentIndex());
    });
    // Keeps the textChanged handler, which would reset the caption and empty the value, from
    // running while the result is written.
    const QSignalBlocker blocker(expression_);
    expressionGroup_->setTitle(ToWidgetText(calculation.caption));
    value_->setPlainText(ToWidgetText(calculation.valueText));
}

// QMainWindow, unlike QDialog, does not close on Escape by itself. Other keys go on to the base
// class.
void UnitConverterWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace numora::ui
