/*
 * Sets up one reusable dialog: the constructor builds the text area, sizes the window and places
 * it, and ShowLines can then be called repeatedly to swap the text and bring the window up.
 */
#include "workspace/ui/help_window.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "workspace/ui/focus_keys.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/text_area_fonts.h"

namespace numora::ui {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Help"));
    setModal(false);
    memo_ = new QPlainTextEdit(this);
    TabMovesFocus(*memo_);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setFont(WithPixelSize(QFont(QStringLiteral("Times New Roman")), 16));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);
    FitToContent(*this, QSize(696, 480));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Half the window size is taken off the centre point to get the top left corner: an
        // available area of 1920 by 1040 at the origin has its centre at (959, 519), so the window
        // moves to (611, 279).
        move(area.center() - QPoint(696 / 2, 480 / 2));
    }
}

void HelpWindow::ShowLines(const QStringList& lines) {
    memo_->clear();
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
    memo_->moveCursor(QTextCursor::Start);
    show();
    // Showing an already visible window does not lift it, so a repeated call needs this too.
    raise();
}

}  // namespace numora::ui
