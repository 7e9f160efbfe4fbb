#pragma once
// The base of a world's extensions: registries that a layer above the core keeps per world
// (cameras, colliders, canvases, render lists). A world makes each kind on first use and
// destroys it with itself, after its objects, so the core never names them. Every kind gets
// a slot number of its own, the same in every world.
#include <cstddef>

namespace engine {

class WorldExtension {
public:
    virtual ~WorldExtension() = default;

    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

private:
    static std::size_t NextSlot();
};

}  // namespace engine
