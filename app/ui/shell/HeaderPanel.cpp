/*
 * Rebuilds the shared top bar for each screen and routes the back key. The set-up forms start from
 * CommonSetHeader, which hides the navigation and settings buttons and drops old listeners, then
 * show, wire and paint what the screen needs; listeners added before that call would be lost. Init
 * has to bind the parts first, because a null part is silently skipped. BackKey offers the key to
 * the open pop-up, the colour overlay, the naming dialog, the visible back buttons and finally the
 * screen manager.
 */
#include "app/ui/shell/HeaderPanel.h"

#include "app/core/SequinApp.h"
#include "app/i18n/LocalizedText.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/PopUpPanel.h"
#include "app/ui/shell/UISuccessPanel.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr glm::vec4 kOpaqueWhite{1, 1, 1, 1};
constexpr const char* kCoinsHolder = "CoinsHolder";
}  // namespace

engine::Routine HeaderPanel::Init() {
    engine::GameObject& self = gameObject();
    using engine::ObjectSearch;
    _extraPanel = ObjectSearch::Find(self, "Extra Panel");
    _increatePanel = ObjectSearch::Find(self, "IncreatePanel");
    _nextButton = ObjectSearch::FindComponent<engine::Button>(self, "NextButton");
    _settingsButton = ObjectSearch::FindComponent<engine::Button>(self, "SettingButton");
    _editButton = ObjectSearch::FindComponent<engine::Button>(self, "EditButton");
    _backButton = ObjectSearch::FindComponent<engine::Button>(self, "BackButton");
    _back2 = ObjectSearch::FindComponent<engine::Button>(self, "BackButton 2");
    _textInfo = ObjectSearch::FindComponent<engine::Text>(self, "Text");
    // The back button's event is invoked at the time of the click, so this follows whatever back
    // action the current header has set.
    if (_back2 && _backButton) _back2->onClick.AddListener([this] {
        if (_backButton) _backButton->onClick.Invoke();
    });
    // The create wizard's naming dialog lives under the view root with every other dialog.
    if (SequinApp* root = app(); root && root->view)
        _namingDialog = root->view->gameObject().GetComponentInChildren<UISuccessPanel>();
    if (_increatePanel) _increatePanel->SetActive(false);
    co_await engine::Wait::EndOfFrame();
}

// An empty title keeps the text already there. The edit button loses its listeners but keeps its
// visibility, while _back2 is hidden with its listeners intact, which preserves the forwarding
// from Init. Interactable states are left alone, so buttons disabled through ButtonsState stay
// disabled across screens.
void HeaderPanel::CommonSetHeader(const std::string& title) {
    Show(_settingsButton, false);
    Show(_nextButton, false);
    Show(_backButton, false);
    Show(_back2, false);
    if (engine::GameObject* coins = engine::ObjectSearch::Child(gameObject(), kCoinsHolder)) coins->SetActive(false);
    if (_textInfo) _textInfo->gameObject().SetActive(true);
    if (!title.empty() && _textInfo) {
        if (auto* localized = _textInfo->GetComponent<LocalizedText>()) {
            localized->key = title;
            localized->LocalizeText();
        }
    }
    for (engine::Button* b : {_backButton, _nextButton, _settingsButton, _editButton})
        if (b) b->onClick.RemoveAllListeners();
}

// Sets no sprite, colour or bar visibility, so the background stays as the previous screen left
// it.
void HeaderPanel::SetHeader(const std::string& title) { CommonSetHeader(title); }

void HeaderPanel::SetHeader(const Action& settings, const std::string& title, const engine::SpritePtr& background) {
    PutSprites(background);
    // White leaves the sprite's colours unchanged, and removeSprite must be false or the sprite
    // just set would be cleared.
    SetHeader(settings, title, kOpaqueWhite, false);
}

void HeaderPanel::SetHeader(const Action& settings, const std::string& title, glm::vec4 color, bool removeSprite) {
    CommonSetHeader(title);
    Show(_settingsButton, true);
    Show(_nextButton, false);
    Show(_backButton, false);
    Listen(_settingsButton, settings);
    if (removeSprite) ClearSprites();
    ShowBar(true);
    PaintBackground(color);
}

void HeaderPanel::SetHeader(const Action& back, const Action& secondary, const std::string& title, bool backbutton,
                            bool nextbutton, const engine::SpritePtr& background) {
    PutSprites(background);
    SetHeader(back, secondary, title, backbutton, nextbutton, kOpaqueWhite, false);
}

void HeaderPanel::SetHeader(const Action& back, const Action& secondary, const std::string& title, bool backbutton,
                            bool nextbutton, glm::vec4 color, bool removeSprite) {
    CommonSetHeader(title);
    // The two flags control visibility alone: the listeners below are added even to a hidden
    // button, so a later TurnNextButton(true) finds its action in place.
    Show(_nextButton, nextbutton);
    Show(_backButton, backbutton);
    Listen(_backButton, back);
    Listen(_settingsButton, secondary);
    Listen(_nextButton, secondary);
    PaintBackground(color);
    ShowBar(true);
    Show(_back2, false);
    if (removeSprite) ClearSprites();
}

