#pragma once
// "Numerical Integration": a function of the workspace's function variable
// integrated between the "From:" and "To:" limits with the user's
// definitions and constants, the value (or a message) in "Result:".

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace numora::tools {
class NumericalIntegration;
}

namespace numora::ui {

class TextAreaFonts;
class WorkspaceBridge;

class IntegrationWindow : public QWidget {
    Q_OBJECT
public:
    // The edits are this much narrower than the window; the button sits this
    // far left of the centre.
    static constexpr int kEditMargin = 25;
    static constexpr int kButtonHalfWidth = 40;

    IntegrationWindow(WorkspaceBridge& workspace, TextAreaFonts& fonts, QWidget* parent = nullptr);
    ~IntegrationWindow() override;

    QPlainTextEdit* FunctionMemo() const { return function_; }
    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* ToEdit() const { return to_; }
    QLabel* FromLabel() const { return fromLabel_; }
    QLabel* ToLabel() const { return toLabel_; }
    QPushButton* IntegrateButton() const { return button_; }
    QLineEdit* ResultEdit() const { return result_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();
    void ClearResult();

    WorkspaceBridge& workspace_;
    std::unique_ptr<tools::NumericalIntegration> tool_;
    QLabel* functionLabel_;
    QPlainTextEdit* function_;
    QLabel* fromLabel_;
    QLineEdit* from_;
    QLabel* toLabel_;
    QLineEdit* to_;
    QPushButton* button_;
    QLabel* resultLabel_;
    QLineEdit* result_;
};

}  // namespace numora::ui
