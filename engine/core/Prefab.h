#pragma once
// A template for objects: a name and a function that builds the object's components and
// children. World::Instantiate builds it under an inactive root and then activates it, so
// Awake and OnEnable of every part run once the whole hierarchy exists.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class Prefab {
public:
    Prefab() = default;
    Prefab(std::string name, std::function<void(GameObject& root)> build, bool active = true)
        : name_(std::move(name)), build_(std::move(build)), active_(active) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    bool activeOnInstantiate() const { return active_; }
    void Build(GameObject& root) const { if (build_) build_(root); }

private:
    std::string name_;
    std::function<void(GameObject&)> build_;
    bool active_ = true;
};

}  // namespace engine
