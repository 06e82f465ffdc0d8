/*
 * Connects widgets to the session in both directions: texts are converted on the way in and out,
 * commands pass through Run so that Changed follows them, and messages raised by the session come
 * back through a callback to the message service.
 */
#include "workspace/ui/workspace_bridge.h"

#include <QApplication>
#include <QWidget>

#include "workspace/ui/message_service.h"

namespace numora::ui {

QString ToWidgetText(std::string_view text) {
    QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Pairs go first; replacing single CRs before them would turn one CR LF into two line breaks.
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    converted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return converted;
}

std::string ToSessionText(const QString& text) {
    // A plain text edit may hand over paragraph separators for line breaks.
    QString converted = text;
    converted.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    converted.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return converted.toStdString();
}

WorkspaceBridge::WorkspaceBridge(MessageService& messages, QWidget* dialogParent, workspace::CalculatorFiles files)
    : messages_(messages), dialogParent_(dialogParent) {
    // The callback captures this, and the members it uses are set before the session is created.
    // The bridge owns the session, so the callback's target lasts as long as the session does.
    session_ = std::make_unique<workspace::WorkspaceSession>(
        std::move(files), [this](std::string_view message) { ShowMessage(ToWidgetText(message)); });
}

WorkspaceBridge::~WorkspaceBridge() = default;

void WorkspaceBridge::ShowMessage(const QString& text) {
    QWidget* parent = QApplication::activeWindow();
    messages_.ShowMessage(parent != nullptr ? parent : dialogParent_, text);
}

void WorkspaceBridge::EvaluateDefinitions() {
    // Run signals from a destructor, so Changed is sent even if the command throws.
    Run([](workspace::WorkspaceSession& s) { s.EvaluateDefinitions(); });
}

void WorkspaceBridge::EvaluateExpressions() {
    Run([](workspace::WorkspaceSession& s) { s.EvaluateExpressions(); });
}

void WorkspaceBridge::ClearResults() {
    Run([](workspace::WorkspaceSession& s) { s.ClearResults(); });
}

}  // namespace numora::ui
