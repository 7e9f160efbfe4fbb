/*
 * Builds the dialogs' object trees in code, ready to be opened later. Make creates the backdrop
 * and the card; MakeDynamicPopUp fills that card with labels and buttons, then adds the
 * DynamicPopUp component, which finds them again by name. The names given here must therefore
 * match those Getref looks up, and the component has to come last.
 */
#include "app/ui/shell/DialogCard.h"

#include "app/i18n/LocalizedText.h"
#include "app/ui/misc/SquareSameSize.h"
#include "app/ui/shell/AudioButton.h"
#include "app/ui/shell/DynamicPopUp.h"
#include "app/ui/shell/PopUpPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// Multiplies the animated colour: at the shown colour's 0.4 alpha the screen behind dims.
constexpr glm::vec4 kBackdropTint{0.06f, 0.06f, 0.12f, 1};

// Without a key the text is a slot that DynamicPopUp fills at each opening; it skips a text that
// lacks this component.
void Localized(engine::Text& text, std::string key = {}) {
    text.gameObject().AddComponent<LocalizedText>().key = std::move(key);
}

}  // namespace

GameObject& DialogCard::Make(GameObject& parent, std::string name, glm::vec2 inches, const engine::UiTheme& theme) {
    GameObject& popUp = UiObject::Create(parent.world(), std::move(name), &parent);
    // Switched off before its parts are added, so whoever opens the dialog must activate it first.
    popUp.SetActive(false);
    UiObject::Fill(popUp);
    engine::Image& backdrop = popUp.AddComponent<engine::Image>();
    backdrop.SetColor(PopUpPanel::kBackdropHidden);
    backdrop.SetTint(kBackdropTint);

    GameObject& body = engine::Widgets::Card(popUp, "Panel", theme);
    UiObject::Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    body.AddComponent<SquareSameSize>(inches);
    return popUp;
}

DynamicPopUp& DialogCard::MakeDynamicPopUp(GameObject& parent, std::string name, const engine::UiTheme& theme) {
    GameObject& popUp = Make(parent, std::move(name), kDialogInches, theme);
    // Relies on Make having put the card in as the pop-up's first child.
    GameObject& body = *popUp.GetChild(0);
    const float pad = theme.spacing * 1.5f;
    const float titleHeight = static_cast<float>(theme.titleSize) * 1.4f;

    engine::Text& title = engine::Widgets::Label(body, "TitleText", "", theme.titleSize, theme.text,
                                                 engine::TextAnchor::MiddleCenter, true, theme);
    UiObject::Place(title.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -pad}, {-2 * pad, titleHeight});
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = theme.bodySize;
    title.resizeTextMaxSize = theme.titleSize;
    Localized(title);

    engine::Text& info = engine::Widgets::Label(body, "InfoText", "", theme.bodySize, theme.text,
                                                engine::TextAnchor::MiddleCenter, false, theme);
    // The insets keep the body clear of its neighbours. With a pad of 12, a control height of 40
    // and a title height of 28, the bottom inset is 64 (the row covers 12 to 52, then a gap of 12)
    // and the top inset is 46 (12 + 28 + 6).
    UiObject::Fill(info.gameObject(), {pad, 2 * pad + theme.controlHeight}, {pad, pad + titleHeight + pad * 0.5f});
    info.resizeTextForBestFit = true;
    info.resizeTextMinSize = theme.captionSize;
    info.resizeTextMaxSize = theme.bodySize;
    Localized(info);

    // Side by side, the confirm button at the trailing end; the row follows the layout direction.
    GameObject& row = UiObject::Create(popUp.world(), "Buttons", &body);
    UiObject::Place(row, {0, 0}, {1, 0}, {0.5f, 0}, {0, pad}, {-2 * pad, theme.controlHeight});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = theme.spacing;
    layout.childControlWidth = true;
    layout.childControlHeight = true;

    engine::Button& close = engine::Widgets::MakeButton(row, "CloseButton", "", engine::Widgets::ButtonStyle::Secondary, theme,
                                                        &AudioButton::AddTo);
    // This key is fixed here because opening the dialog sets the title, body and confirm texts but
    // not this one.
    Localized(*close.gameObject().GetChild(0)->GetComponent<engine::Text>(), "Cancel");
    engine::Button& ok = engine::Widgets::MakeButton(row, "OKButton", "", engine::Widgets::ButtonStyle::Primary, theme,
                                                     &AudioButton::AddTo);
    GameObject& okText = *ok.gameObject().GetChild(0);
    // Getref searches for the confirm label under this name, so the renaming has to precede it.
    okText.SetName("OkText");
    Localized(*okText.GetComponent<engine::Text>());

    DynamicPopUp& dialog = popUp.AddComponent<DynamicPopUp>();
    dialog.Getref();
    return dialog;
}
