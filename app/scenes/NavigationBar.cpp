/*
 * Builds the bottom bar: a background with a hairline, then three equal columns, each one button
 * with an icon and a label. Item places its column by fractions of the bar's width, so the columns
 * follow the bar when it is resized. UILowerPanel goes on last, when the items exist, and Build
 * returns it.
 */
#include "app/scenes/NavigationBar.h"

#include "app/scenes/ShellParts.h"
#include "app/ui/shell/UILowerPanel.h"
#include "app/ui/shell/AudioButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

#include <array>

using engine::GameObject;
using engine::UiObject;

namespace {

void Item(GameObject& bar, const char* name, int column, const ShellTheme& theme) {
    // The name serves three times: as the object's name, in the sprite's path and as the label's
    // translation key. "Home" gives "Sprites/Home_Deselected", so renaming an item needs a sprite
    // and a translation to match.
    GameObject& item = UiObject::Create(bar.world(), name, &bar);
    // Column 1 gives the anchors 1/3 and 2/3; with a size of zero the item fills exactly that part
    // of the bar.
    const float left = static_cast<float>(column) / 3, right = static_cast<float>(column + 1) / 3;
    UiObject::Place(item, {left, 0}, {right, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A clear hit area over the whole column; the button tints nothing visible.
    engine::Image& area = item.AddComponent<engine::Image>();
    area.SetColor(glm::vec4(1, 1, 1, 0));
    // Forced: a click starts a slide, which turns the bar's buttons off before the sound plays.
    AudioButton& button = item.AddComponent<AudioButton>();
    button.forcePlay = true;
    button.SetTargetGraphic(&area);
    button.fadeDuration = 0;

    const float icon = theme.Inches(0.36f);
    engine::Image& image = ShellParts::Icon(item, "Image", std::string("Sprites/") + name + "_Deselected", glm::vec4(1));
    UiObject::Place(image.gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -theme.Space(2)}, glm::vec2(icon));
    engine::Text& label = ShellParts::LocalizedLabel(item, "Text", name, theme.Points(12), glm::vec4(0, 0, 0, 1),
                                                     engine::TextAnchor::MiddleCenter, true, theme);
    UiObject::Place(label.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, theme.Space(2.5f)},
                    {-theme.Space(1), theme.Inches(0.2f)});
}

}  // namespace

UILowerPanel& NavigationBar::Build(GameObject& parent, const ShellTheme& theme) {
    GameObject& bar = UiObject::Create(parent.world(), "Lower Panel", &parent);
    UiObject::Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, theme.Inches(theme.lowerBarInches)});
    engine::Image& background = bar.AddComponent<engine::Image>();
    background.SetColor(theme.card);
    background.SetShadow(theme.ui.shadow, 0, {0, theme.Inches(0.02f)});

    GameObject& line = UiObject::Create(parent.world(), "Extra Panel", &bar);
    UiObject::Place(line, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1});
    // The product is taken part by part: the colour stays and the alpha drops to a quarter.
    line.AddComponent<engine::Image>().SetColor(theme.muted * glm::vec4(1, 1, 1, 0.25f));

    // The count of three is also the divisor in Item and the bound of the loop below; adding an
    // item means changing them together.
    const std::array<const char*, 3> items{"Home", "Create", "Profile"};
    for (int i = 0; i < 3; ++i) Item(bar, items[static_cast<std::size_t>(i)], i, theme);
    return bar.AddComponent<UILowerPanel>();
}
