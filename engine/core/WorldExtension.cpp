/*
 * Hands out slot numbers from one shared counter, starting at zero.
 */
#include "engine/core/WorldExtension.h"

#include <atomic>

namespace engine {

std::size_t WorldExtension::NextSlot() {
    static std::atomic<std::size_t> next{0};
    // Relaxed order suffices, since only uniqueness matters.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
