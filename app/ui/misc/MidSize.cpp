/*
 * Insets a stretched area by the heights the bars compute, not by their current rectangles, so the
 * bars need not have been sized first. A missing bar leaves its edge unchanged.
 */
#include "app/ui/misc/MidSize.h"

#include "app/ui/misc/BottomSize.h"
#include "app/ui/misc/TopSize.h"
#include "engine/ui/RectTransform.h"

MidSize::MidSize(TopSize* top, BottomSize* bottom) : _top(top), _bottom(bottom) {}

void MidSize::ReFixSize() {
    engine::RectTransform* r = engine::RectTransform::Of(gameObject());
    if (!r) return;
    if (const BottomSize* bottom = _bottom.get()) r->SetOffsetMin({0, bottom->GetSize()});
    if (const TopSize* top = _top.get()) r->SetOffsetMax({0, -top->GetSize()});
}
