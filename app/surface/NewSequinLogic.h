#pragma once
// The flip component: one per finger on a surface's root. It moves its effector to the touch
// of its finger in nine sub-steps per frame and, at each one, turns the sequins within reach
// towards a target angle, but only in the direction the finger moved during the last frame.
//
// Two ways of finding the sequins within reach give the same angles bit for bit: the plain
// scan of every sequin (the reference) and a grid over their recorded positions.
#include "app/base/SequinElement.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
struct Touch;
}  // namespace engine
class EffectorVal;
class SequinFlipIndex;

class NewSequinLogic : public SequinElement {
public:
    enum class Scan { Plain, Indexed };

    std::vector<engine::Transform*> originalObjects;
    std::vector<engine::Transform*> movedObjects;
    engine::GameObject* Effector = nullptr;
    float EffectorDistance = 6;
    glm::vec3 OriginalsPos{0};
    glm::vec3 DeltaPos{0};
    glm::vec3 RotationVector{0};
    EffectorVal* theEffector = nullptr;
    int updown = 0;  // 0 none, 1 towards +X, 2 towards -X
    float Value = 0;
    float NewValue = 0;
    glm::vec3 lastPosition{0};
    int FingerID = 0;
    bool Ignored = false;
    glm::vec3 screenPointM{0};
    glm::vec3 TempTouchPosM{0};
    glm::vec3 cursorPointM{0};
    glm::vec3 cursorPositionM{0};
    glm::vec3 pos{0};
    // How sequins within reach are found; both give the same result.
    Scan scan = Scan::Indexed;

    NewSequinLogic();
    ~NewSequinLogic() override;

    static glm::vec3 Lerp(glm::vec3 start, glm::vec3 end, float percent);
    static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);
    static float CorrectAngle(float angle);
    // One rotation pass over the sequins for the effector's current position.
    void TransformChanger();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void FollowTouch(const engine::Touch& touch);
    void Sweep();
    void CaptureSequins();
    void KeepSequinsCurrent();
    void ScanAll(glm::vec3 effectorPos);
    void ScanIndexed(glm::vec3 effectorPos);
    void TurnIfReached(engine::Transform& sequin, glm::vec3 sequinPos, glm::vec3 effectorPos);
    std::shared_ptr<SequinFlipIndex> SharedIndex();

    // The grid is shared by the flip components of one surface; each keeps it current.
    std::shared_ptr<SequinFlipIndex> _index;
    std::uint64_t _capturedChildrenVersion = 0;  // the lists were taken at this version
    bool _running = false;  // started with a usable effector
    bool _paused = false;   // the app is paused: touches do nothing
    bool _warnedNoCamera = false;
};
