#pragma once
// Every modal question the calculator's windows put to the user goes through
// one MessageService: plain messages, "ARE YOU SURE ?" confirmations and the
// open/save file choosers. The program passes the Qt implementation to every
// window; tests pass one that records the messages and answers for the user,
// so no modal box ever waits for a hand on the keyboard.

#include <QString>
#include <utility>

class QWidget;

namespace numora::ui {

// A file chooser request as the windows state it: the filter in the
// "Description|pattern|Description|pattern" form, a default extension
// without the dot, and a starting folder or file.
struct FileDialogRequest {
    QString filter;
    QString defaultExtension;
    QString initialPath;
};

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
};

// QMessageBox and QFileDialog.
class QtMessageService final : public MessageService {
public:
    // `title` captions every box and chooser.
    explicit QtMessageService(QString title) : title_(std::move(title)) {}

    void ShowMessage(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& text) override;
    QString OpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString SaveFileName(QWidget* parent, const FileDialogRequest& request) override;

private:
    QString title_;
};

// "Text files (*.txt)|*.txt|All files (*.)|*." as Qt's name filters. A bare
// "*." (no extension, all files in the older program's sense) becomes "*",
// and a description that does not already show its pattern gets it added.
QString QtNameFilters(const QString& pipeFilter);

}  // namespace numora::ui
