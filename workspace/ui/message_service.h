#pragma once
// Every modal question the calculator's windows put to the user goes through
// one MessageService: plain messages, "ARE YOU SURE ?" confirmations and the
// open/save file choosers. The program passes the Qt implementation to every
// window; tests pass one that records the messages and answers for the user,
// so no modal box ever waits for a hand on the keyboard.

#include <QString>
#include <QPointer>
#include <QWidget>
#include <utility>

class QDialog;

namespace numora::ui {

// A file chooser request as the windows state it: the filter in the
// "Description|pattern|Description|pattern" form, a default extension
// without the dot, and a starting folder or file.
struct FileDialogRequest {
    QString filter;
    QString defaultExtension;
    QString initialPath;
};

// The answer to "save the changes before closing?".
enum class SaveChoice { Save, Discard, Cancel };

class MessageService {
public:
    virtual ~MessageService() = default;

    // A modal message with an OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A modal question with Yes and No; true for Yes.
    virtual bool Confirm(QWidget* parent, const QString& text) = 0;
    // The chosen file, or an empty text when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString SaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // Save, Discard or Cancel for the unsaved changes that `text` names.
    virtual SaveChoice AskToSave(QWidget* parent, const QString& text) = 0;
};

// QMessageBox and QFileDialog.
class QtMessageService final : public MessageService {
public:
    // `title` captions every box and chooser.
    explicit QtMessageService(QString title) : title_(std::move(title)) {}

    // The program's main window: boxes asked for by a hidden window open
    // over it when no other window of the program is active.
    void SetMainWindow(QWidget* main) { main_ = main; }

    void ShowMessage(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& text) override;
    QString OpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString SaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    SaveChoice AskToSave(QWidget* parent, const QString& text) override;

private:
    QString title_;
    QPointer<QWidget> main_;
};

// The window a box asked for by `origin` opens over: an open modal dialog
// (the user can reach nothing else), else `origin`'s window when it is
// shown, else the active window, else `main` when shown. A hidden window
// is never a box's parent: the box would open unseen behind the others.
QWidget* FrontParent(QWidget* origin, QWidget* main);

// Opens `dialog` in front: above a window of the program that stays on top
// (a box below one would look like a frozen program), raised and given
// the focus as soon as it shows.
void KeepInFront(QDialog& dialog);

// "Text files (*.txt)|*.txt|All files (*.)|*." as Qt's name filters. A bare
// "*." (no extension, all files in the older program's sense) becomes "*",
// and a description that does not already show its pattern gets it added.
QString QtNameFilters(const QString& pipeFilter);

}  // namespace numora::ui
