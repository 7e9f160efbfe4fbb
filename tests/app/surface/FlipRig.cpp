/*
 * Puts a sequin surface and its finger effectors into a test world and turns strokes given in
 * world coordinates into touches and frames. The constructor builds and connects the parts, Start
 * enables the flips, and Touch and Stroke then drive them; strokes before Start meet disabled
 * flips on a Placed surface. The angles are read from the sequins' own transforms, so a test sees
 * the result and not the logic's inner state.
 */
#include "tests/app/surface/FlipRig.h"

#include "app/surface/SequinSurfaceTemplate.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace flip_test {

FlipRig::FlipRig(const engine::Prefab& surface, int effectors, NewSequinLogic::Scan scan) {
    surface_ = &tw.world().Instantiate(surface);
    effectors_ = SequinSurfaceTemplate::CreateEffectors(tw.world(), effectors);
    SequinSurfaceTemplate::AssignEffectors(*surface_, effectors_);
    // The scan is chosen here, before Start enables the flips.
    for (NewSequinLogic* f : surface_->GetComponents<NewSequinLogic>()) f->scan = scan;
}

void FlipRig::Start() {
    SequinSurfaceTemplate::EnableFlips(*surface_);
    tw.Step();
}

// Depth is negated for the local position: a sequin asked for at z = 2 is placed at local z = -2
// under the scaled root.
engine::Prefab FlipRig::Placed(std::vector<glm::vec3> worldPositions, int fingers) {
    return engine::Prefab("PlacedSurface", [worldPositions, fingers](engine::GameObject& root) {
        root.transform().SetLocalScale(SequinSurfaceTemplate::kBaseScale);
        for (glm::vec3 p : worldPositions)
            root.world().CreateObject("Sequin", &root).transform().SetLocalPosition({p.x, p.y, -p.z});
        for (int f = 0; f < fingers; ++f) {
            auto& flip = root.AddComponent<NewSequinLogic>();
            flip.FingerID = f;
            // Added disabled, since the effectors are assigned only after the prefab is
            // instantiated.
            flip.SetEnabled(false);
        }
    });
}

NewSequinLogic& FlipRig::flip(int finger) const {
    for (NewSequinLogic* f : surface_->GetComponents<NewSequinLogic>())
        if (f->FingerID == finger) return *f;
    throw std::out_of_range("no flip component for that finger");
}

engine::Transform& FlipRig::sequin(std::size_t i) const { return surface_->GetChild(i)->transform(); }

float FlipRig::angle(std::size_t i) const { return NewSequinLogic::CorrectAngle(sequin(i).eulerAngles().z); }

void FlipRig::SetAngle(std::size_t i, float degrees) const { sequin(i).SetEulerAngles({0, 0, degrees}); }

std::size_t FlipRig::TurnedCount() const {
    std::size_t n = 0;
    // Only an angle of exactly zero counts as unturned, so a partly turned sequin is counted too.
    for (std::size_t i = 0; i < sequinCount(); ++i) n += angle(i) != 0.0f;
    return n;
}

void FlipRig::Touch(int finger, engine::TouchPhase phase, glm::vec3 world) {
    tw.Touch(finger, phase, tw.ScreenOf(world));
}

// Runs moves + 2 frames: one to begin, the moves, and one to end. From x = 0.5 to 4.5 in 20 moves
// the finger advances 0.2 a frame, and the last move lands on the end point. With no moves it
// begins at one end and lifts at the other.
void FlipRig::Stroke(int finger, glm::vec3 from, glm::vec3 to, int moves, const std::function<void()>& afterFrame) {
    auto frame = [&](engine::TouchPhase phase, glm::vec3 at) {
        Touch(finger, phase, at);
        tw.Step();
        if (afterFrame) afterFrame();
    };
    frame(engine::TouchPhase::Began, from);
    for (int i = 1; i <= moves; ++i)
        frame(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    frame(engine::TouchPhase::Ended, to);
}

}  // namespace flip_test
