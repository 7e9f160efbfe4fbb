#pragma once
// Making interface objects: an object with a rect transform, under a parent or at the top.
#include <glm/vec2.hpp>

#include <string>

namespace engine {

class GameObject;
class RectTransform;
class World;

class UiObject {
public:
    static GameObject& Create(World& world, std::string name, GameObject* parent = nullptr);
    // A root canvas with its scaler (constant pixel size, factor 1) and an event system beside
    // it when the world has none.
    static GameObject& CreateCanvas(World& world, std::string name = "Canvas");
    // Anchors, pivot, position and size in one call.
    static RectTransform& Place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    // Spans the parent, inset by the given margins (left, bottom) and (right, top).
    static RectTransform& Fill(GameObject& object, glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0});
};

}  // namespace engine
