/*
 * Turns a height in inches into canvas units and lowers the bar by half of it: 80 units high puts
 * the anchored y at -40.
 */
#include "app/ui/misc/TopSize.h"

#include "app/ui/misc/ScreenInches.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/core.h>

TopSize::TopSize(float inches, engine::Text* readout) : targetSize(inches), text(readout) {}

float TopSize::GetSize() const { return ScreenInches::UnitsPerInch(*this) * targetSize; }

void TopSize::Resize() {
    engine::RectTransform* r = engine::RectTransform::Of(gameObject());
    if (!r) return;
    const float height = GetSize();
    r->SetSizeDelta({0, height});
    r->SetAnchoredPosition({0, -0.5f * height});
}

void TopSize::Awake() {
    Resize();
    // The first number is in pixels, without the canvas scale that GetSize takes out: 0.4 inches
    // at 200 dpi are 80.
    if (engine::Text* readout = text.get())
        readout->SetText(fmt::format(" {} dpi {}", ScreenInches::Dpi(*this) * targetSize, ScreenInches::Dpi(*this)));
}
