/*
 * Puts the program's questions to the user in modal Qt boxes and file choosers and turns the
 * outcome into plain return values. Each request first picks a visible parent through FrontParent,
 * then prepares the dialog with KeepInFront, and blocks in exec() until the user answers. The two
 * file requests share RunFileDialog and differ in their accept mode.
 */
#include "workspace/ui/message_service.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "workspace/ui/content_fit.h"

namespace numora::ui {

namespace {

QString RunFileDialog(QWidget* parent, const QString& title, const FileDialogRequest& request,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, request.initialPath, QtNameFilters(request.filter));
    KeepInFront(dialog);
    dialog.setAcceptMode(mode);
    // A name that does not exist is a valid answer: opening it clears "has file".
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);
    // Cancelling gives an empty text, the same answer as an accepted dialog without a selection.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

bool Shown(const QWidget* window) { return window != nullptr && window->isVisible() && !window->isMinimized(); }

}  // namespace

// The list order is the priority, and Shown skips null entries as well as hidden or minimised
// windows. With a minimised origin, for example, the choice falls to the active window and then to
// main. A null result leaves the box without a parent.
QWidget* FrontParent(QWidget* origin, QWidget* main) {
    for (QWidget* candidate : {QApplication::activeModalWidget(), origin != nullptr ? origin->window() : nullptr,
                               QApplication::activeWindow(), main}) {
        if (Shown(candidate)) return candidate;
    }
    return nullptr;
}

// Must be called before exec(): the window flag has to be set before the dialog shows, and the
// zero timer fires once exec() runs the event loop. The dialog is also the timer's context object,
// so the callback, which holds a reference to it, is dropped if the dialog is destroyed first.
void KeepInFront(QDialog& dialog) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool onTop = std::any_of(windows.begin(), windows.end(), [&dialog](const QWidget* w) {
        return w != &dialog && Shown(w) && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    if (onTop) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Runs inside the dialog's own event loop, once it is shown.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
}

void QtMessageService::ShowMessage(QWidget* parent, const QString& text) {
    // A plain message: no icon, one OK button.
    QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok, FrontParent(parent, main_));
    FitCaption(box);
    KeepInFront(box);
    box.exec();
}

bool QtMessageService::Confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, title_, text, QMessageBox::Yes | QMessageBox::No, FrontParent(parent, main_));
    // Enter on the untouched box answers No, so agreeing takes a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    FitCaption(box);
    KeepInFront(box);
    return box.exec() == QMessageBox::Yes;
}

QString QtMessageService::OpenFileName(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(FrontParent(parent, main_), title_, request, QFileDialog::AcceptOpen);
}

QString QtMessageService::SaveFileName(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(FrontParent(parent, main_), title_, request, QFileDialog::AcceptSave);
}

SaveChoice QtMessageService::AskToSave(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title_, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    FrontParent(parent, main_));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Access keys, so that a key answers (the box takes them without Alt too).
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
    FitCaption(box);
    KeepInFront(box);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Closing the box or pressing Esc arrives here through the escape button, so leaving without
    // an answer counts as Cancel.
    default:
        return SaveChoice::Cancel;
    }
}

// Takes the parts in pairs; a last part without a partner is dropped, and an empty filter gives an
// empty result. "Text files (*.txt)|*.txt|All files (*.)|*." becomes "Text files (*.txt);;All
// files (*)".
QString QtNameFilters(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString pattern = parts[i + 1];
        if (pattern == QLatin1String("*.")) pattern = QStringLiteral("*");
        // Compared with the pattern as written, not the replaced one: "All files (*.)" must lose
        // its "(*.)" before "(*)" is appended, or both would show.
        const QString shown = QLatin1Char('(') + parts[i + 1] + QLatin1Char(')');
        if (description.endsWith(shown)) description.chop(shown.size());
        filters << description.trimmed() + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace numora::ui
