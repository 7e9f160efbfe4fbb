#pragma once
// Small pieces the shell's screens are built from, in the shell's look: texts that localise
// themselves, icons drawn from sprite resources, icon buttons, and the frame of a screen (a
// panel stretched over its parent with the overlay "OverEveryThing" that lies over its buttons
// while it slides).
#include "app/scenes/ShellTheme.h"
#include "app/ui/shell/AudioButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiObject.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class LocalizedText;

class ShellParts {
public:
    // A text showing the translation of `key` (a LocalizedText on it).
    static engine::Text& LocalizedLabel(engine::GameObject& parent, std::string name, std::string key, int size,
                                        glm::vec4 color, engine::TextAnchor alignment, bool bold,
                                        const ShellTheme& theme);
    // A picture from the sprite resource `sprite`, tinted `color`; it takes no pointer hits.
    static engine::Image& Icon(engine::GameObject& parent, std::string name, const std::string& sprite,
                               glm::vec4 color);
    // A clicking button of `size` canvas units whose child "Icon" shows `sprite`; `fill` is its
    // round backdrop (transparent: a bare icon with a round hit area).
    static AudioButton& IconButton(engine::GameObject& parent, std::string name, const std::string& sprite,
                                      float size, glm::vec4 fill, glm::vec4 iconColor);
    // An object spanning its parent with the panel component P; `opaque` gives it the page colour.
    template <class P>
    static P& Screen(engine::GameObject& parent, std::string name, bool opaque, const ShellTheme& theme) {
        engine::GameObject& o = engine::UiObject::Create(parent.world(), std::move(name), &parent);
        engine::UiObject::Fill(o);
        if (opaque) PageBackground(o, theme);
        return o.AddComponent<P>();
    }
    // The screen's title under the header, at the leading side.
    static engine::Text& ScreenTitle(engine::GameObject& screen, std::string key, const ShellTheme& theme);
    // The overlay, last among the screen's children so that it lies over everything on it.
    static void FinishScreen(engine::GameObject& screen);
    // Places a rectangle from its parent's top edge: `top` down, `height` high, inset `side` on
    // both sides.
    static void TopRow(engine::GameObject& object, float top, float height, float side);

private:
    static void PageBackground(engine::GameObject& screen, const ShellTheme& theme);
};
