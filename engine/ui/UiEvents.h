#pragma once
// Routing of interface events to their handlers. Only live components (enabled, on an active
// object) take events, so disabled widgets fall out of the routing in this one place.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class UiEvents {
public:
    // Calls f on every live component of the object that implements H; true if there was one.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& f) {
        if (!object) return false;
        bool any = false;
        // Index loop: a handler may add components to its object.
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            Component* c = object->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (H* h = dynamic_cast<H*>(c)) {
                f(*h);
                any = true;
            }
        }
        return any;
    }

    template <class H>
    static bool Handles(const GameObject& object) {
        for (const auto& c : object.components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }

    // The object itself or its nearest ancestor that handles H, or nullptr.
    template <class H>
    static GameObject* FindHandler(GameObject* from) {
        for (GameObject* o = from; o; o = o->parent())
            if (Handles<H>(*o)) return o;
        return nullptr;
    }

    // Sends to the nearest handler from `from` upwards; returns the object that took it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* from, F&& f) {
        GameObject* target = FindHandler<H>(from);
        Execute<H>(target, f);
        return target;
    }

    // Passes an event on: to every handler of every ancestor of `from`, parent first, up to
    // the top of the scene (a drag that an option button gives to its enclosing list).
    template <class H, class F>
    static void SendToAncestors(GameObject& from, F&& f) {
        for (GameObject* o = from.parent(); o; o = o->parent()) Execute<H>(o, f);
    }
};

}  // namespace engine
