#pragma once
// The help window: "Help", 696 by 480 pixels, centred on the screen, one
// read-only text area in Times New Roman at 16 pixels with both scroll bars.
// Esc closes it.

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace numora::ui {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Replaces the text by `lines` and shows the window.
    void ShowLines(const QStringList& lines);
    QPlainTextEdit* Memo() const { return memo_; }

private:
    QPlainTextEdit* memo_;
};

}  // namespace numora::ui
