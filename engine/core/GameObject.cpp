/*
 * Keeps the object tree consistent: who owns each object, in what order siblings stand, and
 * whether each one is active through its ancestors. Moving an object passes its unique_ptr from
 * the old owner's list to the new one, then refreshes transform and activity. Activity changes run
 * down the tree through UpdateActiveInHierarchy, which has each component's RefreshLive call the
 * hooks. Edits to a child list take a new version number so that readers can notice them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// One sequence for every object: a new object never starts at a version a freed one had.
std::atomic<std::uint64_t> g_nextChildrenVersion{1};

// Relaxed order is enough: the number only has to be unique and does not publish other data.
std::uint64_t NextChildrenVersion() { return g_nextChildrenVersion.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this), childrenVersion_(NextChildrenVersion()) {}

void GameObject::ChildrenChanged() { childrenVersion_ = NextChildrenVersion(); }

GameObject::~GameObject() {
    if (alive_) *alive_ = false;
}

std::shared_ptr<const bool> GameObject::AliveToken() {
    // A token first requested after the destroy call starts out false, so a new WeakRef to a dying
    // object reads as nullptr at once.
    if (!alive_) alive_ = std::make_shared<bool>(!destroyPending_);
    return alive_;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // RefreshLive reads owner_ and may run Awake at once, so the owner is set and the component
    // listed first; Awake can then already find it through GetComponent.
    c.owner_ = this;
    components_.push_back(std::move(component));
    c.RefreshLive();
}

bool GameObject::IsComponentDestroyPending(const Component& c) { return c.IsDestroyPending(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // With the result unchanged, nothing below can change either, so the walk stops here. An
    // inactive child under a reactivated parent keeps its whole subtree asleep this way.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: hooks may add components or children while this runs.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
    // The field is passed rather than `now`, because a hook above may have switched this object
    // again.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    ChildrenChanged();
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walking up from the new parent finds this object if the move would close a loop, which would
    // leave the subtree owning itself.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Warningf("Cannot parent \"{}\" under its own descendant", name_);
            return;
        }
    }
    // Read before detaching, while the old parent still contributes to the world values.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self = parent_ ? parent_->DetachChild(*this) : world_.DetachRoot(*this);
    if (!self) return;
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        newParent->ChildrenChanged();
    } else {
        world_.AdoptRoot(std::move(self));
    }
    // The cached world values still belong to the old parent, so they are marked stale before the
    // setters below work under the new one.
    transform_.MarkWorldDirty();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->transform().lossyScale() : glm::vec3(1);
        // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
        transform_.SetLocalScale(worldScale / parentScale);
    }
    // Comes last, so hooks triggered by the move see the final parent and transform.
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

namespace {
std::vector<std::unique_ptr<GameObject>>::iterator FindIn(std::vector<std::unique_ptr<GameObject>>& list,
                                                          const GameObject* o) {
    return std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
}
}  // namespace

std::size_t GameObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    // If the object is in neither list, the result equals the list's size.
    return static_cast<std::size_t>(FindIn(list, this) - list.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    auto it = FindIn(list, this);
    if (it == list.end()) return;
    const std::size_t from = static_cast<std::size_t>(it - list.begin());
    // The object was found, so the list is not empty and size - 1 cannot wrap. The index counts
    // after removal: in A, B, C, moving A to 1 leaves B, C and inserts at 1, giving B, A, C.
    const std::size_t to = std::min(index, list.size() - 1);
    if (from == to) return;
    // Ownership is taken out first, so erasing the emptied slot does not destroy the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
    if (parent_) parent_->ChildrenChanged();
}

void GameObject::RemoveDestroyedComponents() {
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->stage_ == Component::Stage::Destroyed; });
}

}  // namespace engine
