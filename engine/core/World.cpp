/*
 * Owns the object tree and drives it frame by frame. Tick advances time, runs the component hooks
 * and routine phases in a fixed order, and only then frees destroyed objects and switches scenes.
 * Live components sit in one list per hook, plus a queue for those not yet started. These lists
 * can change while they are walked, so the loops go by index up to a count taken beforehand, skip
 * nulled entries and sweep them afterwards. Destroy only marks and queues; FlushDestroys runs the
 * destroy hooks and frees the memory.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

template <class T>
void RemoveFrom(std::vector<T*>& list, const T* item) {
    // Nulled, not erased: the list may be being iterated; Compact sweeps it.
    for (auto& p : list)
        if (p == item) p = nullptr;
}

// The largest index, which no queue position reaches: the component is not in pendingStart_.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// One empty set shared by the worlds made without services; asking it for a part aborts.
const Services& NoServices() {
    static const Services none;
    return none;
}

// Shifts entries down, so it must not run while a loop walks the same list by index.
template <class T>
void Compact(std::vector<T*>& list) {
    std::erase(list, nullptr);
}

}  // namespace

World::World(std::unique_ptr<Clock> clock) : World(NoServices(), std::move(clock)) {}

World::World(const Services& services, std::unique_ptr<Clock> clock)
    : services_(&services), clock_(std::move(clock)), routines_(time_) {
    pendingStart_.reserve(64);
    updates_.reserve(64);
}

World::~World() {
    // Routine frames may hold references into the scene: end them before the objects go.
    routines_.Clear();
    roots_.clear();
    // Objects leave the registries as they go, so these outlive them.
    extensions_.clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    // Taken before the pointer is moved into a list; the object itself stays where it is, so the
    // reference remains valid.
    GameObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        obj->activeInHierarchy_ = parent->activeInHierarchy();
        parent->children_.push_back(std::move(obj));
        parent->ChildrenChanged();
    } else {
        roots_.push_back(std::move(obj));
    }
    return ref;
}

GameObject& World::Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject& obj = CreateObject(prefab.name(), parent);
    // Inactive while Build fills it, so the prefab's own active state applies only to the complete
    // object.
    obj.SetActive(false);
    prefab.Build(obj);
    obj.SetActive(prefab.activeOnInstantiate());
    return obj;
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    // Reads as dead from here on, although the memory stays until the flush.
    if (object.alive_) *object.alive_ = false;
    destroyObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.IsDestroyPending()) return;
    component.destroyPending_ = true;
    destroyComponents_.push_back(&component);
}

void World::Tick() {
    // 1. time
    const double step = clock_->NextStep();
    // Counted before any phase runs, so a wait due in frame n + 1 cannot end in the tick that
    // began it. With a step of 1/60 s and a timeScale of 0.5, game time grows by 1/120 s and real
    // time by 1/60 s.
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(step);
    time_.deltaTime = static_cast<float>(step * time_.timeScale);
    time_.time += step * time_.timeScale;
    time_.realtimeSinceStartup += step;
    // 2. input
    input_.BeginFrame();
    for (auto& poll : pollers_) poll();
    services_->PollFrame();
    // 3. start
    RunStarts();
    // 4. update
    RunHook(updates_, [](Component& c) { c.Update(); });
    // 5. routines
    routines_.RunTimedPhase();
    // 6. late
    RunHook(lateUpdates_, [](Component& c) { c.LateUpdate(); });
    // 7. render
    if (render_) render_(*this);
    // 8. post
    RunHook(postRenders_, [](Component& c) { c.OnPostRender(); });
    routines_.RunEndOfFramePhase();
    // 9. destroy
    FlushDestroys();
    // 10. scene
    if (!pendingScene_.empty()) SwitchScene();
}

void World::DontDestroyOnLoad(GameObject& root) {
    if (std::find(keptAcrossScenes_.begin(), keptAcrossScenes_.end(), &root) == keptAcrossScenes_.end())
        keptAcrossScenes_.push_back(&root);
}

void World::SwitchScene() {
    // Cleared before hooks and builder run, so a scene name set by them survives and is taken up
    // by a later tick.
    const std::string name = std::exchange(pendingScene_, std::string());
    // Kept objects that were destroyed meanwhile are gone from the roots; forget them.
    std::erase_if(keptAcrossScenes_, [this](const GameObject* kept) {
        // Compares addresses only: the kept pointer may belong to an object already freed and must
        // not be followed.
        return std::none_of(roots_.begin(), roots_.end(), [kept](const auto& r) { return r.get() == kept; });
    });
    for (const auto& root : roots_)
        if (std::find(keptAcrossScenes_.begin(), keptAcrossScenes_.end(), root.get()) == keptAcrossScenes_.end())
            Destroy(*root);
    // Frees the old roots before the builder runs, so a lookup by name there cannot find them.
    FlushDestroys();
    sceneName_ = name;
    if (sceneBuilder_) sceneBuilder_(*this, name);
}

void World::RunStarts() {
    // Components queued by a start lie beyond this count and wait for the next call.
    const std::size_t count = pendingStart_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (c && c->live_ && !c->started()) {
            pendingStart_[i] = nullptr;
            // The slot is given up before the start runs; otherwise a start that hides its own
            // component would have UnregisterLive write through a stale slot.
            c->pendingSlot_ = kNoSlot;
            c->DriveStart();
        }
    }
    // Components that became live again later stay queued; each keeps its slot.
    std::size_t kept = 0;
    for (Component* c : pendingStart_) {
        if (!c) continue;
        if (c->started()) {
            c->pendingSlot_ = kNoSlot;
            continue;
        }
        // Survivors move down and learn their new slot: [null, null, B, C] leaves B in 0 and C in
        // 1. The write position never passes the read position, so this works in place.
        c->pendingSlot_ = kept;
        pendingStart_[kept++] = c;
    }
    pendingStart_.resize(kept);
}

void World::RunHook(std::vector<Component*>& list, void (*call)(Component&)) {
    // Components registered during the pass are appended past this count and get their first call
    // in the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component joins the hook lists as soon as it is live, perhaps before its start; the
        // started check holds its hooks back until then.
        if (c && c->live_ && c->started()) call(*c);
    }
    Compact(list);
}

void World::RegisterLive(Component& c) {
    if (!c.started()) {
        c.pendingSlot_ = pendingStart_.size();
        pendingStart_.push_back(&c);
    }
    if (c.hooks_ & kUpdate) updates_.push_back(&c);
    if (c.hooks_ & kLateUpdate) lateUpdates_.push_back(&c);
    if (c.hooks_ & kPostRender) postRenders_.push_back(&c);
}

void World::UnregisterLive(Component& c) {
    // By slot, not by search: hiding or destroying thousands of new sequins stays linear.
    if (c.pendingSlot_ != kNoSlot) {
        pendingStart_[c.pendingSlot_] = nullptr;
        c.pendingSlot_ = kNoSlot;
    }
    if (c.hooks_ & kUpdate) RemoveFrom(updates_, &c);
    if (c.hooks_ & kLateUpdate) RemoveFrom(lateUpdates_, &c);
    if (c.hooks_ & kPostRender) RemoveFrom(postRenders_, &c);
}

void World::FlushDestroys() {
    // The size is read anew each round, so components queued by a destroy hook are handled in this
    // pass too.
    for (std::size_t i = 0; i < destroyComponents_.size(); ++i) {
        Component* c = destroyComponents_[i];
        if (!c) continue;
        GameObject& owner = c->gameObject();
        bool ownerGoing = false;
        // Begins at the owner itself and climbs to the root; one pending object on the way is
        // enough.
        for (GameObject* p = &owner; p; p = p->parent()) ownerGoing |= p->destroyPending_;
        if (ownerGoing) continue;  // goes with its object below
        c->DriveDestroy();
        owner.RemoveDestroyedComponents();
    }
    destroyComponents_.clear();

    // Hooks first, for every object (destroy hooks may destroy more: those join this pass);
    // then each parent drops its destroyed children in one sweep, so removing thousands of
    // children of one surface stays linear. Nothing is freed before every hook has run.
    for (std::size_t i = 0; i < destroyObjects_.size(); ++i)
        if (GameObject* obj = destroyObjects_[i]; obj && !AncestorDestroyPending(*obj)) DriveDestroyHooks(*obj);
    // Collected before anything is erased, since the queued pointers dangle afterwards. Objects
    // below a pending ancestor are skipped, so no listed parent is freed by another's sweep: if A
    // and its child B are both queued, only A's parent is listed.
    std::vector<GameObject*> parents;
    bool rootsGoing = false;
    for (GameObject* obj : destroyObjects_) {
        if (!obj || AncestorDestroyPending(*obj)) continue;  // goes with that ancestor
        if (obj->parent()) parents.push_back(obj->parent()); else rootsGoing = true;
    }
    destroyObjects_.clear();
    // Sorting brings equal addresses together for unique, so a parent losing a thousand children
    // is swept once.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    auto going = [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; };
    for (GameObject* parent : parents) {
        std::erase_if(parent->children_, going);
        parent->ChildrenChanged();
    }
    if (rootsGoing) std::erase_if(roots_, going);
}

// Looks only above the object; its own mark does not count.
bool World::AncestorDestroyPending(const GameObject& object) {
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (p->destroyPending_) return true;
    return false;
}

// An object's components come before its children's. Indexing tolerates hooks that append to
// either list.
void World::DriveDestroyHooks(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->DriveDestroy();
    for (std::size_t i = 0; i < object.children_.size(); ++i) DriveDestroyHooks(*object.children_[i]);
}

// Passes ownership to the caller, and dropping the result frees the object. Null when the object
// is not a root.
std::unique_ptr<GameObject> World::DetachRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// Appends, so a root that was detached and adopted again comes last in ForEachObject.
void World::AdoptRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

void World::ApplicationPause(bool paused) {
    ForEachObject([paused](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->live_) o.components_[i]->OnApplicationPause(paused);
    });
    // Runs after the components' hooks, so it sees what they changed; resuming persists nothing.
    if (paused)
        for (auto& persist : persist_) persist();
}

void World::ApplicationQuit() {
    ForEachObject([](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->live_) o.components_[i]->OnApplicationQuit();
    });
    for (auto& persist : persist_) persist();
    // Only raises a flag; the scene stays intact here.
    quitRequested_ = true;
}

// Visits a parent before its children, inactive objects included. Objects appended ahead of the
// walk by fn are visited as well.
void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // Keeps the first match in that order; the walk still covers the whole tree, so the cost
        // is the same whether or not the name is found early.
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

}  // namespace engine
