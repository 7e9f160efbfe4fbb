#pragma once
// The rustle of sequins under a moving finger: after each frame's updates, while a design is
// played, the looped effect "SequinMotion" plays as long as one of the finger objects (this
// object's children) moved more than kMoveThreshold in the last two frames, and stops on the
// second still frame. A finger object that jumps farther than any stroke could carry it in one
// frame (the effector of a finger put down comes from its parking place far off the surface, and
// goes back there when the finger lifts) was not moved by the finger: a tap makes no rustle.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

#include <vector>

class AudioPerFinger : public SequinElement {
public:
    static constexpr float kMoveThreshold = 0.03f;  // world units in one frame
    // World units in one frame; the surface under the default camera is about 15 units tall.
    static constexpr float kJumpDistance = 30.0f;
    static constexpr int kMovedFrames = 3;
    static constexpr const char* kRustle = "SequinMotion";

    AudioPerFinger();

    std::vector<engine::WeakRef<engine::GameObject>> FingersTrans;
    std::vector<glm::vec3> lastPosition;
    std::vector<glm::vec3> DeltaPos;
    int MovedCount = 0;

    // Takes this object's children as the finger objects, where they are now. Runs when the
    // component is created; call it again after changing the children.
    void RecordFingers();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool Playing() const;
    // Updates the movements; true when a finger moved past the threshold without jumping.
    bool TrackMovement();
};
