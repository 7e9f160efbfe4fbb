#pragma once
// Finding an object by name below another: depth first, pre-order, the starting object itself
// first, inactive objects included. Views find their parts this way, by the names of the scene.
#include "engine/core/GameObject.h"

#include <string_view>

namespace engine {

class ObjectSearch {
public:
    // The first object named `name` in the subtree of `root`, or nullptr.
    static GameObject* Find(GameObject& root, std::string_view name);
    // The first direct child named `name`, or nullptr.
    static GameObject* Child(const GameObject& parent, std::string_view name);
    // The component T of the first object named `name` below `root`, or nullptr.
    template <class T>
    static T* FindComponent(GameObject& root, std::string_view name) {
        GameObject* found = Find(root, name);
        return found ? found->GetComponent<T>() : nullptr;
    }
};

}  // namespace engine
