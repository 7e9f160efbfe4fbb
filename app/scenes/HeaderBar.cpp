/*
 * Builds the strip across the top of the shell and returns its panel component and the coin
 * count's text. The buttons are direct children of the strip, so one pass over the children can
 * set up their sounds; a button added after that pass would miss it. Sizes come from the theme,
 * and AtSide turns them into positions at either edge. The panel component goes on last, when the
 * children it looks up are in place.
 */
#include "app/scenes/HeaderBar.h"

#include "app/i18n/LocalizedText.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/shell/AudioButton.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// Centred on a point `fromEdge` in from the leading (or trailing) edge, halfway up.
void AtSide(GameObject& o, bool leading, float fromEdge, glm::vec2 size) {
    // The sign flips with the edge, so callers pass a positive distance for both: 30 from the
    // trailing edge becomes an x of -30 from the anchor at 1.
    const float x = leading ? 0.0f : 1.0f;
    UiObject::Place(o, {x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {leading ? fromEdge : -fromEdge, 0}, size);
}

engine::Text& CoinPill(GameObject& header, const ShellTheme& theme) {
    const float height = theme.Inches(0.26f);
    const float width = theme.Inches(0.85f);
    GameObject& pill = UiObject::Create(header.world(), "CoinsHolder", &header);
    // The distance is measured to the pill's centre, so half its width is added to leave one
    // Space(1) between the pill and the edge.
    AtSide(pill, false, theme.Space(1) + width / 2, {width, height});
    engine::Widgets::Rounded(pill, glm::vec4(1, 1, 1, 0.2f), height / 2).raycastTarget = false;
    engine::Image& coin = ShellParts::Icon(pill, "CoinIcon", "UI/Coin", glm::vec4(1));
    // The coin starts 0.12 of the height in and is 0.8 of it wide, so it ends at 0.92; the count's
    // box starts at one full height, just clear of it.
    UiObject::Place(coin.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {height * 0.12f, 0}, glm::vec2(height * 0.8f));
    engine::Text& count = engine::Widgets::Label(pill, "CoinText", "0", theme.Points(15), theme.onAccent,
                                                 engine::TextAnchor::MiddleCenter, true, theme.ui);
    UiObject::Fill(count.gameObject(), {height, 0}, {theme.Space(1), 0});
    return count;
}

}  // namespace

HeaderBar::Parts HeaderBar::Build(GameObject& parent, const ShellTheme& theme) {
    const float height = theme.Inches(theme.headerInches);
    const float button = theme.Inches(0.32f);
    // The centre of a button whose outer edge is one Space(1) in from the bar's end.
    const float side = theme.Space(1) + button / 2;
    GameObject& bar = UiObject::Create(parent.world(), "Top Header", &parent);
    UiObject::Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height});
    engine::Image& background = bar.AddComponent<engine::Image>();
    background.SetColor(theme.accent);

    // A lip under the strip in the same colour: the bar reads a little deeper than its buttons.
    GameObject& extra = UiObject::Create(parent.world(), "Extra Panel", &bar);
    UiObject::Place(extra, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, theme.Space(1)});
    extra.AddComponent<engine::Image>().SetColor(theme.accent);

    // The title comes first among the texts: the header finds it as its first "Text".
    engine::Text& title = ShellParts::LocalizedLabel(bar, "Text", "REVIZ", theme.Points(22), theme.onAccent,
                                                     engine::TextAnchor::MiddleCenter, true, theme);
    // 2 * side is the button's width plus a Space(1) before and after it, so the title clears the
    // icon buttons; the same inset on both ends keeps it centred on the bar.
    UiObject::Fill(title.gameObject(), {2 * side, 0}, {2 * side, 0});

    GameObject& increate = UiObject::Create(parent.world(), "IncreatePanel", &bar);
    UiObject::Fill(increate);

    // White with no alpha: the button's background stays invisible and only its icon shows on the
    // strip.
    const glm::vec4 clear(1, 1, 1, 0);
    AtSide(ShellParts::IconButton(bar, "BackButton", "UI/Back", button, clear, theme.onAccent).gameObject(), true, side,
           glm::vec2(button));
    // Over the play surface: a round white button with a shadow, a little larger.
    const float round = theme.Inches(0.38f);
    engine::Button& back2 = ShellParts::IconButton(bar, "BackButton 2", "UI/Back", round, theme.card, theme.ink);
    AtSide(back2.gameObject(), true, theme.Space(1.5f) + round / 2, glm::vec2(round));
    if (auto* disc = back2.GetComponent<engine::Image>()) disc->SetShadow(theme.ui.shadow, round / 2, {0, -2});
    AtSide(ShellParts::IconButton(bar, "SettingButton", "UI/Settings", button, clear, theme.onAccent).gameObject(),
           true, side, glm::vec2(button));
    AtSide(ShellParts::IconButton(bar, "NextButton", "UI/Next", button, clear, theme.onAccent).gameObject(), false,
           side, glm::vec2(button));

    const float editWidth = theme.Inches(0.7f);
    engine::Button& edit = engine::Widgets::MakeButton(bar, "EditButton", "", engine::Widgets::ButtonStyle::Secondary,
                                                       theme.ui, &AudioButton::AddTo);
    AtSide(edit.gameObject(), false, theme.Space(1) + editWidth / 2, {editWidth, theme.Inches(0.26f)});
    // The button is made with an empty text and gets its words from the key. The label is taken as
    // the button's first child; without a child or a Text there, the button stays without words.
    if (GameObject* label = edit.gameObject().GetChild(0)) {
        if (auto* text = label->GetComponent<engine::Text>()) text->gameObject().AddComponent<LocalizedText>().key = "Edit";
    }
    edit.gameObject().SetActive(false);
    // Each of these re-sets the header with its own click, which hides it or turns it off before
    // its sound would play.
    for (std::size_t i = 0; i < bar.childCount(); ++i)
        if (auto* sounding = bar.GetChild(i)->GetComponent<AudioButton>()) sounding->forcePlay = true;

    Parts parts;
    parts.coinText = &CoinPill(bar, theme);
    parts.header = &bar.AddComponent<HeaderPanel>();
    return parts;
}
