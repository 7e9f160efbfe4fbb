/*
 * Turns a wish to press an object into touches queued on the world's input, stepping the frames in
 * which they are handled. Reach does the checking and yields a point; Click and Stroke take bare
 * points and check nothing, so a caller that wants the checks calls Reach first. Each queued event
 * is followed by one stepped frame, so the scene has run with the release by the time either
 * gesture returns.
 */
#include "app/drive/PointerDriver.h"

#include "app/drive/DriveContext.h"
#include "app/drive/DriveError.h"
#include "app/drive/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <fmt/core.h>

namespace {

constexpr int kFinger = 0;

// An object counts as within itself, and a null object is within nothing.
bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

// The selectable that takes a press on the object: its own, else its nearest ancestor's.
const engine::Selectable* PressedSelectable(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (const auto* s = o->GetComponent<engine::Selectable>()) return s;
    return nullptr;
}

}  // namespace

// The first check that fails gives the reason, so an inactive object that is also covered is
// reported as inactive.
glm::vec2 PointerDriver::Reach(engine::GameObject& object, std::string_view label) const {
    if (!object.activeInHierarchy()) throw DriveError(fmt::format("\"{}\" is inactive", label));
    engine::Canvas* canvas = engine::Canvas::Of(object);
    const engine::RectTransform* rect = engine::RectTransform::Of(object);
    if (!canvas || !rect) throw DriveError(fmt::format("\"{}\" is not on a canvas", label));
    // Having no selectable at all is no obstacle here; the raycast below then decides alone.
    if (const engine::Selectable* s = PressedSelectable(object); s && !s->IsInteractable())
        throw DriveError(fmt::format("\"{}\" is not interactable", label));
    const engine::EventSystem* events = engine::EventSystem::Of(context_.world());
    if (!events) throw DriveError("no event system in this scene");
    // Must come before the rectangle is read and the ray is cast, or an object moved this frame
    // would be probed at its old place.
    canvas->UpdateLayout();
    const glm::vec2 centre = rect->WorldRect().center();
    const engine::Input& input = context_.world().input();
    // The edges count as on the screen: with a width of 1080, x = 1080 passes and 1080.5 does not.
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(input.screenWidth()) ||
        centre.y > static_cast<float>(input.screenHeight()))
        throw DriveError(fmt::format("\"{}\" has its centre ({}, {}) off the screen", label, centre.x, centre.y));
    const engine::Graphic* top = events->Raycast(centre);
    if (!top) throw DriveError(fmt::format("nothing takes the pointer at the centre of \"{}\"", label));
    if (!IsWithin(&top->gameObject(), object))
        throw DriveError(fmt::format("\"{}\" is covered by \"{}\"", label, ObjectPaths::PathOf(top->gameObject())));
    return centre;
}

void PointerDriver::Click(glm::vec2 at) {
    engine::Input& input = context_.world().input();
    // The frame stepped in between keeps the press and the release in separate frames.
    input.QueueTouch(kFinger, engine::TouchPhase::Began, at);
    context_.StepFrames(1);
    input.QueueTouch(kFinger, engine::TouchPhase::Ended, at);
    context_.StepFrames(1);
}

void PointerDriver::Stroke(int finger, glm::vec2 from, glm::vec2 to, int frames) {
    engine::Input& input = context_.world().input();
    input.QueueTouch(finger, engine::TouchPhase::Began, from);
    context_.StepFrames(1);
    // Counting from 1 makes t end at exactly 1: four frames give 0.25, 0.5, 0.75 and 1, and six
    // stepped frames with the press and the release. With zero frames the finger goes up at `to`
    // without a move.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        input.QueueTouch(finger, engine::TouchPhase::Moved, from + (to - from) * t);
        context_.StepFrames(1);
    }
    input.QueueTouch(finger, engine::TouchPhase::Ended, to);
    context_.StepFrames(1);
}
