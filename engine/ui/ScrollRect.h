#pragma once
// A scroll view: its content rectangle moves inside the viewport (its own rectangle unless one
// is set) as the finger drags it, along the enabled axes. Released, the content keeps its speed
// and slows down (inertia); pulled past an end it resists and springs back (elastic), or stops
// there (clamped). The normalised position is 0…1 per axis (x = 0 at the left, or at the right
// in a right-to-left layout, where strips start; y = 1 at the top); onValueChanged reports it
// whenever the content or the bounds moved.
//
// A drag mostly along an axis this view does not scroll is handed to the nearest enclosing drag
// handler, so a horizontal strip inside a vertical list lets the list scroll.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() : Component(kLateUpdate) {}

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // speed kept after one second
    bool routeCrossAxisDrags = true;
    Event<glm::vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0); }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // False while the view is flattened to nothing (a pop-up growing from scale 0).
    bool UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    // The content's position as the view shows it: its anchored position, with x reflected in a
    // right-to-left layout (where a larger anchored x shows further left). Drags, springs and
    // inertia all work in these terms.
    glm::vec2 Shown() const;
    glm::vec2 ShownPosition() const;
    void SetShownPosition(glm::vec2 p);
    void SetNormalizedAxis(float value, int axis);
    void ReportIfMoved();
    static float RubberDelta(float overStretching, float viewSize);

    WeakRef<RectTransform> content_;
    WeakRef<RectTransform> viewport_;
    Rect viewBounds_, contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
    glm::vec2 prevPosition_{0};  // shown
    glm::vec2 velocity_{0};
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    bool dragging_ = false;
    bool routing_ = false;  // this drag went to the enclosing handler
    WeakRef<GameObject> routedTo_;
    bool hasPrev_ = false;
};

}  // namespace engine
