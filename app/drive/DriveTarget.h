#pragma once
// The object a drive command names, by "name" or "path" (at least one; given both, the path's
// object must bear the name). A name means the first active object of that name, depth first,
// else the first inactive one; for the pointer, an active one on a canvas comes first, so that
// a scene object of the same name does not hide a widget.
#include <optional>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine
class DriveArgs;

class DriveTarget {
public:
    explicit DriveTarget(const DriveArgs& args);

    // How reasons name the object: its path when given, else its name.
    const std::string& label() const { return path_ ? *path_ : *name_; }

    // nullptr when there is none.
    engine::GameObject* Find(const engine::World& world) const;
    engine::GameObject* FindForPointer(const engine::World& world) const;
    // As Find and FindForPointer, with a DriveError when there is none.
    engine::GameObject& Require(const engine::World& world) const;
    engine::GameObject& RequireForPointer(const engine::World& world) const;

private:
    engine::GameObject* FindByPath(const engine::World& world) const;
    engine::GameObject& Required(engine::GameObject* object) const;

    std::optional<std::string> name_, path_;
};
