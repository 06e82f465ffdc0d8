#include "workspace/ui/focus_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace numora::ui {

void TabMovesFocus(QPlainTextEdit& field) { field.setTabChangesFocus(true); }

void TabMovesFocus(QTextEdit& field) { field.setTabChangesFocus(true); }

namespace {

// The widgets that take a typed letter as text or as the start of an edit.
bool TakesText(const QObject* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

}  // namespace

bool UnusedAltKeys::eventFilter(QObject* watched, QEvent* event) {
    // Shortcuts and menu mnemonics have had their turn before a key press
    // reaches a widget: what arrives here with Alt was taken by none.
    if (event->type() == QEvent::KeyPress && TakesText(watched)) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key->text().isEmpty()) return true;
    }
    return QObject::eventFilter(watched, event);
}

void DropUnusedAltKeys(QCoreApplication& app) { app.installEventFilter(new UnusedAltKeys(&app)); }

}  // namespace numora::ui
