#include "workspace/ui/focus_keys.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace numora::ui {

void TabMovesFocus(QPlainTextEdit& field) { field.setTabChangesFocus(true); }

void TabMovesFocus(QTextEdit& field) { field.setTabChangesFocus(true); }

}  // namespace numora::ui
