/*
 * Moves a component through its stages and keeps its live state in step with its object.
 * RefreshLive compares the owner's activity, the component's switch and a pending destroy with
 * live_, and runs hooks only on a difference. DriveDestroy stops routines, disables, then marks
 * the stage Destroyed, after which RefreshLive does nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    if (alive_) *alive_ = false;
}

std::shared_ptr<const bool> Component::AliveToken() {
    if (!alive_) alive_ = std::make_shared<bool>(stage_ != Stage::Destroyed);
    return alive_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

void Component::RefreshLive() {
    if (stage_ == Stage::Destroyed) return;
    const bool objectActive = owner_->activeInHierarchy();
    if (objectActive && stage_ == Stage::New) {
        stage_ = Stage::Awake;
        Awake();
    }
    // The owner is asked again because Awake may have deactivated the object, in which case
    // OnEnable must not follow.
    const bool shouldLive = owner_->activeInHierarchy() && enabled_ && !destroyPending_;
    if (shouldLive && !live_) {
        // Set before the hook runs, so a nested RefreshLive from OnEnable does not enable a second
        // time.
        live_ = true;
        world().RegisterLive(*this);
        OnEnable();
    } else if (!shouldLive && live_) {
        live_ = false;
        world().UnregisterLive(*this);
        OnDisable();
    }
    if (!owner_->activeInHierarchy() && HasRoutines()) world().routines().StopAllOf(*this);
}

void Component::DriveStart() {
    stage_ = Stage::Started;
    Start();
}

void Component::DriveDestroy() {
    if (stage_ == Stage::Destroyed) return;
    if (HasRoutines()) world().routines().StopAllOf(*this);
    // A component whose object was never active has not run Awake, so it gets no OnDestroy either.
    const bool wasAwake = stage_ != Stage::New;
    if (live_) {
        live_ = false;
        world().UnregisterLive(*this);
        OnDisable();
    }
    stage_ = Stage::Destroyed;
    if (wasAwake) OnDestroy();
    if (alive_) *alive_ = false;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy()) return {};  // as on an inactive object: nothing runs
    return world().routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.state()) world().routines().Stop(*handle.state());
}

void Component::StopAllRoutines() { world().routines().StopAllOf(*this); }

}  // namespace engine
