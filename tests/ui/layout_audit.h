#pragma once
// Reading a shown window as a user does: every text it holds (caption,
// menu bar, labels, buttons, group titles, combo items, grid headers and
// the cells in view, tabs, the status line, the graph's vertex texts) is
// measured in its widget's font and compared with the room it is given.

#include <QStringList>

class QWidget;

namespace numora::ui::test {

// One line per text that does not fit, naming the widget and the text;
// empty when everything shows whole.
QStringList CutTexts(QWidget& window);

}  // namespace numora::ui::test
