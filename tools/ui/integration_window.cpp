/*
 * Builds a form that integrates a typed function between two typed limits and shows the value or a
 * message. The constructor creates the widgets, registers the editable areas and the result with
 * the text area fonts and connects the signals. A click sends the three texts to the integration
 * tool through the workspace bridge, then copies the returned display into the limit labels and
 * the read-only result. Editing an input clears the result, so no value stays beside changed
 * inputs. Rows are placed by hand on each resize.
 */
#include "tools/ui/integration_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tools/analysis_messages.h"
#include "tools/numerical_integration.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

namespace {

constexpr int kLeft = 8;
constexpr int kGap = 4;
constexpr int kMemoHeight = 80;
constexpr int kButtonWidth = 2 * IntegrationWindow::kButtonHalfWidth;

}  // namespace

IntegrationWindow::IntegrationWindow(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      tool_(std::make_unique<tools::NumericalIntegration>(workspace.Session())) {
    setObjectName(QStringLiteral("TForm30"));
    setWindowTitle(ToWidgetText(tools::kIntegrationCaption));

    functionLabel_ = new QLabel(ToWidgetText(tools::kFunctionCaption), this);
    function_ = new QPlainTextEdit(this);
    function_->setObjectName(QStringLiteral("Memo1"));
    fromLabel_ = new QLabel(ToWidgetText(tools::kFromLabel), this);
    fromLabel_->setObjectName(QStringLiteral("Label2"));
    from_ = new QLineEdit(this);
    from_->setObjectName(QStringLiteral("Edit1"));
    toLabel_ = new QLabel(ToWidgetText(tools::kToLabel), this);
    toLabel_->setObjectName(QStringLiteral("Label3"));
    to_ = new QLineEdit(this);
    to_->setObjectName(QStringLiteral("Edit2"));
    button_ = new QPushButton(ToWidgetText(tools::kIntegrateButton), this);
    button_->setObjectName(QStringLiteral("Button1"));
    resultLabel_ = new QLabel(ToWidgetText(tools::kResultCaption), this);
    result_ = new QLineEdit(this);
    result_->setObjectName(QStringLiteral("Edit3"));
    result_->setReadOnly(true);
    // A buddy lets a label's "&" shortcut move the focus to the field beside it.
    functionLabel_->setBuddy(function_);
    fromLabel_->setBuddy(from_);
    toLabel_->setBuddy(to_);
    resultLabel_->setBuddy(result_);

    // QPlainTextEdit takes Tab as text by default, unlike the single-line edits.
    TabMovesFocus(*function_);
    // The casts give the braced list one element type; mixed pointer types would not compile here.
    for (QWidget* area : {static_cast<QWidget*>(function_), static_cast<QWidget*>(from_),
                          static_cast<QWidget*>(to_), static_cast<QWidget*>(result_)}) {
        fonts.Register(area);
    }

    connect(button_, &QPushButton::clicked, this, &IntegrationWindow::Button1Click);
    // Only the three inputs are connected. Writing the result or the labels from Button1Click
    // therefore does not clear what was just shown.
    connect(function_, &QPlainTextEdit::textChanged, this, &IntegrationWindow::ClearResult);
    connect(from_, &QLineEdit::textChanged, this, &IntegrationWindow::ClearResult);
    connect(to_, &QLineEdit::textChanged, this, &IntegrationWindow::ClearResult);
    FitToContent(*this, QSize(420, 360));
}

// Defined here, where NumericalIntegration is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
IntegrationWindow::~IntegrationWindow() = default;

void IntegrationWindow::ClearResult() {
    result_->clear();
    result_->setToolTip(QString());
}

void IntegrationWindow::Button1Click() {
    ClearResult();
    // The previous run may have replaced the limit labels with its own texts, so both go back to
    // their standard captions before the new run.
    fromLabel_->setText(ToWidgetText(tools::kFromLabel));
    toLabel_->setText(ToWidgetText(tools::kToLabel));
    const std::string function = ToSessionText(function_->toPlainText());
    const std::string from = ToSessionText(from_->text());
    const std::string to = ToSessionText(to_->text());
    // Through the bridge: pending definitions may be evaluated first, and the
    // calculator shows what that changed.
    const tools::IntegrationDisplay shown =
        workspace_.Run([&](workspace::WorkspaceSession&) { return tool_->Integrate(function, from, to); });
    fromLabel_->setText(ToWidgetText(shown.fromLabel));
    toLabel_->setText(ToWidgetText(shown.toLabel));
    result_->setText(ToWidgetText(shown.result));
    // A message with the best estimate is longer than the box.
    result_->setToolTip(result_->text());
    // Setting the text leaves the cursor at its end, which would scroll a long message past its
    // beginning.
    result_->setCursorPosition(0);
}

void IntegrationWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Fixed rows from the top; the edits follow the window's width.
    const int w = width() - kEditMargin;
    const int line = from_->sizeHint().height();
    const int label = fromLabel_->sizeHint().height();
    int y = kGap;
    functionLabel_->setGeometry(kLeft, y, w, label);
    y += label;
    function_->setGeometry(kLeft, y, w, kMemoHeight);
    y += kMemoHeight + kGap;
    fromLabel_->setGeometry(kLeft, y, w, label);
    y += label;
    from_->setGeometry(kLeft, y, w, line);
    y += line + kGap;
    toLabel_->setGeometry(kLeft, y, w, label);
    y += label;
    to_->setGeometry(kLeft, y, w, line);
    y += line + 2 * kGap;
    // Centred from the full window width, not from w: at 420 the button runs from x = 170 to 250.
    button_->setGeometry(width() / 2 - kButtonHalfWidth, y, kButtonWidth, button_->sizeHint().height());
    y += button_->sizeHint().height() + 2 * kGap;
    resultLabel_->setGeometry(kLeft, y, w, label);
    y += label;
    result_->setGeometry(kLeft, y, w, line);
}

void IntegrationWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget window does not close on Esc as a QDialog does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace numora::ui
