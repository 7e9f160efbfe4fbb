/*
 * Builds the play screen's menu in the trailing bottom corner and, separately, the overlay of the
 * swipe tutorial. The menu button shares its centre with three discs, and its child holder carries
 * the extra buttons made by ExtraButton, which start at zero scale. Only the look and the starting
 * state are set here; the components that drive the menu and the tutorial go on after their
 * children are built. The discs and the whole tutorial start inactive.
 */
#include "app/scenes/PlayScreen.h"

#include "app/base/SequinNotifications.h"
#include "app/scenes/ShellParts.h"
#include "app/surface/FavoriteButton.h"
#include "app/surface/GravityButton.h"
#include "app/surface/InGamePanel.h"
#include "app/surface/IngameExtraButtons.h"
#include "app/surface/MakeRealButton.h"
#include "app/ui/misc/TutorialPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// A round picture centred on its parent, `inches` across, that takes no touches.
engine::Image& Disc(GameObject& parent, std::string name, float inches, glm::vec4 color, const ShellTheme& theme,
                    engine::SpritePtr sprite = engine::ShapeSprites::Circle(128)) {
    GameObject& o = UiObject::Create(parent.world(), std::move(name), &parent);
    const float side = theme.Inches(inches);
    // Anchored to the parent's trailing bottom corner, with the offset worked out so that the
    // centre is 0.4 inches from both edges whatever the size. At 0.62 inches the x offset is -0.2
    // + 0.11 = -0.09, and half the disc adds 0.31, which makes 0.4. The menu button has the same
    // centre, so the discs surround it evenly.
    UiObject::Place(o, {1, 0}, {1, 0}, {1, 0}, {-theme.Inches(0.2f) + (side - theme.Inches(0.4f)) / 2,
                                                 theme.Inches(0.2f) - (side - theme.Inches(0.4f)) / 2},
                    glm::vec2(side));
    engine::Image& image = o.AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

template <class B>
B& ExtraButton(GameObject& holder, std::string name, const char* sprite, const char* labelKey,
               const char* notification, const ShellTheme& theme) {
    const float side = theme.Inches(ButtonInGameDisplay::size);
    engine::Button& button = ShellParts::IconButton(holder, std::move(name), sprite, side, theme.card, theme.ink);
    if (auto* disc = button.GetComponent<engine::Image>()) disc->SetShadow(theme.ui.shadow, side / 2, {0, -2});
    GameObject& o = button.gameObject();
    // At zero scale the button and its label exist but cannot be seen until something scales the
    // button up.
    o.transform().SetLocalScale(glm::vec3(0));

    // The label slides out from the button's trailing edge; its text keeps its width and is
    // revealed as the label widens.
    GameObject& label = UiObject::Create(o.world(), "Image", &o);
    const float inset = theme.Inches(ButtonInGameDisplay::kLabelInsetInches);
    UiObject::Place(label, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0});
    // The label follows the button's height less an inset at top and bottom; both x offsets are
    // zero, so it starts without any width.
    engine::RectTransform::Of(label)->SetOffsetMin({0, inset});
    engine::RectTransform::Of(label)->SetOffsetMax({0, -inset});
    engine::Image& pill = label.AddComponent<engine::Image>();
    pill.SetSprite(engine::ShapeSprites::RoundedRect(32));
    pill.SetColor(glm::vec4(glm::vec3(theme.ink), 0.82f));
    pill.raycastTarget = false;
    // Clips the text to the label's current width; without it the text would show in full while
    // the label is still closed.
    label.AddComponent<engine::RectMask>();
    const float width = theme.Inches(1 - ButtonInGameDisplay::size - 0.1f);
    engine::Text& text = ShellParts::LocalizedLabel(label, "Text", labelKey, theme.Points(12), theme.onAccent,
                                                    engine::TextAnchor::MiddleCenter, true, theme);
    UiObject::Place(text.gameObject(), {1, 0}, {1, 1}, {1, 0.5f}, {-theme.Space(0.5f), 0}, {width - theme.Space(1), 0});
    text.raycastTarget = false;

    B& display = o.AddComponent<B>();
    display.notification = notification;
    return display;
}

}  // namespace

