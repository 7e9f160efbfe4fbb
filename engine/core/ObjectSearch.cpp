/*
 * Searches by exact name, with Find recursing through whole subtrees and Child looking one level
 * down; among equal names, the earlier in sibling order wins within one parent.
 */
#include "engine/core/ObjectSearch.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* ObjectSearch::Find(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (const auto& child : root.children())
        if (GameObject* found = Find(*child, name)) return found;
    return nullptr;
}

GameObject* ObjectSearch::Child(const GameObject& parent, std::string_view name) {
    for (const auto& child : parent.children())
        if (child->name() == name) return child.get();
    return nullptr;
}

}  // namespace engine
