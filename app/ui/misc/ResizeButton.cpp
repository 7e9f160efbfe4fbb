/*
 * Sets both sides to inches times units per inch: 0.4 inches at 200 units gives 80 by 80.
 */
#include "app/ui/misc/ResizeButton.h"

#include "app/ui/misc/ScreenInches.h"
#include "engine/ui/RectTransform.h"

void ResizeButton::Start() {
    if (engine::RectTransform* r = engine::RectTransform::Of(gameObject()))
        r->SetSizeDelta(glm::vec2(1, 1) * ScreenInches::UnitsPerInch(*this) * squareSize);
}
