/*
 * Finds the object a command addresses by its "name" and "path" fields. The constructor refuses a
 * command with neither, which is what lets the lookups dereference the name whenever there is no
 * path. Find and FindForPointer give nullptr for no match, and the Require forms send that result
 * through Required to turn it into a DriveError.
 */
#include "app/drive/DriveTarget.h"

#include "app/drive/DriveArgs.h"
#include "app/drive/DriveError.h"
#include "app/drive/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <fmt/core.h>

DriveTarget::DriveTarget(const DriveArgs& args) : name_(args.OptionalText("name")), path_(args.OptionalText("path")) {
    if (!name_ && !path_) throw DriveError("missing \"name\"");
}

engine::GameObject* DriveTarget::Find(const engine::World& world) const {
    return path_ ? FindByPath(world) : ObjectPaths::FindByName(world, *name_);
}

engine::GameObject* DriveTarget::FindForPointer(const engine::World& world) const {
    if (path_) return FindByPath(world);
    const auto onCanvas = [](const engine::GameObject& o) {
        return o.activeInHierarchy() && engine::RectTransform::Of(o) && engine::Canvas::Of(o);
    };
    if (engine::GameObject* widget = ObjectPaths::FindFirst(world, *name_, onCanvas)) return widget;
    // No active widget bears the name, so scene objects and inactive ones get their turn.
    return ObjectPaths::FindByName(world, *name_);
}

engine::GameObject& DriveTarget::Require(const engine::World& world) const { return Required(Find(world)); }

engine::GameObject& DriveTarget::RequireForPointer(const engine::World& world) const {
    return Required(FindForPointer(world));
}

engine::GameObject* DriveTarget::FindByPath(const engine::World& world) const {
    engine::GameObject* object = ObjectPaths::FindByPath(world, *path_);
    // The name is only a cross-check here. A path that leads nowhere still gives nullptr, but a
    // mismatch throws, even from Find.
    if (object && name_ && object->name() != *name_)
        throw DriveError(fmt::format("\"{}\" is named \"{}\", not \"{}\"", *path_, object->name(), *name_));
    return object;
}

engine::GameObject& DriveTarget::Required(engine::GameObject* object) const {
    if (!object) throw DriveError(fmt::format("no object \"{}\"", label()));
    return *object;
}
