#pragma once
// The windows' side of the workspace session. It owns the session, sends the
// session's message boxes through the MessageService, converts texts
// between the session (UTF-8, CR LF) and the widgets (QString, LF), and
// signals Changed after every command so that each window shows the new
// state. The rules themselves are the session's.

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

class QWidget;

namespace numora::ui {

class MessageService;

// Session text for a widget: UTF-8 with CR LF or CR line ends to LF.
QString ToWidgetText(std::string_view text);
std::string ToSessionText(const QString& text);

class WorkspaceBridge : public QObject {
    Q_OBJECT
public:
    // `dialogParent` parents the session's message boxes when no window of
    // the program is active.
    WorkspaceBridge(MessageService& messages, QWidget* dialogParent, workspace::CalculatorFiles files);
    ~WorkspaceBridge() override;

    workspace::WorkspaceSession& Session() { return *session_; }
    const workspace::WorkspaceSession& Session() const { return *session_; }
    MessageService& Messages() { return messages_; }

    // Runs one command on the session, then signals Changed.
    template <class Command>
    decltype(auto) Run(Command&& command) {
        struct Notify {
            WorkspaceBridge* self;
            ~Notify() { emit self->Changed(); }
        } notify{this};
        return command(*session_);
    }

    // Pane texts typed by the user.
    void SetDefinitions(const QString& text) { session_->SetDefinitions(ToSessionText(text)); }
    void SetExpressions(const QString& text) { session_->SetExpressions(ToSessionText(text)); }
    QString Definitions() const { return ToWidgetText(session_->Definitions()); }
    QString Expressions() const { return ToWidgetText(session_->Expressions()); }
    QString Results() const { return ToWidgetText(session_->ResultsText()); }

    // The function variable window's name field as the user types it.
    void SetFunctionVariableField(const QString& text) { session_->SetFunctionVariableField(ToSessionText(text)); }
    QString FunctionVariableField() const { return ToWidgetText(session_->FunctionVariableField()); }
    QString FunctionVariable() const { return ToWidgetText(session_->FunctionVariable()); }

    // Frequent commands.
    void EvaluateDefinitions();
    void EvaluateExpressions();
    void ClearResults();

    void ShowMessage(const QString& text);

signals:
    void Changed();

private:
    MessageService& messages_;
    QWidget* dialogParent_;
    std::unique_ptr<workspace::WorkspaceSession> session_;
};

}  // namespace numora::ui
