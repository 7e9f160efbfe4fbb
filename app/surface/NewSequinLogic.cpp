#include "app/surface/NewSequinLogic.h"

#include "app/surface/EffectorVal.h"
#include "app/surface/SequinFlipIndex.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDirectionThreshold = 0.03f;  // world units per frame, strict
constexpr int kSubSteps = 9;
// Where a lifted finger's effector is parked: the world forward direction times 100.
constexpr glm::vec3 kParked{0.0f, 0.0f, 100.0f};

}  // namespace

NewSequinLogic::NewSequinLogic() : SequinElement(engine::kUpdate) {}
NewSequinLogic::~NewSequinLogic() = default;

glm::vec3 NewSequinLogic::Lerp(glm::vec3 start, glm::vec3 end, float percent) {
    return start + (end - start) * percent;
}

float NewSequinLogic::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
    return (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

float NewSequinLogic::CorrectAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

void NewSequinLogic::Start() {
    if (!Effector) {
        engine::Log::Warning(
            "Please assign an effector to the effector Value, to create an effector go to: Mesh Deformer -> "
            "createEffector");
    } else {
        theEffector = Effector->GetComponent<EffectorVal>();
        lastPosition = Effector->transform().position();
        if (theEffector) {
            EffectorDistance = theEffector->EffectorDistance;
            _running = true;
        } else {
            engine::Log::Warningf("Effector \"{}\" of finger {} has no EffectorVal; the finger stays idle",
                                  Effector->name(), FingerID);
        }
    }
    CaptureSequins();
    _index = SharedIndex();
}

std::shared_ptr<SequinFlipIndex> NewSequinLogic::SharedIndex() {
    for (NewSequinLogic* other : gameObject().GetComponents<NewSequinLogic>())
        if (other != this && other->_index) return other->_index;
    return std::make_shared<SequinFlipIndex>();
}

void NewSequinLogic::CaptureSequins() {
    originalObjects.clear();
    for (const auto& child : gameObject().children()) originalObjects.push_back(&child->transform());
    movedObjects = originalObjects;
    _capturedChildrenVersion = gameObject().childrenVersion();
}

void NewSequinLogic::KeepSequinsCurrent() {
    // Sequins are only removed before the flip starts; should the children change later, the
    // lists are taken again rather than left pointing at freed sequins.
    if (gameObject().childrenVersion() != _capturedChildrenVersion) CaptureSequins();
}

void NewSequinLogic::OnApplicationPause(bool paused) {
    _paused = paused;
    // Wherever the finger went meanwhile, the next sample is a jump, not a stroke.
    if (!paused) Ignored = true;
}

void NewSequinLogic::Update() {
    if (!_running || _paused) return;
    const glm::vec3 now = Effector->transform().position();
    DeltaPos = now - lastPosition;
    updown = DeltaPos.x > kDirectionThreshold ? 1 : (DeltaPos.x < -kDirectionThreshold ? 2 : 0);
    lastPosition = now;
    // A finger that pressed on the interface works the interface, not the sequins.
    if (engine::EventSystem::IsTouchOverUI(world(), FingerID)) return;
    for (const engine::Touch& touch : world().input().touches())
        if (touch.fingerId == FingerID) FollowTouch(touch);
}

void NewSequinLogic::FollowTouch(const engine::Touch& touch) {
    engine::Transform& effector = Effector->transform();
    if (touch.phase == engine::TouchPhase::Ended) {
        effector.SetPosition(kParked);
        lastPosition = kParked;
        updown = 0;
        Ignored = true;
    } else if (touch.phase == engine::TouchPhase::Began) {
        lastPosition = effector.position();
        updown = 0;
        Ignored = true;
    }
    const engine::Camera* cam = engine::Camera::Main(world());
    if (!cam) {
        if (!_warnedNoCamera) engine::Log::Warningf("No main camera: finger {} cannot follow its touch", FingerID);
        _warnedNoCamera = true;
        return;
    }
    // The touch goes back to the world at the effector's own depth, so it stays in its plane.
    screenPointM = cam->WorldToScreenPoint(effector.position());
    TempTouchPosM = {touch.position.x, touch.position.y, 0.0f};
    cursorPointM = {touch.position.x, touch.position.y, screenPointM.z};
    cursorPositionM = cam->ScreenToWorldPoint(cursorPointM);
    pos = effector.position();
    if (Ignored) {
        effector.SetPosition(cursorPositionM);
        updown = 0;
        Ignored = false;
        lastPosition = cursorPositionM;
        return;
    }
    Sweep();
}

void NewSequinLogic::Sweep() {
    // Interpolating between touch samples lets a fast stroke pass every sequin on its path.
    for (int j = 1; j <= kSubSteps; ++j) {
        Effector->transform().SetPosition(Lerp(pos, cursorPositionM, static_cast<float>(j) / kSubSteps));
        TransformChanger();
    }
}

void NewSequinLogic::TransformChanger() {
    if (!_running) return;
    KeepSequinsCurrent();
    const glm::vec3 effectorPos = Effector->transform().position();
    if (scan == Scan::Plain)
        ScanAll(effectorPos);
    else
        ScanIndexed(effectorPos);
}

void NewSequinLogic::ScanAll(glm::vec3 effectorPos) {
    for (std::size_t i = 0; i < originalObjects.size(); ++i)
        TurnIfReached(*movedObjects[i], originalObjects[i]->position(), effectorPos);
}

void NewSequinLogic::ScanIndexed(glm::vec3 effectorPos) {
    if (updown == 0) return;  // nothing turns without a direction
    if (!_index->IsCurrent(gameObject())) _index->Build(gameObject(), EffectorDistance);
    const bool answered = _index->ForEachNear(effectorPos, EffectorDistance, [&](const SequinFlipIndex::Entry& e) {
        TurnIfReached(*e.sequin, e.position, effectorPos);
    });
    if (!answered) ScanAll(effectorPos);
}

void NewSequinLogic::TurnIfReached(engine::Transform& sequin, glm::vec3 sequinPos, glm::vec3 effectorPos) {
    OriginalsPos = sequinPos;
    if (glm::distance(OriginalsPos, effectorPos) > EffectorDistance) return;
    // The difference of the absolute x values, not the absolute difference.
    Value = std::clamp(std::fabs(effectorPos.x) - std::fabs(OriginalsPos.x), -1.0f, 1.0f);
    NewValue = Remap(Value, -1.0f, 1.0f, 5.0f, -165.0f);
    const float a = CorrectAngle(sequin.eulerAngles().z);
    if ((updown == 2 && NewValue > a) || (updown == 1 && NewValue < a)) {
        RotationVector = {0.0f, 0.0f, NewValue};
        sequin.SetEulerAngles(RotationVector);
    }
}
