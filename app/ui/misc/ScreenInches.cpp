/*
 * Converts inches, pixels and canvas units into one another from the dpi that the input reports,
 * read afresh on each call.
 */
#include "app/ui/misc/ScreenInches.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

float ScreenInches::Dpi(const engine::Component& element) { return element.world().input().dpi(); }

float ScreenInches::UnitsPerInch(const engine::Component& element) {
    const float dpi = Dpi(element);
    float scale = 1;
    if (const engine::Canvas* canvas = engine::Canvas::Of(element.gameObject())) {
        // The scaler decides the factor before the canvas's first layout has applied it.
        const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        // At 320 dpi a factor of 2 makes an inch 160 units.
        scale = scaler ? scaler->ScaleFor(dpi) : canvas->scaleFactor();
    }
    // A factor of zero or below cannot be divided by, so plain dpi is used.
    return scale > 0 ? dpi / scale : dpi;
}

float ScreenInches::ScreenWidthInches(const engine::Component& element) {
    const float dpi = Dpi(element);
    // 1080 pixels at 360 dpi are 3 inches. Without a positive dpi the answer is 0, which callers
    // must be ready for.
    return dpi > 0 ? static_cast<float>(element.world().input().screenWidth()) / dpi : 0;
}

float ScreenInches::ShorterSideInches(const engine::Component& element) {
    const float dpi = Dpi(element);
    const auto& input = element.world().input();
    return dpi > 0 ? static_cast<float>(std::min(input.screenWidth(), input.screenHeight())) / dpi : 0;
}
