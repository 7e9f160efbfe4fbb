/*
 * Builds a language drop-down in code: a main button for the current choice with an arrow, and
 * below it a card with one row per language. Sizes and offsets derive from the theme, so the rows
 * follow its control height. The LanguagePanel component is added last, once the objects it
 * belongs with exist, and the root is then switched on.
 */
#include "app/i18n/LanguageChooser.h"

#include "app/i18n/LanguagePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

LanguagePanel& LanguageChooser::Make(GameObject& parent, const std::vector<std::string>& languages,
                                     const engine::UiTheme& theme) {
    GameObject& root = UiObject::Create(parent.world(), "LanguagePanel", &parent);
    // Inactive while it is being built, so that the panel component becomes active only with the
    // finished tree around it.
    root.SetActive(false);
    UiObject::Place(root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, theme.controlHeight});

    engine::Button& main = engine::Widgets::MakeButton(root, "MainButton", "", engine::Widgets::ButtonStyle::Secondary, theme);
    UiObject::Fill(main.gameObject());
    // Relies on MakeButton making its label the first child, as the rows below do too; neither
    // place checks for null.
    GameObject& selected = *main.gameObject().GetChild(0);
    selected.SetName("SelectedText");
    selected.GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    UiObject::Fill(selected, {20, 0}, {48, 0});
    // A chevron at the trailing end: pointing down while the list is closed, up while open.
    engine::Text& arrow = engine::Widgets::Label(main.gameObject(), "Arrow", "\u25B4", theme.bodySize, theme.onSecondary,
                                                 engine::TextAnchor::MiddleCenter, true, theme);
    // As tall as the pill and let through: the interface font's lines are taller than the pill's
    // glyph box, and a truncated line is not drawn at all.
    arrow.verticalOverflow = engine::VerticalWrapMode::Overflow;
    UiObject::Place(arrow.gameObject(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {24, theme.controlHeight});
    // The glyph is an upward triangle, so the negative y scale turns it down for the closed list.
    arrow.gameObject().transform().SetLocalScale({1, -1, 1});

    const float rowHeight = theme.controlHeight;
    GameObject& list = engine::Widgets::Card(root, "SelectLangaugePanle", theme);
    // Half a spacing is left above the first row and below the last. With three languages, a
    // control height of 40 and a spacing of 8 the card is 128 tall, the rows start at 4, 44 and
    // 84, and the last ends at 124.
    const float height = rowHeight * static_cast<float>(languages.size()) + theme.spacing;
    UiObject::Place(list, {0, 1}, {1, 1}, {0.5f, 1}, {0, -(theme.controlHeight + theme.spacing * 0.5f)}, {0, height});
    for (std::size_t i = 0; i < languages.size(); ++i) {
        engine::Button& entry =
            engine::Widgets::MakeButton(list, languages[i], languages[i], engine::Widgets::ButtonStyle::Ghost, theme);
        const float top = theme.spacing * 0.5f + rowHeight * static_cast<float>(i);
        // The row is anchored to both sides of the card, so the negative width is an inset of one
        // spacing on each side.
        UiObject::Place(entry.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * theme.spacing, rowHeight});
        entry.gameObject().GetChild(0)->GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleLeft;
    }

    LanguagePanel& panel = root.AddComponent<LanguagePanel>();
    root.SetActive(true);
    return panel;
}
