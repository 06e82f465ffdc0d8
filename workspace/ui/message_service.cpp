#include "workspace/ui/message_service.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "workspace/ui/content_fit.h"

namespace numora::ui {

namespace {

QString RunFileDialog(QWidget* parent, const QString& title, const FileDialogRequest& request,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, request.initialPath, QtNameFilters(request.filter));
    dialog.setAcceptMode(mode);
    // A name that does not exist is a valid answer: opening it clears "has file".
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.defaultExtension.isEmpty()) dialog.setDefaultSuffix(request.defaultExtension);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

}  // namespace

void QtMessageService::ShowMessage(QWidget* parent, const QString& text) {
    // A plain message: no icon, one OK button.
    QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok, parent);
    FitCaption(box);
    box.exec();
}

bool QtMessageService::Confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, title_, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    FitCaption(box);
    return box.exec() == QMessageBox::Yes;
}

QString QtMessageService::OpenFileName(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(parent, title_, request, QFileDialog::AcceptOpen);
}

QString QtMessageService::SaveFileName(QWidget* parent, const FileDialogRequest& request) {
    return RunFileDialog(parent, title_, request, QFileDialog::AcceptSave);
}

QString QtNameFilters(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString pattern = parts[i + 1];
        if (pattern == QLatin1String("*.")) pattern = QStringLiteral("*");
        const QString shown = QLatin1Char('(') + parts[i + 1] + QLatin1Char(')');
        if (description.endsWith(shown)) description.chop(shown.size());
        filters << description.trimmed() + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace numora::ui
