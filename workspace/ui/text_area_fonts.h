#pragma once
// Options > Font: one character height, Normal 19 or Large 27 pixels, for the
// text areas that windows register here (the workspace panes and the fields
// of the tool windows). Neither the choice nor the size is stored.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace numora::ui {

class TextAreaFonts : public QObject {
    Q_OBJECT
public:
    static constexpr int kNormalPixels = 19;
    static constexpr int kLargePixels = 27;

    explicit TextAreaFonts(QObject* parent = nullptr) : QObject(parent) {}

    // A registered area keeps its own font until the user chooses a size;
    // one registered after a choice gets the chosen size at once.
    void Register(QWidget* area);
    void SetPixelSize(int pixels);
    int PixelSize() const { return pixels_; }

private:
    std::vector<QPointer<QWidget>> areas_;
    int pixels_ = kNormalPixels;
    bool chosen_ = false;
};

// `font` with its character height set to `pixels`.
QFont WithPixelSize(QFont font, int pixels);

}  // namespace numora::ui
