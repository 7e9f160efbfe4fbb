#pragma once
// Interface templates by resource name ("Category", "SequinButton", "UI/ColorButton"): the
// functions that build them are registered once by the code that defines them, and instances
// are made on demand. A name nobody registered makes nothing and leaves a debug trace.
#include "engine/core/Prefab.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

class Templates {
public:
    static void Register(Prefab prefab);
    static const Prefab* Find(std::string_view name);
    static GameObject* Instantiate(World& world, std::string_view name, GameObject* parent = nullptr);
    static void Clear();
};

}  // namespace engine
