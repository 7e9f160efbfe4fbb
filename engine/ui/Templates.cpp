/*
 * Keeps prefabs by name in one map behind a mutex. Instantiate looks the name up through Find and
 * builds the instance after the lock is released, so a build function may itself use Templates.
 */
#include "engine/ui/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, Prefab, std::less<>> prefabs;
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

void Templates::Register(Prefab prefab) {
    if (!prefab.valid()) {
        Log::Warningf("Templates: \"{}\" has no build function", prefab.name());
        return;
    }
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    // The name is taken out first because the same call moves the prefab away. Registering a name
    // again replaces its prefab.
    std::string name = prefab.name();
    r.prefabs.insert_or_assign(std::move(name), std::move(prefab));
}

const Prefab* Templates::Find(std::string_view name) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.prefabs.find(name);
    // Map entries do not move, so the pointer outlives other insertions, but Clear ends its life.
    return it == r.prefabs.end() ? nullptr : &it->second;
}

GameObject* Templates::Instantiate(World& world, std::string_view name, GameObject* parent) {
    const Prefab* prefab = Find(name);
    if (!prefab) {
        Log::Debugf("Template not found: {}", name);
        return nullptr;
    }
    return &world.Instantiate(*prefab, parent);
}

void Templates::Clear() {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    r.prefabs.clear();
}

}  // namespace engine