InGamePanel& PlayScreen::Build(GameObject& holder, const ShellTheme& theme) {
    InGamePanel& screen = ShellParts::Screen<InGamePanel>(holder, "InGamePanel", false, theme);
    engine::World& world = holder.world();

    GameObject& menuParent = UiObject::Create(world, "ExtraMenu", &screen.gameObject());
    UiObject::Fill(menuParent);
    // At 0.62, 0.5 and 0.44 inches the discs reach 0.11, 0.05 and 0.02 beyond the 0.4-inch menu
    // button on each side.
    Disc(menuParent, "Down Extra", 0.62f, glm::vec4(1, 1, 1, 0.35f), theme).gameObject().SetActive(false);
    Disc(menuParent, "Up Extra", 0.5f, theme.accent, theme, engine::ShapeSprites::Ring(128, 10))
        .gameObject()
        .SetActive(false);
    // Despite its name this is a picture and not a button: Disc turns its touches off.
    Disc(menuParent, "CloseButton", 0.44f, glm::vec4(glm::vec3(theme.ink), 0.25f), theme)
        .gameObject()
        .SetActive(false);

    // The menu button: in the trailing bottom corner, sized and placed by its own set-up.
    GameObject& menu = UiObject::Create(world, "ExtraButtons", &menuParent);
    const float side = theme.Inches(0.4f);
    UiObject::Place(menu, {1, 0}, {1, 0}, {1, 0}, {-side / 2, side / 2}, glm::vec2(side));
    engine::Image& disc = menu.AddComponent<engine::Image>();
    disc.SetSprite(engine::ShapeSprites::Circle(128));
    disc.SetColor(theme.accent);
    disc.SetShadow(theme.ui.shadow, side / 2, {0, -2});

    GameObject& column = UiObject::Create(world, "ButtonHolder", &menu);
    // A point without size in the middle of the menu button, so the extra buttons are placed from
    // that centre.
    UiObject::Place(column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExtraButton<GravityButton>(column, "ResetButton", "UI/Reset", "Reset", SequinNotifications::ResetSequin, theme);
    // Front and back share one component type. They differ in name, picture, label and
    // notification, and only the notification is handed to the component itself.
    ExtraButton<MakeRealButton>(column, "FrontPhotoButton", "UI/PhotoFront", "Front Photo",
                                SequinNotifications::PickfromGalleryFront, theme);
    ExtraButton<MakeRealButton>(column, "BackPhotoButton", "UI/PhotoBack", "Back Photo",
                                SequinNotifications::PickfromGalleryBack, theme);
    ExtraButton<FavoriteButton>(column, "FavoriteButton", FavoriteButton::kAddSprite, FavoriteButton::kAddKey,
                                SequinNotifications::AddToFavorite, theme);

    engine::Image& icon = ShellParts::Icon(menu, "ButtonImage", "UI/Menu", theme.onAccent);
    // An inset of 0.24 on each side leaves 0.52 of the button for the icon, about 0.21 inches of
    // 0.4.
    UiObject::Fill(icon.gameObject(), glm::vec2(side * 0.24f), glm::vec2(side * 0.24f));

    IngameExtraButtons& button = menu.AddComponent<IngameExtraButtons>();
    button.SetTargetGraphic(&disc);
    // The sound plays although the press makes the button wait for its animation.
    button.forcePlay = true;

    ShellParts::FinishScreen(screen.gameObject());
    return screen;
}

void PlayScreen::BuildTutorial(GameObject& canvas, const ShellTheme& theme) {
    GameObject& overlay = UiObject::Create(canvas.world(), "TutorialPanel", &canvas);
    UiObject::Fill(overlay);
    // A dark backdrop that the pop-up's animation fades in; the touches go through it.
    engine::Image& backdrop = overlay.AddComponent<engine::Image>();
    backdrop.SetColor(glm::vec4(0.1f, 0.1f, 0.15f, 1));
    backdrop.SetTint(glm::vec4(0.25f, 0.25f, 0.3f, 1));
    backdrop.raycastTarget = false;

    engine::Text& caption = ShellParts::LocalizedLabel(overlay, "TutorialText", "Swipe to flip the sequins",
                                                       theme.Points(22), theme.onAccent,
                                                       engine::TextAnchor::MiddleCenter, true, theme);
    UiObject::Place(caption.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, theme.Inches(0.9f)},
                    {-2 * theme.Space(4), theme.Inches(0.5f)});
    // Off here as on the backdrop and the hand, so that swipes reach what lies under the overlay
    // while the tutorial shows.
    caption.raycastTarget = false;

    // The hand's fingertip sits on the glide's point.
    GameObject& hand = UiObject::Create(canvas.world(), "Panel", &overlay);
    // The pivot is the fingertip's place in the picture, 0.39 from the left and 0.83 up: about
    // 0.27 and 0.58 inches in the 0.7-inch square. Positions count from the overlay's bottom left
    // corner.
    UiObject::Place(hand, {0, 0}, {0, 0}, {0.39f, 0.83f}, {0, 0}, glm::vec2(theme.Inches(0.7f)));
    engine::Image& picture = hand.AddComponent<engine::Image>();
    picture.SetSpriteByName("UI/Hand");
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    overlay.AddComponent<TutorialPanel>();
    overlay.SetActive(false);
}
