#pragma once
// The base of every behaviour. The engine calls non-virtual drivers that then call the empty
// hooks below, so a component never has to call its base. The order of the hooks within a
// frame is written down once, in World.h.
//
// Per-frame hooks cost nothing unless asked for: a component names the ones it uses in its
// constructor (FrameHooks), and only those are registered with the world.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>

namespace engine {

class World;
class Transform;

enum FrameHook : std::uint8_t {
    kNoFrameHook = 0,
    kUpdate = 1 << 0,
    kLateUpdate = 1 << 1,
    kPostRender = 1 << 2,
};
using FrameHooks = std::uint8_t;

class Component {
public:
    explicit Component(FrameHooks hooks = kNoFrameHook) : hooks_(hooks) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& world() const { return owner_->world(); }

    // The component's own switch; it runs only while enabled and its object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return stage_ >= Stage::Started; }
    bool IsDestroyPending() const { return destroyPending_ || stage_ == Stage::Destroyed; }

    template <class T>
    T* GetComponent() const { return owner_->GetComponent<T>(); }

    // Runs the routine at once up to its first wait; nothing runs on an inactive object. When
    // routines resume and stop is written down in Routine.h.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    std::shared_ptr<const bool> AliveToken();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnPostRender() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class RoutineRunner;  // keeps routines_
    friend class World;
    enum class Stage : std::uint8_t { New, Awake, Started, Destroyed };

    // Drivers, called by GameObject and World only.
    void RefreshLive();  // calls Awake / OnEnable / OnDisable as the state demands
    void DriveStart();
    void DriveDestroy();
    bool HasRoutines() const { return routines_ && !routines_->empty(); }

    GameObject* owner_ = nullptr;
    std::shared_ptr<bool> alive_;
    FrameHooks hooks_;
    Stage stage_ = Stage::New;
    bool enabled_ = true;
    bool destroyPending_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    std::size_t pendingSlot_ = static_cast<std::size_t>(-1);  // index in the world's start queue
    std::unique_ptr<RoutineList> routines_;  // made by the first routine, so others pay one pointer
};

}  // namespace engine
