#include "app/scenes/CreateTemplates.h"

#include "app/scenes/ShellTheme.h"
#include "app/ui/shell/UIClickButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

ShellTheme UiRoot(GameObject& o) {
    if (!engine::RectTransform::Of(o)) o.AddComponent<engine::RectTransform>();
    UiObject::Place(o, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, glm::vec2(0.8f * o.world().input().dpi()));
    return ShellTheme::For(o.world().input().dpi());
}

// The mark of the chosen option: a ring over a round swatch, or an accent tile behind a tile
// (made before the tile, so only its edge shows).
void HighlightRing(GameObject& root, const ShellTheme& theme, bool round) {
    GameObject& mark = UiObject::Create(root.world(), "Highlight", &root);
    UiObject::Fill(mark);
    engine::Image& image = round ? mark.AddComponent<engine::Image>()
                                 : engine::Widgets::Rounded(mark, theme.accent, theme.Inches(0.1f));
    if (round) {
        image.SetSprite(engine::ShapeSprites::Ring(256, 16));
        image.SetColor(theme.accent);
    }
    image.raycastTarget = false;
}

// The option's picture, inset from the cell by `inset` canvas units (the button fills its
// "Image" to the parent, so the inset lives on a frame around it).
engine::Image& Picture(GameObject& root, float inset) {
    GameObject& frame = UiObject::Create(root.world(), "Frame", &root);
    UiObject::Fill(frame, glm::vec2(inset), glm::vec2(inset));
    GameObject& picture = UiObject::Create(root.world(), "Image", &frame);
    UiObject::Fill(picture);
    engine::Image& image = picture.AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

void Tile(GameObject& root, const ShellTheme& theme, glm::vec4 color) {
    GameObject& back = UiObject::Create(root.world(), "Inactive", &root);
    UiObject::Fill(back, glm::vec2(theme.Space(1)), glm::vec2(theme.Space(1)));
    engine::Widgets::Rounded(back, color, theme.Inches(0.08f)).raycastTarget = false;
}

// The whole cell takes the press, whatever the picture covers.
void Pressable(GameObject& root) {
    engine::Image& hit = root.AddComponent<engine::Image>();
    hit.SetColor(glm::vec4(0));
    root.AddComponent<engine::Button>().SetTargetGraphic(&hit);
    root.AddComponent<UIClickButton>();
}

// The shape icons are white: they sit on a dark tile that stays when the step removes the
// option backdrop, and the chosen one turns the tile to the accent.
void BuildShapeButton(GameObject& root) {
    const ShellTheme theme = UiRoot(root);
    Pressable(root);
    GameObject& tile = UiObject::Create(root.world(), "Tile", &root);
    UiObject::Fill(tile, glm::vec2(theme.Space(1)), glm::vec2(theme.Space(1)));
    engine::Widgets::Rounded(tile, theme.muted, theme.Inches(0.08f)).raycastTarget = false;
    GameObject& mark = UiObject::Create(root.world(), "Highlight", &root);
    UiObject::Fill(mark, glm::vec2(theme.Space(1)), glm::vec2(theme.Space(1)));
    engine::Widgets::Rounded(mark, theme.accent, theme.Inches(0.08f)).raycastTarget = false;
    Tile(root, theme, theme.accentSoft);
    Picture(root, theme.Space(3));
}

void BuildColorButton(GameObject& root) {
    const ShellTheme theme = UiRoot(root);
    Pressable(root);
    Tile(root, theme, theme.accentSoft);
    engine::Image& swatch = Picture(root, theme.Space(2.5f));
    swatch.SetSprite(engine::ShapeSprites::Circle(128));
    HighlightRing(root, theme, true);
}

void BuildBackgroundButton(GameObject& root) {
    const ShellTheme theme = UiRoot(root);
    Pressable(root);
    HighlightRing(root, theme, false);
    Tile(root, theme, theme.accentSoft);
    Picture(root, theme.Space(1.8f)).preserveAspect = false;
}

}  // namespace

void CreateTemplates::Register() {
    engine::Templates::Register(engine::Prefab("UI/ShapeButton", BuildShapeButton));
    engine::Templates::Register(engine::Prefab("UI/ColorButton", BuildColorButton));
    engine::Templates::Register(engine::Prefab("UI/BackgroundButton", BuildBackgroundButton));
}
