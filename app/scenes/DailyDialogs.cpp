/*
 * Builds two pop-ups, one offering a design and one a coin bonus, and registers the template for
 * the coins that fly from the bonus. Both have the same layout from DialogParts: title, centred
 * picture, one line of text, two buttons. The controlling component goes on the pop-up object, the
 * parent of the visible card. Build has to run before Bind, which looks up the play button by name
 * and connects it to the screen manager.
 */
#include "app/scenes/DailyDialogs.h"

#include "app/economy/CoinOfTheDay.h"
#include "app/economy/SequinOfTheDayPanel.h"
#include "app/scenes/DialogParts.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/misc/CoinAnimation.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UiObject.h"

using engine::GameObject;
using engine::UiObject;

namespace {

constexpr glm::vec2 kDayInches{2.4f, 2.5f};
constexpr glm::vec2 kBonusInches{2.4f, 2.2f};
constexpr float kCoinInches = 0.25f;

// Inactive when made: the bonus places it first, so that its flight starts where it was put.
void BuildFlyingCoin(GameObject& coin) {
    // A template root may come without a rect, and the placement below needs one.
    if (!engine::RectTransform::Of(coin)) coin.AddComponent<engine::RectTransform>();
    const ShellTheme theme = ShellTheme::For(coin.world().input().dpi());
    UiObject::Place(coin, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, glm::vec2(theme.Inches(kCoinInches)));
    engine::Image& image = coin.AddComponent<engine::Image>();
    image.SetSpriteByName("UI/Coin");
    image.preserveAspect = true;
    // A coin in flight must not catch presses meant for the buttons beneath it.
    image.raycastTarget = false;
    coin.AddComponent<CoinAnimation>();
}

// A picture centred under the title, `inches` square.
engine::Image& Picture(GameObject& card, std::string name, const std::string& sprite, float top, float inches,
                       const ShellTheme& theme) {
    // White leaves the sprite's own colours untinted. `top` is in canvas units measured down from
    // the card's top edge, while `inches` is converted here.
    engine::Image& image = ShellParts::Icon(card, std::move(name), sprite, glm::vec4(1));
    UiObject::Place(image.gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, glm::vec2(theme.Inches(inches)));
    return image;
}

void BuildDesignOfTheDay(GameObject& canvas, const ShellTheme& theme) {
    GameObject& body = DialogParts::Dialog(canvas, "RevizOfTheDay", kDayInches, "Sequin of the Day", theme);
    const float top = DialogParts::ContentTop(theme);
    // Its own picture stays when the design has no preview.
    Picture(body, "Image", "UI/Coin", top, 1.1f, theme);
    // Line takes inches and `top` is in canvas units, hence the division by the dpi. The 1.15 is
    // the picture's 1.1 inches plus a gap of 0.05.
    DialogParts::Line(body, "InfoText", "Play it for free today!", top / theme.dpi + 1.15f, 0.3f, theme);
    GameObject& row = DialogParts::ButtonRow(body, theme);
    engine::Button& close = DialogParts::RowButton(row, "CloseButton", "Cancel", false, theme);
    DialogParts::RowButton(row, "PlayButton", "Play", true, theme);
    // Dialog returned the card, so the parent is the pop-up object that opens and closes as a
    // whole.
    SequinOfTheDayPanel& panel = body.parent()->AddComponent<SequinOfTheDayPanel>();
    close.onClick.AddListener([&panel] { panel.Close(); });
}

void BuildBonus(GameObject& canvas, const ShellTheme& theme) {
    GameObject& body = DialogParts::Dialog(canvas, "DailyBonus", kBonusInches, "Daily Bonus", theme);
    const float top = DialogParts::ContentTop(theme);
    Picture(body, "CoinImage", "UI/Coin", top, 0.8f, theme);
    // The same sum as in the other dialog: 0.8 inch of picture plus 0.05 of gap.
    DialogParts::Line(body, "TextCoin", "You got", top / theme.dpi + 0.85f, 0.3f, theme);
    GameObject& row = DialogParts::ButtonRow(body, theme);
    // Both credit the bonus; the dialog wires them when it opens.
    DialogParts::RowButton(row, "Close", "OK", false, theme);
    DialogParts::RowButton(row, "Open", "Collect", true, theme);
    // Added last, with both buttons and the text already under the dialog.
    body.parent()->AddComponent<CoinOfTheDay>();
}

}  // namespace

void DailyDialogs::Build(GameObject& canvas, const ShellTheme& theme) {
    // Comes before the dialogs, so the coin template is known by the time the bonus exists.
    engine::Templates::Register(engine::Prefab(CoinOfTheDay::kCoinTemplate, BuildFlyingCoin, false));
    BuildDesignOfTheDay(canvas, theme);
    BuildBonus(canvas, theme);
}

void DailyDialogs::Bind(GameObject& canvas, AppUIManager& manager) {
    // If the dialog or its button is not found, nothing is connected. Call this once per canvas: a
    // second call adds a second listener, and one press would then open the design twice. The
    // manager is held by reference and has to outlive the button.
    GameObject* dialog = engine::ObjectSearch::Find(canvas, "RevizOfTheDay");
    auto* play = dialog ? engine::ObjectSearch::FindComponent<engine::Button>(*dialog, "PlayButton") : nullptr;
    if (play) play->onClick.AddListener([&manager] { manager.OpenFreeSequin(); });
}
