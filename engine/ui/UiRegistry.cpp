/*
 * Drops canvases and event systems from a world's lists by pointer, leaving the order of the rest,
 * and pushes a new reading direction to the canvases listed.
 */
#include "engine/ui/UiRegistry.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

UiRegistry& UiRegistry::Of(const World& world) { return world.Extension<UiRegistry>(); }

void UiRegistry::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiRegistry::SetDirection(LayoutDirection direction) {
    direction_ = direction;
    for (Canvas* canvas : canvases_) canvas->direction = direction;
}

void UiRegistry::Remove(EventSystem& system) { std::erase(eventSystems_, &system); }

}  // namespace engine
