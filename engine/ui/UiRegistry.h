#pragma once
// The enabled canvases and event systems of one world (a world extension), in enabling order,
// kept by those components themselves, so that a query never looks at another world's; and the
// world's reading direction, which every canvas takes when it is enabled.
#include "engine/core/WorldExtension.h"
#include "engine/ui/LayoutDirection.h"

#include <vector>

namespace engine {

class Canvas;
class EventSystem;
class World;

class UiRegistry final : public WorldExtension {
public:
    static UiRegistry& Of(const World& world);

    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // The first enabled event system, or nullptr.
    EventSystem* eventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }

    LayoutDirection direction() const { return direction_; }
    // Sets the direction of the world and of every enabled canvas in it.
    void SetDirection(LayoutDirection direction);

private:
    friend class Canvas;
    friend class EventSystem;
    void Add(Canvas& canvas) { canvases_.push_back(&canvas); }
    void Remove(Canvas& canvas);
    void Add(EventSystem& system) { eventSystems_.push_back(&system); }
    void Remove(EventSystem& system);

    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    LayoutDirection direction_ = LayoutDirection::LeftToRight;
};

}  // namespace engine
