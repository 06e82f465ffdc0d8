/*
 * Compares the expressions in two memos and reports the verdict in a message box. The test object
 * does the comparing: it reports messages of its own through a callback given at construction, and
 * returns an outcome that is turned into the verdict text here.
 */
#include "tools/ui/equivalence_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "tools/analysis_messages.h"
#include "tools/equivalence.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"
#include "workspace/ui/message_service.h"
#include "workspace/ui/text_area_fonts.h"
#include "workspace/ui/workspace_bridge.h"

namespace numora::ui {

EquivalenceWindow::EquivalenceWindow(MessageService& messages, TextAreaFonts& fonts, QWidget* parent)
    : QMainWindow(parent), messages_(messages) {
    // The callback keeps a bare this, which holds because the window owns the test object. It also
    // uses messages_, already bound in the initializer list.
    test_ = std::make_unique<tools::EquivalenceTest>(
        [this](std::string_view message) { messages_.ShowMessage(this, ToWidgetText(message)); });
    setObjectName(QStringLiteral("TForm15"));
    setWindowTitle(ToWidgetText(tools::kEquivalenceCaption));
    FitToContent(*this, QSize(480, 300));

    first_ = new QPlainTextEdit;
    first_->setObjectName(QStringLiteral("Memo1"));
    second_ = new QPlainTextEdit;
    second_->setObjectName(QStringLiteral("Memo2"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // Both memos get stretch 1 and the labels none, so extra height is split evenly between the
    // memos.
    for (auto [caption, memo] : {std::pair{ToWidgetText(tools::kFirstExpressionCaption), first_},
                                 std::pair{ToWidgetText(tools::kSecondExpressionCaption), second_}}) {
        auto* label = new QLabel(caption, central);
        label->setBuddy(memo);
        layout->addWidget(label);
        layout->addWidget(memo, 1);
        TabMovesFocus(*memo);
        fonts.Register(memo);
    }
    setCentralWidget(central);

    // "&Test" is a command of the menu bar itself.
    test1_ = menuBar()->addAction(ToWidgetText(tools::kTestMenu));
    test1_->setObjectName(QStringLiteral("Test1"));
    connect(test1_, &QAction::triggered, this, &EquivalenceWindow::Test1Click);
}

// The unique_ptr needs the complete EquivalenceTest type here, which the header only declares.
EquivalenceWindow::~EquivalenceWindow() = default;

void EquivalenceWindow::SetSeed(std::uint32_t seed) { test_->SetSeed(seed); }

void EquivalenceWindow::Test1Click() {
    const auto outcome = test_->Test(ToSessionText(first_->toPlainText()), ToSessionText(second_->toPlainText()));
    // An empty outcome carries no verdict, so no box is opened here; the test's own messages come
    // through the constructor's callback.
    if (outcome) messages_.ShowMessage(this, ToWidgetText(tools::VerdictText(outcome->verdict)));
}

void EquivalenceWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace numora::ui
