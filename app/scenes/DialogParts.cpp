/*
 * Supplies the common frame of the dialogs: a titled card, further titled pages over it, lines of
 * text and a bottom row of buttons. A caller makes the card first, places its content from
 * ContentTop downwards and then fills the button row. Texts are given as keys and pass through
 * LocalizedText or a localized label. The title's height and margins are the same on cards and
 * pages, so one ContentTop serves both.
 */
#include "app/scenes/DialogParts.h"

#include "app/i18n/LocalizedText.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/misc/SquareSameSize.h"
#include "app/ui/shell/DialogCard.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// Used for the title and for ContentTop, which keeps the content clear of the title when this
// changes.
constexpr float kTitleInches = 0.35f;

void Title(GameObject& card, const std::string& key, const ShellTheme& theme) {
    engine::Text& title = ShellParts::LocalizedLabel(card, "TitleText", key, theme.ui.titleSize, theme.ink,
                                                     engine::TextAnchor::MiddleCenter, true, theme);
    ShellParts::TopRow(title.gameObject(), theme.Space(3), theme.Inches(kTitleInches), theme.Space(3));
}

}  // namespace

// In canvas units: the Space(3) above the title, the title's height, and one more Space(1) as the
// gap below it.
float DialogParts::ContentTop(const ShellTheme& theme) { return theme.Space(4) + theme.Inches(kTitleInches); }

GameObject& DialogParts::Dialog(GameObject& canvas, std::string name, glm::vec2 inches, const std::string& titleKey,
                                const ShellTheme& theme) {
    GameObject& dialog = DialogCard::Make(canvas, std::move(name), inches, theme.ui);
    // DialogCard puts the body card in as the first child. Callers get this body and reach the
    // pop-up object through its parent().
    GameObject& body = *dialog.GetChild(0);
    Title(body, titleKey, theme);
    return body;
}

GameObject& DialogParts::Page(GameObject& dialog, std::string name, glm::vec2 inches, const std::string& titleKey,
                              const ShellTheme& theme) {
    GameObject& page = engine::Widgets::Card(dialog, std::move(name), theme.ui);
    // Centred with no size of its own; the wanted inches go to SquareSameSize on the next line.
    UiObject::Place(page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    page.AddComponent<SquareSameSize>(inches);
    Title(page, titleKey, theme);
    // Pages start hidden, so the dialog opens on its body.
    page.SetActive(false);
    return page;
}

engine::Text& DialogParts::Line(GameObject& card, std::string name, const std::string& key, float topInches,
                                float heightInches, const ShellTheme& theme) {
    engine::Text& text = ShellParts::LocalizedLabel(card, std::move(name), key, theme.ui.bodySize, theme.muted,
                                                    engine::TextAnchor::MiddleCenter, false, theme);
    // `topInches` counts from the card's top edge and not from the title, so a caller adds
    // ContentTop divided by the dpi to stay below it.
    ShellParts::TopRow(text.gameObject(), theme.Inches(topInches), theme.Inches(heightInches), theme.Space(3));
    return text;
}

GameObject& DialogParts::ButtonRow(GameObject& card, const ShellTheme& theme) {
    GameObject& row = UiObject::Create(card.world(), "Buttons", &card);
    const float pad = theme.Space(3);
    // Stretched across the card, less one pad on each side, and raised one pad from the bottom
    // edge.
    UiObject::Place(row, {0, 0}, {1, 0}, {0.5f, 0}, {0, pad}, {-2 * pad, theme.ui.controlHeight});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = theme.ui.spacing;
    // The layout sets the buttons' width and height, so sizes given to a button in this row do not
    // last. The order in which buttons are added is their order in the row.
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    return row;
}

engine::Button& DialogParts::RowButton(GameObject& row, std::string name, const std::string& key, bool primary,
                                       const ShellTheme& theme) {
    engine::Button& button = engine::Widgets::MakeButton(
        row, std::move(name), "", primary ? engine::Widgets::ButtonStyle::Primary : engine::Widgets::ButtonStyle::Secondary,
        theme.ui);
    // The caption is made empty and filled through the key. The label has to be the button's first
    // child.
    button.gameObject().GetChild(0)->AddComponent<LocalizedText>().key = key;
    return button;
}
