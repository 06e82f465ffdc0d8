/*
 * Applies one pixel height to a list of registered widgets, remembering the choice for those that
 * register later.
 */
#include "workspace/ui/text_area_fonts.h"

namespace numora::ui {

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

void TextAreaFonts::Register(QWidget* area) {
    if (area == nullptr) return;
    areas_.emplace_back(area);
    if (chosen_) area->setFont(WithPixelSize(area->font(), pixels_));
}

void TextAreaFonts::SetPixelSize(int pixels) {
    chosen_ = true;
    pixels_ = pixels;
    for (const QPointer<QWidget>& area : areas_) {
        // The pointer turns null when its widget is destroyed, so areas need not unregister.
        if (area) area->setFont(WithPixelSize(area->font(), pixels));
    }
}

}  // namespace numora::ui
