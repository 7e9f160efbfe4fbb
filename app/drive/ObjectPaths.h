#pragma once
// Names objects of the scene for drive mode. A path is the names from the scene's root object
// down to the object, joined by "/"; where siblings share a name, each of them carries its
// 0-based index among them ("Holder/ColorButton[3]"). Objects waiting to be destroyed are left
// out, so indices count the objects that stay.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class ObjectPaths {
public:
    // Every object, depth first from the roots in order, inactive ones included.
    static void Walk(const engine::World& world,
                     const std::function<void(engine::GameObject& object, const std::string& path)>& visit);
    static std::string PathOf(const engine::GameObject& object);
    // The object at a path as Walk spells it, or nullptr; throws DriveError for a segment that
    // leaves out the index where siblings share the name.
    static engine::GameObject* FindByPath(const engine::World& world, std::string_view path);
    // The first object of that name that is active in the hierarchy, depth first; else the
    // first inactive one; else nullptr.
    static engine::GameObject* FindByName(const engine::World& world, std::string_view name);
    // The first object of that name, depth first, that `accept` takes, or nullptr.
    static engine::GameObject* FindFirst(const engine::World& world, std::string_view name,
                                         const std::function<bool(const engine::GameObject&)>& accept);
};
