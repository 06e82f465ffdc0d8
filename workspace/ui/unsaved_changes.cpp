/*
 * Collects the modified documents, asks one question about all of them and carries out the answer
 * in list order. The caller's window may close on a true result, which comes without a prompt when
 * nothing is modified.
 */
#include "workspace/ui/unsaved_changes.h"

#include <QStringList>

#include "workspace/session_messages.h"
#include "workspace/ui/message_service.h"

namespace numora::ui {

bool AskBeforeClosing(MessageService& messages, QWidget* window, const std::vector<const UnsavedDocument*>& documents,
                      bool dropOnDiscard) {
    std::vector<const UnsavedDocument*> modified;
    QStringList names;
    for (const UnsavedDocument* document : documents) {
        if (document == nullptr || !document->modified()) continue;
        modified.push_back(document);
        names << document->name();
    }
    if (modified.empty()) return true;
    const QString text = QString::fromUtf8(workspace::kUnsavedChangesIntro) + QLatin1Char('\n') +
                         names.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                         QString::fromUtf8(workspace::kUnsavedChangesQuestion);
    switch (messages.AskToSave(window, text)) {
    case SaveChoice::Save:
        for (const UnsavedDocument* document : modified) {
            // Saves already made stay made: if the second of three fails, the first is in its file
            // and the third is not tried.
            if (!document->save()) return false;
        }
        return true;
    case SaveChoice::Discard:
        if (dropOnDiscard) {
            for (const UnsavedDocument* document : modified) document->discard();
        }
        return true;
    case SaveChoice::Cancel:
        break;
    }
    // Cancel leaves the documents as they are and keeps the window open.
    return false;
}

}  // namespace numora::ui
