#pragma once
// The page of the small scenes around the main one (consent, blocked version): a camera, a
// canvas in the shell's look, and a card with a title and a body text, both localised. The
// scene adds its buttons under the card's "Buttons" row.
#include "app/scenes/ShellTheme.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

class NoticePage {
public:
    // The card; its child "Buttons" takes the buttons, stacked from the top.
    static engine::GameObject& Build(engine::World& world, const std::string& titleKey, const std::string& bodyKey);
    // A full-width button under the card's text, `index` places from the top, labelled with the
    // translation of `key`.
    static engine::Button& AddButton(engine::GameObject& card, std::string name, std::string key, int index,
                                     bool primary);
};
