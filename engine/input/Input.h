#pragma once
// The input model: touches, the primary pointer, device acceleration, the back key, screen
// size and dpi, files dropped on the window. A platform backend or a test queues events; the
// world applies them once per frame (World.h, phase 2), so everything in a frame sees the same
// input.
//
// Per finger, at most one queued event is applied per frame, so a touch that begins and ends
// in the same batch is still seen as began in one frame and ended in the next. A touch not
// moved in a frame reads as stationary; an ended or cancelled touch is gone the frame after.
// Positions are pixels with the origin at the bottom left.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
};

struct PointerState {
    bool downThisFrame = false;
    bool held = false;
    bool upThisFrame = false;
    glm::vec2 position{0};
};

class Input {
public:
    Input();

    // Queueing, from a backend or a test.
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void QueueBackKey();
    // A file dropped on the window (a path as the desktop gives it).
    void QueueDroppedFile(std::string path);
    void SetAcceleration(glm::vec3 g) { acceleration_ = g; }
    void SetScreen(int width, int height, float dpi);

    // Applied by the world at the start of a frame.
    void BeginFrame();

    // Reading, from components.
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    const Touch* FindTouch(int fingerId) const;
    // The primary pointer follows the earliest touch still down (finger 0 for the mouse).
    const PointerState& pointer() const { return pointer_; }
    bool backKeyDown() const { return backKeyDown_; }
    // The files dropped since the last frame, for this frame only.
    const std::vector<std::string>& droppedFiles() const { return dropped_; }
    glm::vec3 acceleration() const { return acceleration_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    float dpi() const { return dpi_; }
    bool HasPendingEvents() const { return !queue_.empty() || !pendingDrops_.empty(); }

private:
    struct Queued {
        int fingerId;
        TouchPhase phase;
        glm::vec2 position;
    };
    void ApplyQueuedTouches();
    void UpdatePointer();

    std::deque<Queued> queue_;
    std::vector<Touch> touches_;
    std::vector<int> appliedThisFrame_;
    std::optional<int> pointerFinger_;
    PointerState pointer_;
    int pendingBackKeys_ = 0;
    std::vector<std::string> pendingDrops_;
    std::vector<std::string> dropped_;
    bool backKeyDown_ = false;
    glm::vec3 acceleration_{0, 0, -1};
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    float dpi_ = 160;
};

}  // namespace engine
