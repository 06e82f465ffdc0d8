#pragma once
// All of the calculator's windows, created once in the program's order of
// creation and wired to each other; shown and hidden, never destroyed
// before the program ends. The main window comes first and relies on no
// other; the others are attached to it once they exist.

#include <memory>

#include "workspace/data_files.h"

namespace numora::ui {

class MessageService;
class TForm1;
class TForm2;
class TForm6;
class TForm10;
class TForm11;
class TForm12;

class CalculatorWindows {
public:
    CalculatorWindows(MessageService& messages, const workspace::CalculatorFiles& files);
    ~CalculatorWindows();

    TForm1& Main() const { return *form1_; }
    TForm2& Help() const { return *form2_; }
    TForm6& FunctionVariable() const { return *form6_; }
    TForm10& ConstantList() const { return *form10_; }
    TForm11& ConstantEditor() const { return *form11_; }
    TForm12& DeleteConstants() const { return *form12_; }

private:
    // Destroyed in reverse order, the main window last.
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<TForm10> form10_;
    std::unique_ptr<TForm11> form11_;
    std::unique_ptr<TForm12> form12_;
};

}  // namespace numora::ui
