#pragma once
// Turns the world's touches into interface events, once per frame in its update. For each
// finger: the topmost raycast-target graphic under it (over all root canvases) is the hit;
// pointer down goes to the nearest down handler from the hit upwards (else the nearest click
// handler takes the press); a click follows only when the finger is released over the object
// that took the press; a drag begins once the finger has moved past the threshold and goes to
// the nearest drag handler from the hit upwards. A drag that begins elsewhere than on the
// pressed object cancels the press.
//
// A finger whose touch began over an interface graphic is "over the UI" until it lifts, so the
// sequin surface can leave it alone (IsPointerOverUI). The selected object (a text input with
// focus) receives the queued typed text.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Graphic;

class EventSystem final : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system of a world (the first one enabled), or nullptr.
    static EventSystem* Of(const World& world);
    // Whether a finger pressed on an interface object; false when the world has no UI.
    static bool IsTouchOverUI(const World& world, int fingerId);

    bool IsPointerOverUI(int fingerId) const;
    // The topmost raycast-target graphic under a screen point, over every root canvas.
    Graphic* Raycast(glm::vec2 screen) const;

    // Movement in pixels before a press becomes a drag; 0 means a sixteenth of an inch.
    float dragThreshold = 0;
    float DragThresholdPixels() const;

    // Hover without a press (the desktop mouse); nullopt when the pointer leaves the window.
    void SetHoverPosition(std::optional<glm::vec2> screen) { hover_ = screen; }

    // Selection (the focused text input).
    GameObject* currentSelected() const { return selected_.get(); }
    void SetSelected(GameObject* object);
    // Typed text and editing keys for the selected object, delivered in the next update.
    void QueueText(std::string_view utf8);
    void QueueKey(TextKey key);
    // Raised with true when a text input takes focus and false when it lets go, so that the
    // platform opens or closes its text entry (on-screen keyboard).
    Event<bool> onTextInputRequested;
    void RequestTextInput(bool open);
    bool textInputOpen() const { return textInputOpen_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        bool active = false;     // a touch of this finger is down
        bool finished = false;   // released this frame; forgotten next frame
    };
    Pointer* FindPointer(int fingerId);
    const Pointer* FindPointer(int fingerId) const;
    Pointer& StartPointer(int fingerId);
    GameObject* HitObject(glm::vec2 screen) const;

    void ProcessTouch(const Touch& touch);
    void Press(Pointer& p);
    void Move(Pointer& p);
    void Release(Pointer& p, bool canceled);
    void UpdateHover(PointerEventData& data, GameObject* over);
    void ProcessHover();
    void DeliverText();

    std::vector<Pointer> pointers_;
    PointerEventData hoverData_;
    std::optional<glm::vec2> hover_;
    WeakRef<GameObject> selected_;
    struct TypedEntry {
        std::string text;  // empty for a key
        TextKey key = TextKey::Enter;
    };
    std::vector<TypedEntry> typed_;
    bool textInputOpen_ = false;
};

}  // namespace engine
