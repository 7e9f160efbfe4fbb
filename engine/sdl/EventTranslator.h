#pragma once
// Turns SDL events into the engine's input model. The mouse is finger 0 and the primary
// pointer; touchscreen fingers get the lowest free small ids, as phones number them (a finger
// never takes 0 while the mouse holds it, and the mouse is ignored while a finger holds 0).
// Positions become pixels with the origin at the bottom left. Escape (and a phone's back key)
// is the back key; focus loss pauses the application and cancels the touches held.
#include "engine/input/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace engine::sdl {

struct PumpResult {
    bool quit = false;
    std::optional<bool> pause;  // set when the application was paused (true) or resumed (false)
    bool resized = false;
    std::vector<std::string> droppedFiles;

    void Clear();
};

class EventTranslator {
public:
    // Mouse events count in window points, the input model in drawable pixels.
    void SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    void Translate(const SDL_Event& event, Input& input, PumpResult& result);

private:
    struct Finger {
        std::int64_t device;
        std::int64_t finger;
        int id;
        glm::vec2 position;
    };
    void OnMouseButton(const SDL_Event& event, Input& input);
    void OnMouseMotion(const SDL_Event& event, Input& input);
    void OnFinger(const SDL_Event& event, Input& input);
    void OnWindow(const SDL_Event& event, Input& input, PumpResult& result);
    void OnKey(const SDL_Event& event, Input& input);
    void OnSensor(const SDL_Event& event, Input& input);
    void SetPaused(bool paused, Input& input, PumpResult& result);
    void CancelAll(Input& input);
    glm::vec2 MousePixels(int x, int y) const;
    glm::vec2 TouchPixels(float x, float y) const;
    bool IdInUse(int id) const;
    int FreeFingerId() const;

    glm::vec2 pointsToPixels_{1, 1};
    glm::vec2 drawable_{540, 960};
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0};
    bool paused_ = false;
};

}  // namespace engine::sdl
