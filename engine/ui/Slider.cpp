/*
 * Turns pointer positions into a value and shows that value through anchors. Press and drag go
 * through SetFromPointer, which maps the screen point to a fraction of the track, then through
 * SetNormalizedValue to Set. Set alone writes value_, and it updates the visuals before notifying,
 * so listeners see a slider that already matches.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, so min and max let minValue be the larger one.
    float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    if (clamped == value_) {
        // The visuals are refreshed even for an unchanged value, since the limits or the direction
        // may have changed since the last call.
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it counts as the start of the track.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fill_.get()) {
        glm::vec2 lo(0), hi(1);
        // The fill grows from the far end: n = 0.25 gives anchors from 0.75 to 1 instead of 0 to
        // 0.25.
        if (reversed()) lo[a] = 1 - n;
        else hi[a] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.get()) {
        glm::vec2 lo(0), hi(1);
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(glm::vec2 screen) {
    // The track is the handle's parent (the area the handle moves in), else the slider itself.
    const RectTransform* track = nullptr;
    if (const RectTransform* h = handle_.get()) track = h->parentRect();
    if (!track) if (const RectTransform* f = fill_.get()) track = f->parentRect();
    if (!track) track = RectTransform::Of(gameObject());
    if (!track) return;
    const Rect& r = track->rect();
    const glm::vec2 local = track->WorldToLocal(screen);
    const int a = axis();
    const float extent = r.size()[a];
    // A track with no length has no fraction to compute, so the value stays as it is.
    if (extent <= 0) return;
    float n = (local[a] - r.min()[a]) / extent;
    // A right-to-left layout shows a horizontal track mirrored: it fills from the right.
    if (reversed() != (a == 0 && track->rightToLeft())) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

// Without the threshold the handle follows small movements from the start of the drag.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
