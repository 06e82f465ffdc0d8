#pragma once
// Multi-line fields behave as the platform's memo controls do: Tab and
// Shift+Tab move the focus to the next or previous control, never type a tab.

class QPlainTextEdit;
class QTextEdit;

namespace numora::ui {

void TabMovesFocus(QPlainTextEdit& field);
void TabMovesFocus(QTextEdit& field);

}  // namespace numora::ui
