#pragma once
// A slider: a value between minValue and maxValue (0…1 by default) set by pressing or dragging
// along its track. The fill rectangle's far anchor and the handle's anchors follow the value.
// In a right-to-left layout a horizontal slider shows mirrored and fills from the right.
// onValueChanged fires on every change of the value, from the pointer or from SetValue.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 screen);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    WeakRef<RectTransform> fill_;
    WeakRef<RectTransform> handle_;
    float value_ = 0;
};

}  // namespace engine
