/*
 * Builds the pieces that the shell's screens share, each as a new object under a given parent with
 * its components attached. Texts go through LocalizedLabel, which ScreenTitle reuses, and
 * IconButton lays an Icon over a round backdrop. Sizes arrive in canvas units, so callers convert
 * with ShellTheme first.
 */
#include "app/scenes/ShellParts.h"

#include "app/i18n/LocalizedText.h"
#include "app/ui/shell/AudioButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

using engine::GameObject;
using engine::UiObject;

engine::Text& ShellParts::LocalizedLabel(GameObject& parent, std::string name, std::string key, int size,
                                         glm::vec4 color, engine::TextAnchor alignment, bool bold,
                                         const ShellTheme& theme) {
    engine::Text& text = engine::Widgets::Label(parent, std::move(name), "", size, color, alignment, bold, theme.ui);
    // Translations differ in length, so the text may shrink to two thirds of its size to fit: size
    // 30 goes down to 20 at the least. The lower bound stays at 1 even for size 1, where the
    // integer division gives 0.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = std::max(1, size * 2 / 3);
    text.resizeTextMaxSize = size;
    text.gameObject().AddComponent<LocalizedText>().key = std::move(key);
    return text;
}

engine::Image& ShellParts::Icon(GameObject& parent, std::string name, const std::string& sprite, glm::vec4 color) {
    GameObject& o = UiObject::Create(parent.world(), std::move(name), &parent);
    engine::Image& image = o.AddComponent<engine::Image>();
    image.SetSpriteByName(sprite);
    image.preserveAspect = true;
    image.SetColor(color);
    // The icon lies over its button's backdrop, so it must let presses through to it.
    image.raycastTarget = false;
    return image;
}

AudioButton& ShellParts::IconButton(GameObject& parent, std::string name, const std::string& sprite, float size,
                                       glm::vec4 fill, glm::vec4 iconColor) {
    GameObject& o = UiObject::Create(parent.world(), std::move(name), &parent);
    UiObject::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
    engine::Image& backdrop = o.AddComponent<engine::Image>();
    backdrop.SetSprite(engine::ShapeSprites::Circle(128));
    backdrop.SetColor(fill);
    AudioButton& button = o.AddComponent<AudioButton>();
    button.SetTargetGraphic(&backdrop);
    engine::Image& icon = Icon(o, "Icon", sprite, iconColor);
    // The inset is 22% on every side, so the icon takes the middle 56%: a button of 100 units
    // shows an icon of 56.
    UiObject::Fill(icon.gameObject(), glm::vec2(size * 0.22f), glm::vec2(size * 0.22f));
    return button;
}

engine::Text& ShellParts::ScreenTitle(GameObject& screen, std::string key, const ShellTheme& theme) {
    engine::Text& title = LocalizedLabel(screen, "Title", std::move(key), theme.Points(20), theme.ink,
                                         engine::TextAnchor::MiddleLeft, true, theme);
    // At 160 dpi this is 64 + 24 = 88 units down, 48 high and 24 in from each side.
    TopRow(title.gameObject(), theme.Inches(theme.headerInches) + theme.Space(3), theme.Inches(0.3f), theme.Space(3));
    return title;
}

void ShellParts::FinishScreen(GameObject& screen) {
    GameObject& overlay = UiObject::Create(screen.world(), "OverEveryThing", &screen);
    UiObject::Fill(overlay);
    // Invisible, but it takes the presses meant for the buttons under it.
    overlay.AddComponent<engine::Image>().SetColor(glm::vec4(0));
    // Starts inactive, since an active overlay would block every button of the screen.
    overlay.SetActive(false);
}

void ShellParts::TopRow(GameObject& object, float top, float height, float side) {
    // The anchors span the parent's top edge, so the width is relative to the parent: a side of 24
    // under a parent 400 wide leaves 352. Offsets grow upwards, hence the minus before `top`.
    UiObject::Place(object, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * side, height});
}

void ShellParts::PageBackground(GameObject& screen, const ShellTheme& theme) {
    screen.AddComponent<engine::Image>().SetColor(theme.page);
}
