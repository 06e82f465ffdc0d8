#pragma once
// Opens a file with the desktop's default application and says when none
// took it. xdg-open runs beside the program and ends with a failing status
// when no application is set up for the file's type; that status is the
// only sign of failure (starting it succeeds either way), so it is watched.

#include <QString>
#include <functional>

class QObject;

namespace numora::ui {

// Starts xdg-open on `file` (or the platform's own opener when there is no
// xdg-open); `failed` runs, on `context`'s thread and only while `context`
// lives, once it is known that no application opened the file. An
// application that xdg-open starts in its place keeps running when the
// program ends.
void OpenWithDesktop(const QString& file, QObject* context, std::function<void()> failed);

}  // namespace numora::ui
