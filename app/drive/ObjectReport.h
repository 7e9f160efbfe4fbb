#pragma once
// What drive mode's query tells about one object: active in the hierarchy, interactable (for a
// selectable), the text as displayed and its source before shaping, the sprite shown, the
// colour, the screen rectangle [x, y, w, h] (pixels, origin bottom left) and the names of its
// children. Fields that the object has no part for are null.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {
class GameObject;
}  // namespace engine

class ObjectReport {
public:
    static nlohmann::ordered_json Describe(engine::GameObject& object, const std::string& path);
};
