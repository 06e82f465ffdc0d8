/*
 * Shows a fixed, read-only text in a window of its own that Escape closes. The text is put
 * together once in the constructor, so a later change of the feed address needs a new window.
 */
#include "loader/ui/loader_help_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "loader/loader_messages.h"
#include "workspace/ui/content_fit.h"
#include "workspace/ui/focus_keys.h"

namespace numora::ui {

// A dialog-type window: the window manager keeps it with the main window.
LoaderHelpWindow::LoaderHelpWindow(const QString& feedAddress, QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Help"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Memo1"));
    text_->setReadOnly(true);
    TabMovesFocus(*text_);
    text_->setPlainText(QString::fromUtf8(loader::messages::kVersionInfo) + QStringLiteral("\n\n") +
                        QString::fromUtf8(loader::messages::kLoadManuallyFrom) + feedAddress);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    FitToContent(*this, QSize(460, 160));
}

void LoaderHelpWindow::keyPressEvent(QKeyEvent* event) {
    // QWidget, unlike QDialog, has no Escape handling of its own. Other keys must still reach the
    // base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace numora::ui
