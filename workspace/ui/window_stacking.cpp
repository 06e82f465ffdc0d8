/*
 * Ties windows to an owner and keeps their stay-on-top flag equal to one shared setting, applied
 * on attaching and again when it changes.
 */
#include "workspace/ui/window_stacking.h"

namespace numora::ui {

void WindowStacking::Attach(QWidget& window, QWidget& owner) {
    Qt::WindowFlags flags = window.windowFlags();
    // Qt::Dialog already contains the Qt::Window bit, so a dialog keeps its type and a plain child
    // widget becomes a window.
    if (!(flags & Qt::Window)) flags |= Qt::Window;
    window.setParent(&owner, flags);
    ApplyOnTop(window, onTop_);
    windows_.emplace_back(&window);
}

void WindowStacking::SetOnTop(bool on) {
    onTop_ = on;
    for (const QPointer<QWidget>& window : windows_) {
        if (window) ApplyOnTop(*window, on);
    }
}

void WindowStacking::ApplyOnTop(QWidget& window, bool on) {
    if (window.testAttribute(Qt::WA_WState_Created) && window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    // Changing a window flag hides a shown window; show it again where it was.
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) window.show();
}

}  // namespace numora::ui
