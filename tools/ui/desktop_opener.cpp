#include "tools/ui/desktop_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <memory>

namespace numora::ui {

void OpenWithDesktop(const QString& file, QObject* context, std::function<void()> failed) {
    // No parent: a QProcess kills its program when destroyed, and xdg-open
    // may be waiting for the spreadsheet application it started. It deletes
    // itself when xdg-open ends.
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({file});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    auto report = std::make_shared<std::function<void()>>(std::move(failed));
    QObject::connect(process, &QProcess::finished, context, [report](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) (*report)();
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, context, [report, file](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        // Without xdg-open the platform's own services may still know an application.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) (*report)();
    });
    process->start();
}

}  // namespace numora::ui
