#pragma once
// What a pointer handler learns about one finger (or the mouse, finger 0): where it is, how it
// moved since the last event, where it went down, and the objects it is interacting with.
#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};       // screen pixels, origin bottom left
    glm::vec2 delta{0};          // movement since the previous event of this pointer
    glm::vec2 pressPosition{0};
    WeakRef<GameObject> hit;           // the object under the pointer now
    WeakRef<GameObject> rawPointerPress;  // the object hit when the pointer went down
    WeakRef<GameObject> pointerPress;  // the object that took the press (and may take the click)
    WeakRef<GameObject> pointerDrag;   // the object that takes the drag
    WeakRef<GameObject> pointerEnter;  // the object the pointer is over, for hover
    bool eligibleForClick = false;
    bool dragging = false;
    // Cleared by a drag handler that wants every movement at once (a slider's knob).
    bool useDragThreshold = true;
    // The press started on an interface object: the rest of the app leaves this finger alone.
    bool overUI = false;
};

}  // namespace engine
