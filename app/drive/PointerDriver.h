#pragma once
// Operates interface objects the way a finger does: finger 0 (the primary pointer) goes down at the object's centre
// and up again through the world's input, and the event system does the rest. Before it
// touches anything it checks that the finger would reach the object: active, on a canvas,
// interactable, and on top (the topmost raycast target at its centre is the object or one of
// its descendants); otherwise a DriveError gives the reason.
#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine
class DriveContext;

class PointerDriver {
public:
    explicit PointerDriver(DriveContext& context) : context_(context) {}

    // The screen point a finger would press, after the checks; `label` names the object in
    // the reasons.
    glm::vec2 Reach(engine::GameObject& object, std::string_view label) const;
    // Finger 0 down in one frame, up in the next.
    void Click(glm::vec2 at);
    // Down at `from`, `frames` moves along the line (the last one at `to`), then up: one event
    // per frame.
    void Stroke(int finger, glm::vec2 from, glm::vec2 to, int frames);

private:
    DriveContext& context_;
};
