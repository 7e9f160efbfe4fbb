/*
 * Builds interface objects by adding components to plain world objects, and sets their rectangles.
 * Place and Fill dereference the rect transform unchecked, so the object must already have one, as
 * those from Create do.
 */
#include "engine/ui/UiObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject& UiObject::Create(World& world, std::string name, GameObject* parent) {
    GameObject& o = world.CreateObject(std::move(name), parent);
    o.AddComponent<RectTransform>();
    return o;
}

GameObject& UiObject::CreateCanvas(World& world, std::string name) {
    GameObject& o = Create(world, std::move(name));
    o.AddComponent<Canvas>();
    o.AddComponent<CanvasScaler>();
    // The event system is a separate top-level object, added only when the world has none, so
    // further canvases share it.
    if (!EventSystem::Of(world)) world.CreateObject("EventSystem").AddComponent<EventSystem>();
    return o;
}

RectTransform& UiObject::Place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                               glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    RectTransform& rt = *RectTransform::Of(object);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(anchoredPosition);
    return rt;
}

RectTransform& UiObject::Fill(GameObject& object, glm::vec2 insetMin, glm::vec2 insetMax) {
    RectTransform& rt = *RectTransform::Of(object);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin(insetMin);
    // Margins are positive inwards while the upper offset grows outwards: a margin of (10, 20) is
    // stored as (-10, -20).
    rt.SetOffsetMax(-insetMax);
    return rt;
}

}  // namespace engine
