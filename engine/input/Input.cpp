/*
 * Turns queued touches, back key presses and dropped files into one steady state per frame. The
 * queue calls only store; BeginFrame ages the old touches, applies queued events, then derives the
 * pointer from the result, so its steps must keep that order.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input::Input() {
    touches_.reserve(16);
    appliedThisFrame_.reserve(16);
}

void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    queue_.push_back({fingerId, phase, position});
}

void Input::QueueBackKey() { ++pendingBackKeys_; }

void Input::QueueDroppedFile(std::string path) { pendingDrops_.push_back(std::move(path)); }

void Input::SetScreen(int width, int height, float dpi) {
    screenWidth_ = width;
    screenHeight_ = height;
    dpi_ = dpi;
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    // Runs before the phases are reset: an ended touch turned Stationary first would stay in the
    // list.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    ApplyQueuedTouches();
    // Clearing before the swap leaves the pending list empty, so a dropped path shows for one
    // frame.
    dropped_.clear();
    dropped_.swap(pendingDrops_);
    // One press is used up per frame: two queued together read as down in two successive frames.
    backKeyDown_ = pendingBackKeys_ > 0;
    if (pendingBackKeys_ > 0) --pendingBackKeys_;
    UpdatePointer();
}

void Input::ApplyQueuedTouches() {
    appliedThisFrame_.clear();
    for (auto it = queue_.begin(); it != queue_.end();) {
        // With Began 1, Began 2, Ended 1 queued, this frame takes both begins and the next takes
        // the end.
        if (std::find(appliedThisFrame_.begin(), appliedThisFrame_.end(), it->fingerId) != appliedThisFrame_.end()) {
            ++it;  // one event per finger per frame; the rest wait for later frames
            continue;
        }
        appliedThisFrame_.push_back(it->fingerId);
        auto existing = std::find_if(touches_.begin(), touches_.end(),
                                     [&](const Touch& t) { return t.fingerId == it->fingerId; });
        if (it->phase == TouchPhase::Began || existing == touches_.end()) {
            if (existing != touches_.end()) touches_.erase(existing);  // a new touch replaces a stale one
            touches_.push_back({it->fingerId, TouchPhase::Began, it->position, {0, 0}});
        } else {
            // Taken before the position is overwritten: a move from x 10 to 14 gives 4.
            existing->deltaPosition = it->position - existing->position;
            existing->position = it->position;
            existing->phase = it->phase;
        }
        it = queue_.erase(it);
    }
}

void Input::UpdatePointer() {
    const bool wasHeld = pointer_.held;
    pointer_.downThisFrame = pointer_.upThisFrame = false;
    if (pointerFinger_ && !FindTouch(*pointerFinger_)) pointerFinger_.reset();
    // Only a touch in its first frame can take the pointer, so a finger already held does not
    // inherit it when the primary lifts.
    if (!pointerFinger_ && !touches_.empty() && touches_.front().phase == TouchPhase::Began)
        pointerFinger_ = touches_.front().fingerId;
    const Touch* t = pointerFinger_ ? FindTouch(*pointerFinger_) : nullptr;
    if (!t) {
        pointer_.held = false;
        pointer_.upThisFrame = false;
        return;
    }
    pointer_.position = t->position;
    const bool ending = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    pointer_.downThisFrame = t->phase == TouchPhase::Began;
    pointer_.upThisFrame = ending && (wasHeld || pointer_.downThisFrame);
    pointer_.held = !ending;
}

}  // namespace engine
