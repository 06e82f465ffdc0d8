#pragma once
// Keeps the calculator's tool windows and dialogs above the window they open
// from: each is transient for its owner, so the window manager never opens it
// underneath, and while the calculator stays on top (View > Stay on top) every
// attached window stays on top too, following the option when it changes.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace numora::ui {

class WindowStacking : public QObject {
    Q_OBJECT
public:
    explicit WindowStacking(QObject* parent = nullptr) : QObject(parent) {}

    // Makes `window` a top-level window owned by `owner` (the calculator, or
    // the tool window that opens it), keeping its kind (window or dialog).
    void Attach(QWidget& window, QWidget& owner);

    // Called by the calculator when its Stay on top changes.
    void SetOnTop(bool on);
    bool OnTop() const { return onTop_; }

private:
    static void ApplyOnTop(QWidget& window, bool on);

    std::vector<QPointer<QWidget>> windows_;
    bool onTop_ = false;
};

}  // namespace numora::ui
