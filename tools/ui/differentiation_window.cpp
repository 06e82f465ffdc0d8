/*
 * Takes an expression and a variable name and, on a button press, fills a read-only memo with the
 * derivative. The text of both inputs goes through ToSessionText to the tool object, and its
 * answer comes back through ToWidgetText. Editing either input empties the memo, so a derivative
 * does not outlive the input it was computed from.
 */
#include "tools/ui/differentiation_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "tools/analysis_messages.h"
#include "tools/differentiation.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

// A caption above its control, as one pane.
QWidget* Pane(const QString& caption, QWidget* control, QWidget* extra = nullptr) {
    // The pane starts without a parent. The splitter or layout it is added to adopts it, and the
    // pane's own layout adopts the control likewise.
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, pane);
    label->setBuddy(control);
    layout->addWidget(label);
    layout->addWidget(control);
    if (extra != nullptr) layout->addWidget(extra);
    return pane;
}

}  // namespace

DifferentiationWindow::DifferentiationWindow(TextAreaFonts& fonts, QWidget* parent)
    : QWidget(parent), tool_(std::make_unique<tools::Differentiation>()) {
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(ToWidgetText(tools::kDifferentiationCaption));
    FitToContent(*this, QSize(480, 360));

    expression_ = new QPlainTextEdit;
    expression_->setObjectName(QStringLiteral("Memo1"));
    variable_ = new QLineEdit(ToWidgetText(tools::kInitialDiffVariable));
    variable_->setObjectName(QStringLiteral("Edit1"));
    button_ = new QPushButton(ToWidgetText(tools::kDifferentiateButton));
    button_->setObjectName(QStringLiteral("Button1"));
    derivative_ = new QPlainTextEdit;
    derivative_->setObjectName(QStringLiteral("Memo2"));
    derivative_->setReadOnly(true);

    auto* variableRow = new QWidget;
    auto* row = new QHBoxLayout(variableRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(variable_, 1);
    row->addWidget(button_);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(Pane(ToWidgetText(tools::kExpressionCaption), expression_));
    splitter_->addWidget(Pane(ToWidgetText(tools::kDiffVariableCaption), variableRow));
    // With collapsing switched off, this minimum is where dragging the handle stops, so neither
    // input can be dragged out of sight.
    for (int i = 0; i < splitter_->count(); ++i) splitter_->widget(i)->setMinimumHeight(kMinimumPaneHeight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_, 1);
    layout->addWidget(Pane(ToWidgetText(tools::kDerivativeCaption), derivative_), 1);

    // A plain text edit takes Tab as a character by default, which would hold keyboard users
    // inside the memo.
    TabMovesFocus(*expression_);
    TabMovesFocus(*derivative_);
    for (QWidget* area : {static_cast<QWidget*>(expression_), static_cast<QWidget*>(variable_),
                          static_cast<QWidget*>(derivative_)}) {
        fonts.Register(area);
    }

    connect(button_, &QPushButton::clicked, this, &DifferentiationWindow::Button1Click);
    // These listen to the inputs only. Button1Click writes to derivative_ alone, so showing a
    // result does not set them off and wipe it.
    connect(expression_, &QPlainTextEdit::textChanged, derivative_, &QPlainTextEdit::clear);
    connect(variable_, &QLineEdit::textChanged, derivative_, &QPlainTextEdit::clear);
}

// Defined here because the header only declares tools::Differentiation, and the unique_ptr needs
// the complete type to delete it.
DifferentiationWindow::~DifferentiationWindow() = default;

void DifferentiationWindow::Button1Click() {
    // Emptied before the call, so the memo stays blank rather than keeping the previous result if
    // Differentiate throws.
    derivative_->clear();
    const std::string shown =
        tool_->Differentiate(ToSessionText(expression_->toPlainText()), ToSessionText(variable_->text()));
    derivative_->setPlainText(ToWidgetText(shown));
}

void DifferentiationWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, so reopening the window starts in the expression memo whatever had the
    // focus before.
    expression_->setFocus();
}

void DifferentiationWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace numora::ui