engine::Text* HeaderPanel::SetProfile(const Action& edit, const Action& settings, const std::string& title,
                                      const engine::SpritePtr& background) {
    PutSprites(background);
    return SetProfile(edit, settings, title, kOpaqueWhite, false);
}

engine::Text* HeaderPanel::SetProfile(const Action& edit, const Action& settings, const std::string& title,
                                      glm::vec4 color, bool removeSprite) {
    CommonSetHeader(title);
    Show(_settingsButton, true);
    Listen(_editButton, edit);
    Listen(_settingsButton, settings);
    ShowBar(true);
    PaintBackground(color);
    if (removeSprite) ClearSprites();
    return GetEditText();
}

void HeaderPanel::SetInGamePanel(const std::string& title, const Action& back) {
    CommonSetHeader(title);
    // Over the play surface an empty title hides the one the last screen left.
    if (title.empty() && _textInfo) _textInfo->gameObject().SetActive(false);
    // Disabling the image component and not the object keeps the child buttons and Update running.
    if (engine::Image* image = Background()) image->SetEnabled(false);
    Show(_backButton, false);
    Show(_nextButton, false);
    Show(_settingsButton, false);
    Show(_back2, true);
    if (_extraPanel) _extraPanel->SetActive(false);
    if (_back2) {
        // Drops the forwarding from Init, or the previous play screen's action, so that one press
        // runs one action. With an empty `back` the button shows but does nothing.
        _back2->onClick.RemoveAllListeners();
        Listen(_back2, back);
    }
}

engine::Text* HeaderPanel::GetEditText() const {
    return _editButton ? engine::ObjectSearch::FindComponent<engine::Text>(_editButton->gameObject(), "Text") : nullptr;
}

void HeaderPanel::ButtonsState(bool state) {
    for (engine::Button* b : {_backButton, _settingsButton, _nextButton, _back2})
        if (b) b->SetInteractable(state);
    // BackKey reads this flag: after ButtonsState(false) the key passes over both back buttons and
    // goes on to the manager's SpecificBackButton.
    _buttonsInteactable = state;
}

void HeaderPanel::TurnNextButton(bool state) { Show(_nextButton, state); }

// Goes straight to the event, so it works even while the button is hidden or not interactable.
void HeaderPanel::NextEvent() {
    if (_nextButton) _nextButton->onClick.Invoke();
}

void HeaderPanel::Update() {
    if (world().input().backKeyDown()) BackKey();
}

void HeaderPanel::BackKey() {
    engine::Log::Debug("Back");
    AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr;
    // The pop-up is closed before its back event runs. For a DynamicPopUp that event includes the
    // close button's own Close listener, so Close is called twice and has to tolerate it.
    if (PopUpPanel* popUp = manager ? manager->GetOpenedPopUpPanel() : nullptr) {
        popUp->Close();
        popUp->InvokeBackEvent();
        return;
    }
    if (closeColorOverlay && closeColorOverlay()) return;
    if (const UISuccessPanel* naming = _namingDialog.get(); naming && naming->gameObject().activeInHierarchy()) return;
    if (_buttonsInteactable) {
        // The play header hides _backButton, so there the key falls through to _back2.
        if (ShownAndInteractable(_backButton)) return _backButton->onClick.Invoke();
        if (ShownAndInteractable(_back2)) return _back2->onClick.Invoke();
    }
    if (manager) manager->SpecificBackButton();
}

engine::Image* HeaderPanel::Background() const { return GetComponent<engine::Image>(); }

engine::Image* HeaderPanel::ExtraBackground() const {
    return _extraPanel ? _extraPanel->GetComponent<engine::Image>() : nullptr;
}

void HeaderPanel::PutSprites(const engine::SpritePtr& sprite) {
    for (engine::Image* image : {Background(), ExtraBackground()})
        if (image) image->SetSprite(sprite);
}

void HeaderPanel::ClearSprites() { PutSprites(nullptr); }

void HeaderPanel::PaintBackground(glm::vec4 color) {
    for (engine::Image* image : {ExtraBackground(), Background()})
        if (image) image->SetColor(color);
}

void HeaderPanel::ShowBar(bool shown) {
    if (engine::Image* image = Background()) image->SetEnabled(shown);
    if (_extraPanel) _extraPanel->SetActive(shown);
}

void HeaderPanel::Show(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// An empty std::function is not added, since calling one throws std::bad_function_call.
void HeaderPanel::Listen(engine::Button* button, const Action& action) {
    if (button && action) button->onClick.AddListener(action);
}

// Checks activeInHierarchy, so a button under a hidden parent does not take the back key either.
bool HeaderPanel::ShownAndInteractable(const engine::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->interactable();
}
