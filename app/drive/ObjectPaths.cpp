/*
 * Writes paths for objects and finds objects by path or by name. A path joins names with slashes
 * from a root down and adds an index only where siblings share a name, as in Panel/Button[1]. Walk
 * and PathOf write that form and FindByPath reads it, so all three must count alike: in sibling
 * order, from 0, without objects that are pending destruction.
 */
#include "app/drive/ObjectPaths.h"

#include "app/drive/DriveError.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <fmt/core.h>

#include <charconv>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using Siblings = std::vector<std::unique_ptr<engine::GameObject>>;

// A root has no parent, so its siblings are the world's roots. The list includes the object
// itself.
const Siblings& SiblingsOf(const engine::GameObject& object) {
    return object.parent() ? object.parent()->children() : object.world().roots();
}

std::string Segment(const std::string& name, int index, int sharing) {
    return sharing > 1 ? fmt::format("{}[{}]", name, index) : name;
}

// The segment of every staying object of a sibling list, in order.
void VisitList(const Siblings& list, const std::string& prefix,
               const std::function<void(engine::GameObject&, const std::string&)>& visit) {
    std::unordered_map<std::string_view, int> sharing, seen;
    // Counting needs a pass of its own, because whether the first of a name gets an index depends
    // on later siblings. For A, B, A it finds two of A and one of B, and the second pass writes
    // A[0], B, A[1].
    for (const auto& o : list)
        if (!o->IsDestroyPending()) ++sharing[o->name()];
    for (const auto& o : list) {
        if (o->IsDestroyPending()) continue;
        const std::string path = prefix + Segment(o->name(), seen[o->name()]++, sharing[o->name()]);
        visit(*o, path);
        VisitList(o->children(), path + "/", visit);
    }
}

// "Name[3]" as ("Name", 3); a segment without a well-formed index keeps it whole.
std::pair<std::string_view, int> SplitIndex(std::string_view segment) {
    const std::size_t open = segment.rfind('[');
    // Three characters are enough, since unnamed siblings are written as "[0]", "[1]" and so on.
    if (segment.size() < 3 || segment.back() != ']' || open == std::string_view::npos) return {segment, -1};
    const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    int index = -1;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character that is not a digit, so without the test on end
    // "Name[3x]" would pass as index 3. A number too large for int shows up in err.
    if (digits.empty() || err != std::errc() || end != digits.data() + digits.size()) return {segment, -1};
    return {segment.substr(0, open), index};
}

engine::GameObject* Pick(const Siblings& list, std::string_view name, int index, std::string_view segment) {
    std::vector<engine::GameObject*> named;
    for (const auto& o : list)
        if (!o->IsDestroyPending() && o->name() == name) named.push_back(o.get());
    // A negative index means that none was written. Several matches are then refused rather than
    // the first one taken; with three of them the message offers [0] to [2].
    if (index < 0) {
        if (named.size() > 1)
            throw DriveError(fmt::format("{} objects are named \"{}\" there: write {}[0] to {}[{}]", named.size(),
                                         segment, segment, segment, named.size() - 1));
        return named.empty() ? nullptr : named.front();
    }
    // A lone object keeps its name as written, so "[2]" can be part of a name.
    if (named.size() < 2) return nullptr;
    return static_cast<std::size_t>(index) < named.size() ? named[static_cast<std::size_t>(index)] : nullptr;
}

engine::GameObject* FindIn(const Siblings& list, std::string_view name,
                           const std::function<bool(const engine::GameObject&)>& accept) {
    for (const auto& o : list) {
        if (o->IsDestroyPending()) continue;
        if (o->name() == name && accept(*o)) return o.get();
        // An object is tried before its children, and they before its next sibling. One that has
        // the name but is not accepted still has its children searched.
        if (engine::GameObject* found = FindIn(o->children(), name, accept)) return found;
    }
    return nullptr;
}

}  // namespace

void ObjectPaths::Walk(const engine::World& world,
                       const std::function<void(engine::GameObject&, const std::string&)>& visit) {
    VisitList(world.roots(), "", visit);
}

std::string ObjectPaths::PathOf(const engine::GameObject& object) {
    const Siblings& list = SiblingsOf(object);
    int index = 0, sharing = 0;
    for (const auto& o : list) {
        if (o->IsDestroyPending() || o->name() != object.name()) continue;
        // At this moment sharing holds the number of namesakes already passed, which is the
        // object's index.
        if (o.get() == &object) index = sharing;
        ++sharing;
    }
    const std::string segment = Segment(object.name(), index, sharing);
    return object.parent() ? PathOf(*object.parent()) + "/" + segment : segment;
}

engine::GameObject* ObjectPaths::FindByPath(const engine::World& world, std::string_view path) {
    const Siblings* list = &world.roots();
    engine::GameObject* at = nullptr;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const auto [name, index] = SplitIndex(segment);
        at = Pick(*list, name, index, name);
        // Brackets may belong to the name itself, so when "Slot[2]" matches nothing as an index,
        // the whole segment is tried as a plain name.
        if (!at && index >= 0) at = Pick(*list, segment, -1, segment);
        // Without a further slash the segment was the whole rest of the path, so this object is
        // the answer.
        if (!at || slash == std::string_view::npos) return at;
        list = &at->children();
        path.remove_prefix(slash + 1);
    }
}

engine::GameObject* ObjectPaths::FindByName(const engine::World& world, std::string_view name) {
    // The whole world is searched for an active object first, so an inactive namesake met earlier
    // cannot hide it.
    if (engine::GameObject* active = FindFirst(world, name, [](const engine::GameObject& o) { return o.activeInHierarchy(); }))
        return active;
    return FindFirst(world, name, [](const engine::GameObject&) { return true; });
}

engine::GameObject* ObjectPaths::FindFirst(const engine::World& world, std::string_view name,
                                           const std::function<bool(const engine::GameObject&)>& accept) {
    return FindIn(world.roots(), name, accept);
}
