/*
 * Sets up a whole small scene: camera, language, canvas and a centred card with two texts and an
 * empty row for buttons. Build has to run first, since AddButton finds the row by its name inside
 * the card that Build returns. Both work out the theme from the screen's dpi, so their sizes agree
 * without the theme being passed along.
 */
#include "app/scenes/NoticePage.h"

#include "app/i18n/LocalizationManager.h"
#include "app/i18n/LocalizedText.h"
#include "app/scenes/ShellParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {
// Build sizes the row with this and AddButton sizes the buttons, so the two stay in step.
constexpr float kButtonInches = 0.45f;
}

GameObject& NoticePage::Build(engine::World& world, const std::string& titleKey, const std::string& bodyKey) {
    engine::Camera::AddDefault(world.CreateObject("Main Camera"));
    // These scenes stand without the main scene's root, so they load the stored language
    // themselves; the texts below read it when they start.
    LocalizationManager& localization = world.CreateObject("Localization").AddComponent<LocalizationManager>();
    localization.Configure(world.services().settings());
    // When nothing is stored under "Language", the fallback language is loaded instead.
    localization.LoadLocalizedText(
        world.services().prefs().GetString("Language", LocalizationManager::kFallbackLanguage));
    const ShellTheme theme = ShellTheme::For(world.input().dpi());
    GameObject& canvas = UiObject::CreateCanvas(world, "Canvas");
    GameObject& page = UiObject::Create(world, "Page", &canvas);
    UiObject::Fill(page);
    page.AddComponent<engine::Image>().SetColor(theme.page);

    GameObject& card = engine::Widgets::Card(page, "Card", theme.ui);
    // At most 3.2 inches wide, inset from the sides on a narrow screen; centred.
    UiObject::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                    {theme.Inches(3.2f), theme.Inches(2.6f)});
    engine::Text& title = ShellParts::LocalizedLabel(card, "TitleText", titleKey, theme.Points(20), theme.ink,
                                                     engine::TextAnchor::MiddleCenter, true, theme);
    ShellParts::TopRow(title.gameObject(), theme.Space(4), theme.Inches(0.35f), theme.Space(4));
    engine::Text& body = ShellParts::LocalizedLabel(card, "BodyText", bodyKey, theme.Points(13), theme.muted,
                                                    engine::TextAnchor::UpperCenter, false, theme);
    // The title ends 0.35 inches below the card's top margin and the body starts at 0.45, which
    // leaves a gap of 0.1.
    ShellParts::TopRow(body.gameObject(), theme.Space(4) + theme.Inches(0.45f), theme.Inches(0.8f), theme.Space(4));
    GameObject& buttons = UiObject::Create(world, "Buttons", &card);
    // Room for two buttons and the gap between them, with a margin of Space(4) at the sides and
    // below.
    UiObject::Place(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {0, theme.Space(4)},
                    {-2 * theme.Space(4), 2 * theme.Inches(kButtonInches) + theme.Space(2)});
    return card;
}

engine::Button& NoticePage::AddButton(GameObject& card, std::string name, std::string key, int index, bool primary) {
    const ShellTheme theme = ShellTheme::For(card.world().input().dpi());
    GameObject& row = *engine::ObjectSearch::Child(card, "Buttons");
    engine::Button& button = engine::Widgets::MakeButton(
        row, std::move(name), "", primary ? engine::Widgets::ButtonStyle::Primary : engine::Widgets::ButtonStyle::Ghost,
        theme.ui);
    const float height = theme.Inches(kButtonInches);
    // A step of one place is a button's height plus the gap: index 0 sits at the row's top, index
    // 1 ends at its bottom, and index 2 would start below the row.
    UiObject::Place(button.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -index * (height + theme.Space(2))},
                    {0, height});
    // The button is made without words; the key on its "Text" child supplies them.
    if (GameObject* label = engine::ObjectSearch::Child(button.gameObject(), "Text")) label->AddComponent<LocalizedText>().key = std::move(key);
    return button;
}
