#pragma once
// Windows open at their planned pixel size, and grow past it whenever that
// size would cut what they hold with the desktop's font: the layout's
// minimum, the caption in the title bar, and the columns of their grids.
// Every window of both programs sizes itself through these.

#include <QSize>

class QComboBox;
class QMessageBox;
class QTableView;
class QWidget;

namespace numora::ui {

// What a window manager's title bar takes beside the caption: the icon, the
// three buttons and the margins between them.
inline constexpr int kTitleBarExtra = 130;

// The width `window`'s caption needs in its title bar.
int CaptionWidth(const QWidget& window);

// Gives `window` its planned size now (none: its layout's), and each time
// it is shown grows it (never shrinks it), within the screen, to its
// layout's minimum, its caption, and its grids' columns fitted to their
// contents; its combo boxes follow their items.
void FitToContent(QWidget& window, QSize planned);

// Grows the window holding `grid`, within the screen, so that all of its
// columns show.
void ShowAllColumns(QTableView& grid);

// Grows the window holding `widget`, within the screen, until `widget` is at
// least `needed`.
void GrowForRoom(QWidget& widget, QSize needed);

// Each column at least as wide as its header and the texts of its rows in
// view; a number in a cell never wraps.
void FitColumnsToContents(QTableView& grid);

// A combo box as wide as its longest item, whenever its items change.
void FitToItems(QComboBox& box);

// A message box at least as wide as its caption.
void FitCaption(QMessageBox& box);

}  // namespace numora::ui
