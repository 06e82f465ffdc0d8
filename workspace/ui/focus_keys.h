#pragma once
// Multi-line fields behave as the platform's memo controls do: Tab and
// Shift+Tab move the focus to the next or previous control, never type a tab.

//
// Alt with a key that no menu or button takes does nothing: Qt lets such a
// key through as text (for keyboards whose AltGr reports Alt), so without
// this Alt+Q would type a "q" into the field that has the focus.

#include <QObject>

class QCoreApplication;
class QPlainTextEdit;
class QTextEdit;

namespace numora::ui {

void TabMovesFocus(QPlainTextEdit& field);
void TabMovesFocus(QTextEdit& field);

class UnusedAltKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// For every window of `app`; the filter lives as long as the application.
void DropUnusedAltKeys(QCoreApplication& app);

}  // namespace numora::ui
