#pragma once
// The workspace's three panes stacked top to bottom with two horizontal
// splitters between them. The top and middle panes have heights of their
// own; the bottom pane takes what is left. A splitter drag never makes the
// pane above it smaller than kMinimumDragHeight, while the program may set
// any height (the hidden definitions pane is 2 pixels high).

#include <QWidget>

namespace numora::ui {

class PaneSplitterHandle;

class PaneStack : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumDragHeight = 50;
    static constexpr int kHandleHeight = 3;

    PaneStack(QWidget* top, QWidget* middle, QWidget* bottom, QWidget* parent = nullptr);

    int TopHeight() const { return topHeight_; }
    int MiddleHeight() const { return middleHeight_; }
    void SetTopHeight(int pixels);
    void SetMiddleHeight(int pixels);

    PaneSplitterHandle* TopHandle() const { return topHandle_; }
    PaneSplitterHandle* MiddleHandle() const { return middleHandle_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PaneSplitterHandle;
    // A handle was dragged so that the pane above it would be `wanted` high.
    void DragTo(PaneSplitterHandle* handle, int wanted);
    void Arrange();

    QWidget* top_;
    QWidget* middle_;
    QWidget* bottom_;
    PaneSplitterHandle* topHandle_;
    PaneSplitterHandle* middleHandle_;
    int topHeight_ = 113;
    int middleHeight_ = 161;
};

class PaneSplitterHandle : public QWidget {
    Q_OBJECT
public:
    explicit PaneSplitterHandle(PaneStack* stack);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PaneStack* stack_;
    int pressY_ = 0;        // in the stack's coordinates
    int startHeight_ = 0;   // of the pane above when the drag began
    bool dragging_ = false;
};

}  // namespace numora::ui
