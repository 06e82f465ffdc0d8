#pragma once
// Closing a window that holds changes not yet in their file asks Save,
// Discard or Cancel first, naming each document that would lose them.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace numora::ui {

class MessageService;

// A document held by a window: how the prompt names it, and how to tell,
// save and drop its changes.
struct UnsavedDocument {
    std::function<QString()> name;
    std::function<bool()> modified;
    // False when nothing was saved (the file chooser cancelled, a check or
    // the write failed): the window then stays open.
    std::function<bool()> save;
    // Back to the content last read or saved.
    std::function<void()> discard;
};

// Asks once about the modified ones among `documents`. Save saves each in
// turn and stops at the first that is not saved; Discard drops the changes
// when `dropOnDiscard` (a tool window that stays alive) and leaves them
// otherwise (the program is ending). True when the window may close.
bool AskBeforeClosing(MessageService& messages, QWidget* window, const std::vector<const UnsavedDocument*>& documents,
                      bool dropOnDiscard);

}  // namespace numora::ui
