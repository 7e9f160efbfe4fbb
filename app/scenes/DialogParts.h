#pragma once
// Pieces of the shell's own dialogs beyond the message dialog: the pop-up object with its body
// card and title (DialogCard's look), a second page card beside the body, and a row of buttons
// along a card's bottom edge that follows the layout direction.
#include "app/scenes/ShellTheme.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class DialogParts {
public:
    // The pop-up object `name` (inactive) under `canvas`; returns its body "Panel", `inches`
    // large, with the title "TitleText" showing `titleKey`.
    static engine::GameObject& Dialog(engine::GameObject& canvas, std::string name, glm::vec2 inches,
                                      const std::string& titleKey, const ShellTheme& theme);
    // A card like the body, centred over it, inactive: a page the dialog turns to.
    static engine::GameObject& Page(engine::GameObject& dialog, std::string name, glm::vec2 inches,
                                    const std::string& titleKey, const ShellTheme& theme);
    // A text under the title, `height` inches high, showing `key`.
    static engine::Text& Line(engine::GameObject& card, std::string name, const std::string& key, float topInches,
                              float heightInches, const ShellTheme& theme);
    // The row along the card's bottom edge; its buttons share the width.
    static engine::GameObject& ButtonRow(engine::GameObject& card, const ShellTheme& theme);
    static engine::Button& RowButton(engine::GameObject& row, std::string name, const std::string& key, bool primary,
                                     const ShellTheme& theme);
    // Where the content between the title and the button row starts, from the card's top.
    static float ContentTop(const ShellTheme& theme);
};
