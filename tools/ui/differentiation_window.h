#pragma once
// "Symbolic Differentiate": the derivative of the typed expression with
// respect to the variable in "Diff Variable:", in the "Derivative" memo.

#include <QWidget>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace numora::tools {
class Differentiation;
}

namespace numora::ui {

class TextAreaFonts;

class DifferentiationWindow : public QWidget {
    Q_OBJECT
public:
    // The splitter keeps each upper pane at least this high.
    static constexpr int kMinimumPaneHeight = 50;

    explicit DifferentiationWindow(TextAreaFonts& fonts, QWidget* parent = nullptr);
    ~DifferentiationWindow() override;

    QPlainTextEdit* ExpressionMemo() const { return expression_; }
    QLineEdit* VariableEdit() const { return variable_; }
    QPushButton* DifferentiateButton() const { return button_; }
    QPlainTextEdit* DerivativeMemo() const { return derivative_; }
    QSplitter* Splitter() const { return splitter_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();

    std::unique_ptr<tools::Differentiation> tool_;
    QPlainTextEdit* expression_;
    QLineEdit* variable_;
    QPushButton* button_;
    QPlainTextEdit* derivative_;
    QSplitter* splitter_;
};

}  // namespace numora::ui
