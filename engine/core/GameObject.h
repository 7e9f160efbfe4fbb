#pragma once
// A named object of the scene: an own active flag, ordered children, a transform and
// components found by type. Objects are owned by their parent (top-level ones by the World).
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Layer name used by ray casts ("BG", …); empty means the default layer.
    const std::string& layer() const { return layer_; }
    void SetLayer(std::string layer) { layer_ = std::move(layer); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // Changes whenever the list of direct children changes: a child added, reparented away or
    // here, moved among its siblings, or swept out by a destroy. Values never repeat, so a
    // reader that compares it is not fooled by a count that stayed the same.
    std::uint64_t childrenVersion() const { return childrenVersion_; }
    GameObject* GetChild(std::size_t index) const;
    // Moves this object under another parent (nullptr: top level). With worldPositionStays the
    // world position and scale are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Position among the parent's children (or the top-level objects); an index past the end
    // moves the object last.
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyPending(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyPending(*c)) out.push_back(t);
        return out;
    }
    // Depth first, this object first, inactive objects included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A handle that reports whether this object still exists (for references that may
    // outlive it). Made on first request.
    std::shared_ptr<const bool> AliveToken();

private:
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    static bool IsComponentDestroyPending(const Component& c);
    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void RemoveDestroyedComponents();
    void ChildrenChanged();

    World& world_;
    std::string name_;
    std::string layer_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_;
    std::uint64_t childrenVersion_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

// A reference to an object that may be destroyed: reads as nullptr once it is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { Reset(target); }  // NOLINT: implicit by design, like a pointer
    void Reset(T* target);
    T* get() const { return (target_ && alive_ && *alive_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

template <class T>
void WeakRef<T>::Reset(T* target) {
    target_ = target;
    alive_ = target ? target->AliveToken() : nullptr;
}

}  // namespace engine
