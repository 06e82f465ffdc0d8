#pragma once
// The converter "Convert Unit": an expression, its value converted from one
// unit of a category to another along the checked chain. "C&heck conversion"
// checks the whole table; the checked state is the table's, so `Conv` and
// this window always agree.

#include <QMainWindow>
#include <memory>

#include "engine/kestro_complex_eval.h"

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace numora::ui {

class ConversionTableWindow;
class TextAreaFonts;
class WorkspaceBridge;

class UnitConverterWindow : public QMainWindow {
    Q_OBJECT
public:
    UnitConverterWindow(ConversionTableWindow& table, TextAreaFonts& fonts, QWidget* parent = nullptr);
    ~UnitConverterWindow() override;

    // `Lock`'s part in this window: check enabled, the rest disabled.
    void ShowState();

    QPlainTextEdit* ExpressionBox() const { return expression_; }
    QPlainTextEdit* ValueBox() const { return value_; }
    QGroupBox* ExpressionGroup() const { return expressionGroup_; }
    QComboBox* CategoryBox() const { return category_; }
    QComboBox* FromBox() const { return from_; }
    QComboBox* ToBox() const { return to_; }
    QPushButton* CalculateButton() const { return calculate_; }
    QPushButton* CheckButton() const { return check_; }
    QPushButton* DefineButton() const { return define_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CheckClick();
    void CalculateClick();
    void CategoryChange();

    ConversionTableWindow& table_;
    WorkspaceBridge& workspace_;
    std::unique_ptr<TKestroComplexEval> engine_;

    QGroupBox* expressionGroup_;
    QPlainTextEdit* expression_;
    QPlainTextEdit* value_;
    QComboBox* category_;
    QComboBox* from_;
    QComboBox* to_;
    QPushButton* calculate_;
    QPushButton* check_;
    QPushButton* define_;
};

}  // namespace numora::ui
