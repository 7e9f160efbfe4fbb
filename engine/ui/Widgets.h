#pragma once
// Ready-made widgets in the shared look (UiTheme): each call makes the object tree of one
// widget under a parent, with the child names the app looks widgets up by ("Text", "Fill",
// "Handle", "Content", …). The objects keep the default placement; callers place them.
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiTheme.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class Button;
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
class TriangleColorPicker;

class Widgets {
public:
    enum class ButtonStyle { Primary, Secondary, Ghost };

    // A sliced rounded rectangle on the object; radius in canvas units.
    static Image& Rounded(GameObject& object, glm::vec4 color, float radius);
    // A rounded surface with a soft shadow.
    static GameObject& Card(GameObject& parent, std::string name, const UiTheme& theme = UiTheme::Default());
    static Text& Label(GameObject& parent, std::string name, std::string text, int size, glm::vec4 color,
                       TextAnchor alignment = TextAnchor::MiddleLeft, bool bold = false,
                       const UiTheme& theme = UiTheme::Default());
    // A pill-shaped button with a centred label (child "Text").
    static Button& MakeButton(GameObject& parent, std::string name, std::string label,
                              ButtonStyle style = ButtonStyle::Primary, const UiTheme& theme = UiTheme::Default());
    // The same with the button component `add` puts on the object (a button of a derived kind).
    using AddButton = Button& (*)(GameObject& object);
    static Button& MakeButton(GameObject& parent, std::string name, std::string label, ButtonStyle style,
                              const UiTheme& theme, AddButton add);
    // Track, "Fill Area"/"Fill" and "Handle Slide Area"/"Handle".
    static Slider& MakeSlider(GameObject& parent, std::string name, const UiTheme& theme = UiTheme::Default());
    // A rounded bar whose child "Fill" shows `amount` of it; returns the fill.
    static Image& ProgressBar(GameObject& parent, std::string name, float amount, glm::vec4 color,
                              const UiTheme& theme = UiTheme::Default());
    // A field with "Text Area" (masked) holding "Placeholder" and "Text", whose child is "Caret".
    static InputField& MakeInputField(GameObject& parent, std::string name, std::string placeholder,
                                      const UiTheme& theme = UiTheme::Default());
    // A masked view with a child "Content" spanning it across the scrolled axis.
    static ScrollRect& MakeScrollView(GameObject& parent, std::string name, bool horizontal,
                                      const UiTheme& theme = UiTheme::Default());
    static TriangleColorPicker& MakeColorPicker(GameObject& parent, std::string name);
};

}  // namespace engine
