/*
 * Reuses one dialog for many messages by giving it new texts and fresh listeners at each opening.
 * Getref binds the parts by name and must run before any opening. The OpenPopUp forms then share
 * three steps: BeginOpening starts the animation and resets the close button, ShowTexts sets the
 * keys, and ArmConfirm resets the confirm button and returns its event. Listeners added by a
 * caller thus last until the next opening.
 */
#include "app/ui/shell/DynamicPopUp.h"

#include "app/i18n/LocalizedText.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// A missing part gives a warning and a null pointer, which the methods below check before use.
template <class T>
T* Part(engine::GameObject& root, std::string_view name) {
    T* part = engine::ObjectSearch::FindComponent<T>(root, name);
    if (!part) engine::Log::Warningf("DynamicPopUp: no \"{}\" in {}", name, root.name());
    return part;
}

// The extra text is assigned even when empty, so a suffix from the previous message does not
// linger.
void Localize(engine::Text* text, const std::string& key, const std::string& extraText) {
    LocalizedText* localized = text ? text->GetComponent<LocalizedText>() : nullptr;
    if (!localized) return;
    localized->key = key;
    localized->extraText = extraText;
    localized->LocalizeText();
}

}  // namespace

void DynamicPopUp::Getref() {
    _title = Part<engine::Text>(gameObject(), "TitleText");
    _okText = Part<engine::Text>(gameObject(), "OkText");
    _info = Part<engine::Text>(gameObject(), "InfoText");
    _okayButton = Part<engine::Button>(gameObject(), "OKButton");
    _backButton = Part<engine::Button>(gameObject(), "CloseButton");
    if (_okayButton) _okayButton->onClick.RemoveAllListeners();
}

DynamicPopUp::ClickEvent& DynamicPopUp::OpenPopUp(const std::string& title, const std::string& info,
                                                  const std::string& buttonDisplay) {
    BeginOpening();
    ShowTexts(title, info, buttonDisplay, "");
    return ArmConfirm();
}

DynamicPopUp::ClickEvent& DynamicPopUp::OpenPopUp(const std::string& title, const std::string& info,
                                                  const std::string& buttonDisplay, engine::GameObject*& closeButton) {
    BeginOpening();
    closeButton = _backButton ? &_backButton->gameObject() : nullptr;
    ShowTexts(title, info, buttonDisplay, "");
    return ArmConfirm();
}

DynamicPopUp::ClickEvent& DynamicPopUp::OpenPopUp(const std::string& title, const std::string& info,
                                                  const std::string& buttonDisplay, ClickEvent*& closeEvent,
                                                  const std::string& unlocalizedtext) {
    BeginOpening();
    closeEvent = _backButton ? &_backButton->onClick : nullptr;
    ShowTexts(title, info, buttonDisplay, unlocalizedtext);
    return ArmConfirm();
}

void DynamicPopUp::InvokeBackEvent() {
    if (_backButton) _backButton->onClick.Invoke();
}

void DynamicPopUp::BeginOpening() {
    // Callers can get hold of this button's object and hide it, so each opening shows it again.
    if (_backButton) _backButton->gameObject().SetActive(true);
    StartRoutine(OpenPanel(Body()));
    if (_backButton) {
        // Clearing first keeps the previous caller's actions from running for this message;
        // listeners the new caller adds join Close.
        _backButton->onClick.RemoveAllListeners();
        _backButton->onClick.AddListener([this] { Close(); });
    }
}

void DynamicPopUp::ShowTexts(const std::string& title, const std::string& info, const std::string& buttonDisplay,
                             const std::string& extraText) {
    Localize(_title, title, "");
    Localize(_info, info, extraText);
    Localize(_okText, buttonDisplay, "");
}

// The returned event already holds a listener that closes the dialog. A caller that wants the
// dialog to stay up after a press must remove the listeners before adding its own, as ItemAccess
// does.
DynamicPopUp::ClickEvent& DynamicPopUp::ArmConfirm() {
    // A pop-up without its confirm button still hands out an event, which nothing invokes.
    if (!_okayButton) {
        _noConfirmButton.RemoveAllListeners();
        return _noConfirmButton;
    }
    _okayButton->onClick.RemoveAllListeners();
    _okayButton->onClick.AddListener([this] { Close(); });
    return _okayButton->onClick;
}
