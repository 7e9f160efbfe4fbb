#pragma once
// The running scene: owns the top-level objects, the time, the input state, the routines, the
// per-frame hook lists and the extensions of the layers above (WorldExtension), reaches the
// services it was made with (Services.h), and runs one frame at a time with Tick().
//
// One frame, in this order:
//   1. time      the clock is sampled once; FrameTime is fixed for the frame
//   2. input     queued input is applied (touches, pointer, keys, tilt); pollers run, then
//                the services' frame poll (HTTP)
//   3. start     Start() of every live component that has not started yet
//   4. update    Update() of live components that asked for it, in registration order
//   5. routines  routines waiting for the next frame, a number of seconds or a condition, in
//                the order they were started (what routines await and when they stop: Routine.h)
//   6. late      LateUpdate()
//   7. render    the render callback (nothing in pure-logic runs)
//   8. post      OnPostRender(), then routines waiting for the end of the frame
//   9. destroy   objects and components destroyed during the frame are removed: their
//                routines stop, OnDisable and OnDestroy run, and they are freed
//  10. scene     a scene asked for with LoadScene replaces every top-level object that is not
//                kept across scenes, and the scene builder makes the new one
// Components added during phases 3–8 start in phase 3 of the next frame.
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/WorldExtension.h"
#include "engine/input/Input.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Prefab;

class World {
public:
    // A world without services: for scenes that use none (a part asked for aborts).
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
    // The services its components use, handed in by whoever makes the world; they outlive it.
    explicit World(const Services& services, std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Takes effect in phase 9 of this frame; the object reads IsDestroyPending() until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    void Tick();
    std::uint64_t frameCount() const { return time_.frameCount; }
    const FrameTime& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    // The frame rate the program paces a window (or a real-time run) to; phone engines give
    // 30 until the app asks for more. The fixed step of headless runs does not change with it.
    static constexpr int kDefaultFrameRate = 30;
    int targetFrameRate() const { return targetFrameRate_; }
    // Values below 1 ask for the default.
    void SetTargetFrameRate(int framesPerSecond) {
        targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
    }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

    const Services& services() const { return *services_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    RoutineRunner& routines() { return routines_; }

    // This world's extension of kind T, made on first use (a const world makes it too: it is
    // bookkeeping, not scene state) and destroyed with the world after its objects.
    template <class T>
    T& Extension() const;

    void SetRenderCallback(std::function<void(World&)> render) { render_ = std::move(render); }
    // Runs once per frame in the input phase (HTTP transfers are polled there).
    void AddFramePoller(std::function<void()> poller) { pollers_.push_back(std::move(poller)); }

    // Hooks of every live component first, then the persist handlers (on pause and on quit),
    // so that what the hooks stored reaches the disk.
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    void AddPersistHandler(std::function<void()> handler) { persist_.push_back(std::move(handler)); }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Scenes by name: the builder makes the named scene's objects. LoadScene takes effect at the
    // end of this frame; the last request of a frame wins.
    using SceneBuilder = std::function<void(World&, const std::string& name)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    void LoadScene(std::string name) { pendingScene_ = std::move(name); }
    const std::string& sceneName() const { return sceneName_; }
    bool sceneChangePending() const { return !pendingScene_.empty(); }
    // A top-level object that stays when another scene is loaded.
    void DontDestroyOnLoad(GameObject& root);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Depth first over the scene, inactive objects included.
    GameObject* Find(std::string_view name) const;
    // Calls fn for every component of type-erased kind across the scene (inactive included).
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // Registries kept by the component drivers.
    void RegisterLive(Component& c);
    void UnregisterLive(Component& c);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object);

private:
    friend class GameObject;  // reorders roots_ for SetSiblingIndex
    void RunStarts();
    void RunHook(std::vector<Component*>& list, void (*call)(Component&));
    void FlushDestroys();
    void SwitchScene();
    static bool AncestorDestroyPending(const GameObject& object);
    static void DriveDestroyHooks(GameObject& object);

    const Services* services_;
    std::unique_ptr<Clock> clock_;
    FrameTime time_;
    Input input_;
    RoutineRunner routines_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updates_, lateUpdates_, postRenders_;
    mutable std::vector<std::unique_ptr<WorldExtension>> extensions_;  // by slot
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::function<void()>> pollers_;
    std::vector<std::function<void()>> persist_;
    std::function<void(World&)> render_;
    bool quitRequested_ = false;
    int targetFrameRate_ = kDefaultFrameRate;
    SceneBuilder sceneBuilder_;
    std::string pendingScene_, sceneName_;
    std::vector<const GameObject*> keptAcrossScenes_;
};

template <class T>
T& World::Extension() const {
    static_assert(std::is_base_of_v<WorldExtension, T>);
    const std::size_t slot = WorldExtension::SlotOf<T>();
    if (slot >= extensions_.size()) extensions_.resize(slot + 1);
    std::unique_ptr<WorldExtension>& extension = extensions_[slot];
    if (!extension) extension = std::make_unique<T>();
    return static_cast<T&>(*extension);
}

}  // namespace engine
