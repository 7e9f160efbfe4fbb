/*
 * Links SDL text entry to an event system in both directions. Attach listens for the system's
 * requests and starts or stops SDL's text input; Translate hands typed text, editing keys and the
 * hover position back. Hover depends on the scale and height stored by SetSizes, so these must be
 * current before mouse events are translated.
 */
#include "engine/sdl/text/SdlTextInput.h"

#include <SDL.h>

#include <optional>

namespace engine {
namespace {

std::optional<TextKey> EditingKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: return TextKey::Backspace;
        case SDLK_DELETE: return TextKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return TextKey::Enter;
        case SDLK_LEFT: return TextKey::Left;
        case SDLK_RIGHT: return TextKey::Right;
        case SDLK_HOME: return TextKey::Home;
        case SDLK_END: return TextKey::End;
        default: return std::nullopt;
    }
}

}  // namespace

SdlTextInput::~SdlTextInput() { Detach(); }

void SdlTextInput::Attach(EventSystem& events) {
    // Any earlier listener is removed first, since there is room to remember just one id.
    Detach();
    attached_ = &events;
    listener_ = events.onTextInputRequested.AddListener([](bool open) {
        if (open) SDL_StartTextInput();
        else SDL_StopTextInput();
    });
}

void SdlTextInput::Detach() {
    // listener_ has a meaning only while attached_ is set, so a second Detach does nothing.
    if (EventSystem* e = attached_.get()) e->onTextInputRequested.RemoveListener(listener_);
    attached_ = nullptr;
}

void SdlTextInput::SetSizes(glm::vec2 pixelsPerPoint, float drawableHeight) {
    pixelsPerPoint_ = pixelsPerPoint;
    drawableHeight_ = drawableHeight;
}

bool SdlTextInput::Translate(const SDL_Event& event, EventSystem& events) const {
    switch (event.type) {
        case SDL_TEXTINPUT:
            if (!events.textInputOpen()) return false;
            events.QueueText(event.text.text);
            return true;
        case SDL_KEYDOWN: {
            if (!events.textInputOpen()) return false;
            const std::optional<TextKey> key = EditingKey(event.key.keysym.sym);
            // Keys that produce characters are left unclaimed here; their text arrives separately
            // as SDL_TEXTINPUT.
            if (!key) return false;
            events.QueueKey(*key);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Only motion with no button held counts as hover. With a scale of 2 and a drawable
            // 1920 high, y = 100 becomes 1920 - 200 = 1720, measured from the bottom.
            if (event.motion.state == 0)
                events.SetHoverPosition(glm::vec2(static_cast<float>(event.motion.x) * pixelsPerPoint_.x,
                                                  drawableHeight_ - static_cast<float>(event.motion.y) * pixelsPerPoint_.y));
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) events.SetHoverPosition(std::nullopt);
            return false;
        default: return false;
    }
}

}  // namespace engine
