/*
 * Turns SDL events into calls on the engine's input model and flags in a PumpResult. The
 * translator carries state between events: the fingers held, whether the mouse is down, the last
 * positions and whether the application is paused. A press opens a touch, and moves and releases
 * count only while that touch is open, so each sequence queued starts with Began. Pausing closes
 * the open touches as Canceled. Sizes must be set before positions mean anything for the actual
 * window.
 */
#include "engine/sdl/EventTranslator.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::sdl {

void PumpResult::Clear() {
    quit = false;
    pause.reset();
    resized = false;
    droppedFiles.clear();
}

// On a high-density display a window 800 points wide with 1600 pixels gets a factor of 2. A zero
// window size, which would divide by zero, falls back to 1.
void EventTranslator::SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    drawable_ = glm::vec2(drawablePixels);
    pointsToPixels_ = {windowPoints.x > 0 ? drawable_.x / static_cast<float>(windowPoints.x) : 1.0f,
                       windowPoints.y > 0 ? drawable_.y / static_cast<float>(windowPoints.y) : 1.0f};
}

// SDL counts y downwards from the top. At a factor of 2 and a drawable height of 1200, a click at
// y 100 becomes 1200 - 200 = 1000.
glm::vec2 EventTranslator::MousePixels(int x, int y) const {
    return {static_cast<float>(x) * pointsToPixels_.x, drawable_.y - static_cast<float>(y) * pointsToPixels_.y};
}

// SDL gives touch positions as fractions of the window, 0 to 1, so they scale by the drawable size
// directly and need no points-to-pixels factor.
glm::vec2 EventTranslator::TouchPixels(float x, float y) const { return {x * drawable_.x, (1.0f - y) * drawable_.y}; }

void EventTranslator::Translate(const SDL_Event& event, Input& input, PumpResult& result) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event, input); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event, input); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event, input); break;
        case SDL_KEYDOWN: OnKey(event, input); break;
        case SDL_WINDOWEVENT: OnWindow(event, input, result); break;
        case SDL_SENSORUPDATE: OnSensor(event, input); break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true, input, result); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false, input, result); break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                // SDL2 leaves the path to the receiver to free, so the result takes its copy and
                // the input is told before SDL_free.
                result.droppedFiles.emplace_back(event.drop.file);
                input.QueueDroppedFile(event.drop.file);
                SDL_free(event.drop.file);
            }
            break;
        case SDL_QUIT: result.quit = true; break;
        default: break;
    }
}

void EventTranslator::OnMouseButton(const SDL_Event& event, Input& input) {
    // Touchscreens also produce mouse events; the fingers themselves are handled below.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    mousePosition_ = MousePixels(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press refused here leaves mouseDown_ false, so its moves and release are ignored too
        // and cannot disturb the finger that holds id 0.
        if (mouseDown_ || IdInUse(0)) return;
        mouseDown_ = true;
        input.QueueTouch(0, TouchPhase::Began, mousePosition_);
    } else if (mouseDown_) {
        mouseDown_ = false;
        input.QueueTouch(0, TouchPhase::Ended, mousePosition_);
    }
}

void EventTranslator::OnMouseMotion(const SDL_Event& event, Input& input) {
    if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    mousePosition_ = MousePixels(event.motion.x, event.motion.y);
    input.QueueTouch(0, TouchPhase::Moved, mousePosition_);
}

bool EventTranslator::IdInUse(int id) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
}

// With the mouse down and fingers on 1 and 3, the next finger gets 2. The loop ends because only
// finitely many ids are taken.
int EventTranslator::FreeFingerId() const {
    int id = 0;
    while ((id == 0 && mouseDown_) || IdInUse(id)) ++id;
    return id;
}

void EventTranslator::OnFinger(const SDL_Event& event, Input& input) {
    const SDL_TouchFingerEvent& t = event.tfinger;
    if (t.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already seen as finger 0
    const glm::vec2 position = TouchPixels(t.x, t.y);
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.device == t.touchId && f.finger == t.fingerId; });
    if (event.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        const int id = FreeFingerId();
        fingers_.push_back({t.touchId, t.fingerId, id, position});
        input.QueueTouch(id, TouchPhase::Began, position);
        return;
    }
    // A finger still on the screen after a pause has been forgotten by CancelAll; its moves and
    // lift end here until it touches down anew.
    if (it == fingers_.end()) return;
    // Kept so that CancelAll can report where the finger last was.
    it->position = position;
    if (event.type == SDL_FINGERMOTION) {
        input.QueueTouch(it->id, TouchPhase::Moved, position);
    } else {
        input.QueueTouch(it->id, TouchPhase::Ended, position);
        fingers_.erase(it);
    }
}

void EventTranslator::OnKey(const SDL_Event& event, Input& input) {
    if (event.key.repeat) return;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) input.QueueBackKey();
}

void EventTranslator::OnWindow(const SDL_Event& event, Input& input, PumpResult& result) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true, input, result); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false, input, result); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: result.resized = true; break;
        default: break;
    }
}

void EventTranslator::OnSensor(const SDL_Event& event, Input& input) {
    if (SDL_SensorGetType(SDL_SensorFromInstanceID(event.sensor.which)) != SDL_SENSOR_ACCEL) return;
    // SDL reports the reaction to gravity in m/s²; the input model counts the pull itself in g
    // (a phone lying face up reads (0, 0, -1)).
    const float* d = event.sensor.data;
    // Lying face up, a device reports about +9.81 on z, which becomes -1 here.
    input.SetAcceleration(glm::vec3(d[0], d[1], d[2]) * (-1.0f / SDL_STANDARD_GRAVITY));
}

void EventTranslator::SetPaused(bool paused, Input& input, PumpResult& result) {
    // Losing focus and entering the background can both arrive for one switch of application; only
    // the first changes anything.
    if (paused == paused_) return;
    paused_ = paused;
    // Holds the last change of a pump, since a later one overwrites it.
    result.pause = paused;
    if (paused) CancelAll(input);
}

void EventTranslator::CancelAll(Input& input) {
    // A touch held while the application goes away never sees its end.
    if (mouseDown_) input.QueueTouch(0, TouchPhase::Canceled, mousePosition_);
    // Cleared after the cancels are queued, so the button's later release is not reported as a
    // second end.
    mouseDown_ = false;
    for (const Finger& f : fingers_) input.QueueTouch(f.id, TouchPhase::Canceled, f.position);
    fingers_.clear();
}

}  // namespace engine::sdl
