/*
 * Lays out three panes and two drag handles by hand from two stored heights. The setters, a resize
 * and a drag all end in Arrange, which derives the geometry from those heights and the current
 * size. A handle turns mouse movement into a wanted height for the pane above it and passes that
 * to DragTo, which applies the limits.
 */
#include "workspace/ui/pane_stack.h"

#include <QMouseEvent>
#include <algorithm>

namespace numora::ui {

// The three panes must not be null; reparenting makes the stack their owner. No geometry is set
// here, as the first resize event does that.
PaneStack::PaneStack(QWidget* top, QWidget* middle, QWidget* bottom, QWidget* parent)
    : QWidget(parent), top_(top), middle_(middle), bottom_(bottom) {
    top_->setParent(this);
    middle_->setParent(this);
    bottom_->setParent(this);
    topHandle_ = new PaneSplitterHandle(this);
    middleHandle_ = new PaneSplitterHandle(this);
    topHandle_->setObjectName(QStringLiteral("definitionsSplitter"));
    middleHandle_->setObjectName(QStringLiteral("expressionsSplitter"));
}

void PaneStack::SetTopHeight(int pixels) {
    topHeight_ = std::max(0, pixels);
    Arrange();
}

void PaneStack::SetMiddleHeight(int pixels) {
    middleHeight_ = std::max(0, pixels);
    Arrange();
}

// With the initial heights this is 113 + 161 + 2 * 3 + 100 = 380 pixels, the last 100 being for
// the bottom pane.
QSize PaneStack::sizeHint() const { return {300, topHeight_ + middleHeight_ + 2 * kHandleHeight + 100}; }

QSize PaneStack::minimumSizeHint() const { return {0, 0}; }

void PaneStack::resizeEvent(QResizeEvent*) { Arrange(); }

void PaneStack::DragTo(PaneSplitterHandle* handle, int wanted) {
    // The pane grows only into what the bottom pane has left.
    if (handle == topHandle_) {
        const int room = height() - middleHeight_ - 2 * kHandleHeight;
        // In a stack 400 high with a middle pane of 161, room is 400 - 161 - 6 = 233, so a wanted
        // 300 becomes 233 and a wanted 20 becomes 50. When room is below 50, the minimum still
        // wins and the panes may run past the lower edge.
        topHeight_ = std::max(kMinimumDragHeight, std::min(wanted, std::max(room, kMinimumDragHeight)));
    } else {
        const int room = height() - topHeight_ - 2 * kHandleHeight;
        middleHeight_ = std::max(kMinimumDragHeight, std::min(wanted, std::max(room, kMinimumDragHeight)));
    }
    Arrange();
}

void PaneStack::Arrange() {
    const int w = width();
    int y = 0;
    top_->setGeometry(0, y, w, topHeight_);
    y += topHeight_;
    topHandle_->setGeometry(0, y, w, kHandleHeight);
    y += kHandleHeight;
    middle_->setGeometry(0, y, w, middleHeight_);
    y += middleHeight_;
    middleHandle_->setGeometry(0, y, w, kHandleHeight);
    y += kHandleHeight;
    // The upper heights are not reduced when the stack gets too small, so the remainder can be
    // negative and is held at zero.
    bottom_->setGeometry(0, y, w, std::max(0, height() - y));
}

PaneSplitterHandle::PaneSplitterHandle(PaneStack* stack) : QWidget(stack), stack_(stack) {
    setCursor(Qt::SplitVCursor);
    setAttribute(Qt::WA_NoSystemBackground, false);
}

void PaneSplitterHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    // Measured in the stack's coordinates because the handle itself moves during the drag, which
    // would shift its local ones.
    pressY_ = mapTo(stack_, event->position().toPoint()).y();
    startHeight_ = this == stack_->TopHandle() ? stack_->TopHeight() : stack_->MiddleHeight();
}

void PaneSplitterHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const int y = mapTo(stack_, event->position().toPoint()).y();
    // Counted from the press, not from the last move, so clamped steps leave no drift: a start
    // height of 113 and a move from 114 to 154 ask for 153.
    stack_->DragTo(this, startHeight_ + (y - pressY_));
}

void PaneSplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace numora::ui
