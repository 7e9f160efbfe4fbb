#pragma once
// Components that record the interface events they receive, for the routing tests.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvents.h"

#include <glm/vec2.hpp>

namespace ui_test {

class DragProbe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
    void OnDrag(engine::PointerEventData& e) override {
        ++drags;
        moved += e.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
    glm::vec2 moved{0};
};

// Like an option button that hands mostly horizontal drags to its enclosing list: every drag
// event is passed on to the ancestors.
class RoutingDragProbe : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& e) override {
        engine::UiEvents::SendToAncestors<engine::IBeginDragHandler>(gameObject(), [&e](auto& h) { h.OnBeginDrag(e); });
    }
    void OnDrag(engine::PointerEventData& e) override {
        engine::UiEvents::SendToAncestors<engine::IDragHandler>(gameObject(), [&e](auto& h) { h.OnDrag(e); });
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        engine::UiEvents::SendToAncestors<engine::IEndDragHandler>(gameObject(), [&e](auto& h) { h.OnEndDrag(e); });
    }
};

}  // namespace ui_test
