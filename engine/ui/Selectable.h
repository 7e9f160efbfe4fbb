#pragma once
// The base of the widgets the pointer operates: an interactable switch, and a tint of the
// target graphic that follows the state (normal, highlighted under a hovering pointer, pressed,
// disabled), cross-faded over `fadeDuration`. Widgets that are not interactable, disabled or
// inactive take no input.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec4.hpp>

namespace engine {

struct ColorBlock {
    glm::vec4 normal{1, 1, 1, 1};
    glm::vec4 highlighted{0.95f, 0.95f, 0.95f, 1};
    glm::vec4 pressed{0.8f, 0.8f, 0.8f, 1};
    glm::vec4 disabled{0.8f, 0.8f, 0.8f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    explicit Selectable(FrameHooks hooks = kNoFrameHook) : Component(hooks) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);
    ColorBlock colors;
    float fadeDuration = 0.1f;  // unscaled seconds; 0 switches at once
    void SetColors(const ColorBlock& c);

    State state() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Moves the tint to the current state's colour: at once, or as a fade while live.
    void ApplyTint(bool instant = false);

private:
    Routine FadeTint(glm::vec4 from, glm::vec4 to);
    glm::vec4 StateColor() const;

    WeakRef<Graphic> target_;
    RoutineHandle fade_;
    bool interactable_ = true;
    bool pressed_ = false;
    int hovers_ = 0;  // pointers over it (a finger and the mouse may both be)
};

}  // namespace engine
