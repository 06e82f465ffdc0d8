#pragma once
// What the window tests share: a MessageService that records every message
// and answers for the user, and a calculator started in a data folder of its
// own under $NUMORA_HOME.

#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "apps/numora/calculator_windows.h"
#include "workspace/data_files.h"
#include "workspace/ui/message_service.h"

class QKeyEvent;
class QWidget;

namespace numora::ui::test {

class ScriptedMessages final : public MessageService {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& text) override;
    QString OpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString SaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    SaveChoice AskToSave(QWidget* parent, const QString& text) override;

    // Messages shown since the last TakeShown, oldest first.
    QStringList TakeShown();

    QList<bool> confirmAnswers;   // answers to Confirm, in order; an empty queue answers No
    QStringList confirmed;        // the questions asked
    QStringList openAnswers;      // chosen files, in order; an empty queue cancels
    QStringList saveAnswers;
    QList<SaveChoice> saveChoices;  // answers to AskToSave; an empty queue discards
    QStringList askedToSave;        // the texts of those questions
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;

private:
    QStringList shown_;
};

// A data folder of its own: a new folder under $NUMORA_HOME.
class DataFolder {
public:
    DataFolder();
    QString Path() const { return dir_.path(); }
    workspace::CalculatorFiles Files() const;
    QString File(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// All windows of the program over a data folder, as main() creates them.
struct Calculator {
    explicit Calculator(const DataFolder& folder);
    ~Calculator();

    // Shows the main window and waits for its first activation (which loads
    // the default workspace). False when the window never became active.
    bool Start();
    // Closes the main window as the user would (the settings are written).
    void Close();

    ScriptedMessages messages;
    std::unique_ptr<CalculatorWindows> windows;
};

// Text of a whole file; empty when it cannot be read.
QString ReadFile(const QString& path);
void WriteFile(const QString& path, const QString& text);

// Replaces a field's text as a user does: select all, delete, type.
void Fill(QLineEdit* edit, const QString& text);
// The same for a multi-line field, with Enter typed between the lines.
void Fill(QPlainTextEdit* edit, const QString& text);

}  // namespace numora::ui::test
