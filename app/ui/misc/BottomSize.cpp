/*
 * Turns a height in inches into canvas units and lifts the bar by half of it: a bar 100 units high
 * gets an anchored y of 50.
 */
#include "app/ui/misc/BottomSize.h"

#include "app/ui/misc/ScreenInches.h"
#include "engine/ui/RectTransform.h"

float BottomSize::GetSize() const { return ScreenInches::UnitsPerInch(*this) * targetSize; }

void BottomSize::ReFixSize() {
    engine::RectTransform* r = engine::RectTransform::Of(gameObject());
    if (!r) return;
    const float height = GetSize();
    r->SetSizeDelta({0, height});
    r->SetAnchoredPosition({0, 0.5f * height});
}
