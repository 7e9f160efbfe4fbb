#pragma once
// An option that is dragged out of its row and dropped on the sequin surface. A drag that
// starts mostly horizontally belongs to the row (it scrolls the enclosing list); one that
// starts mostly vertically lifts the icon (the parent of the picture) above the interface,
// and dropping it over the surface (the physics layer "BG") applies the option. With a
// filling gauge the icon feeds it every frame while it is held over the surface instead.
#include "app/ui/shell/UIClickButton.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>

class UIDragButton : public UIClickButton,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    static constexpr const char* kSurfaceLayer = "BG";
    static constexpr float kSurfaceReach = 10000.0f;

    UIDragButton();

    bool routeToParent = false;
    bool overPut = false;
    engine::WeakRef<engine::GameObject> _parent;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void DelayDraggingOff() { dragging = false; }
    // Puts a lifted icon back, as at the end of a drag.
    void CustomDisable() override;
    void CustomInit() override {}

protected:
    void Update() override;

private:
    // Where the icon sat in its row, to put it back exactly there.
    struct Slot {
        std::size_t siblingIndex = 0;
        glm::vec2 anchorMin{0}, anchorMax{0}, sizeDelta{0}, anchoredPosition{0};
        glm::vec3 localScale{1};
    };
    engine::GameObject* Icon() const;
    void LiftIcon();
    void PutIconBack();
    void MoveIconTo(glm::vec2 screen);
    bool OverSurface(glm::vec2 screen) const;
    // The end of a drag of the icon: back to its slot; dropped over the surface it applies.
    void Drop(glm::vec2 screen);

    Slot _slot;
    bool _lifted = false;
    glm::vec2 _lastPointer{0};
};
