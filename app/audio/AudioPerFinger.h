#pragma once
// The rustle of sequins under a moving finger: after each frame's updates, while a design is
// played, the looped effect "SequinMotion" plays as long as one of the finger objects (this
// object's children) moved more than kMoveThreshold in the last two frames, and stops on the
// second still frame.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

#include <vector>

class AudioPerFinger : public SequinElement {
public:
    static constexpr float kMoveThreshold = 0.03f;  // world units in one frame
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
    // Updates the movements; true when a finger moved past the threshold.
    bool TrackMovement();
};
