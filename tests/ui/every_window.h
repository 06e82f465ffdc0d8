#pragma once
// Every window and dialog of both programs, opened one at a time the way a
// user opens them, in its first size: for the layout audit and for the
// desktop's screenshots.

#include <QString>
#include <functional>

class QWidget;

namespace numora::ui::test {

// `state` names what was done to reach the window beyond opening it (for
// example "after Check conversion"), empty for a plain first opening. The
// window is hidden again after `visit` returns. Both need a QApplication
// and a $NUMORA_HOME.
using WindowVisit = std::function<void(QWidget& window, const QString& state)>;
void VisitCalculatorWindows(const WindowVisit& visit);
void VisitLoaderWindows(const WindowVisit& visit);

}  // namespace numora::ui::test
