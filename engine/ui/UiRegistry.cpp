#include "engine/ui/UiRegistry.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

UiRegistry& UiRegistry::Of(const World& world) { return world.Extension<UiRegistry>(); }

void UiRegistry::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiRegistry::Remove(EventSystem& system) { std::erase(eventSystems_, &system); }

}  // namespace engine
