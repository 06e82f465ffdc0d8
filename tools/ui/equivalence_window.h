#pragma once
// "Are expressions equivalent?": two expressions and the "&Test" menu, which
// answers "Yes", "No" or "Indeterminate" in a message box.

#include <QMainWindow>
#include <cstdint>
#include <memory>

class QAction;
class QPlainTextEdit;

namespace numora::tools {
class EquivalenceTest;
}

namespace numora::ui {

class MessageService;
class TextAreaFonts;

class EquivalenceWindow : public QMainWindow {
    Q_OBJECT
public:
    EquivalenceWindow(MessageService& messages, TextAreaFonts& fonts, QWidget* parent = nullptr);
    ~EquivalenceWindow() override;

    QPlainTextEdit* FirstMemo() const { return first_; }
    QPlainTextEdit* SecondMemo() const { return second_; }
    QAction* Test1() const { return test1_; }

    // The sampler's generator is seeded from the clock when the window is
    // made; a fixed seed repeats a test.
    void SetSeed(std::uint32_t seed);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Test1Click();

    MessageService& messages_;
    std::unique_ptr<tools::EquivalenceTest> test_;
    QPlainTextEdit* first_;
    QPlainTextEdit* second_;
    QAction* test1_;
};

}  // namespace numora::ui
