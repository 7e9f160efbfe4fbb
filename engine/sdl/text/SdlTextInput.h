#pragma once
// Connects SDL's keyboard text entry to the interface: SDL's text input opens while a text
// field has focus (the on-screen keyboard on a phone), typed text and editing keys go to the
// event system, and the mouse's position without a button gives hover. Call Translate for
// every SDL event of the frame, beside the platform's own event translation.
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

#include <glm/vec2.hpp>

#include <cstdint>

union SDL_Event;

namespace engine {

class SdlTextInput {
public:
    ~SdlTextInput();
    // Follows the event system's requests to open and close text entry.
    void Attach(EventSystem& events);
    void Detach();

    // Window points to drawable pixels, and the drawable's height (the y axis flips).
    void SetSizes(glm::vec2 pixelsPerPoint, float drawableHeight);
    // True when the event was text or an editing key for a focused field.
    bool Translate(const SDL_Event& event, EventSystem& events) const;

private:
    WeakRef<EventSystem> attached_;
    std::uint32_t listener_ = 0;
    glm::vec2 pixelsPerPoint_{1, 1};
    float drawableHeight_ = 960;
};

}  // namespace engine
