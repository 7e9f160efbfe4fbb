/*
 * Limits a cell's width in inches to the screen, then writes the size in canvas units.
 */
#include "app/ui/misc/SquareSameSize.h"

#include "app/ui/misc/ScreenInches.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kScreenMargin = 0.5f;  // inches, both sides together
}

void SquareSameSize::OnEnable() {
    if (fixToScreen) {
        const float screen = ScreenInches::ScreenWidthInches(*this);
        // The narrower width is stored: on a 3-inch screen 2.8 becomes 2.5, and it does not grow
        // back on a wider one.
        if (screen < size.x + kScreenMargin) size.x = screen - kScreenMargin;
    }
    Apply();
}

void SquareSameSize::ChangeSize(glm::vec2 s) {
    size = s;
    Apply();
}

void SquareSameSize::Apply() {
    if (engine::RectTransform* r = engine::RectTransform::Of(gameObject()))
        r->SetSizeDelta(size * ScreenInches::UnitsPerInch(*this));
}
