/*
 * Handles the sprinkle overlay: OnOpenPanel wires its three buttons, each of which notifies the
 * root and then closes through CloseOverlay. SetColorPicker swaps the overlay and shared picker
 * against the option strip, while CloseOverlay also gives the header's buttons back. The strip is
 * looked up on demand, so these methods also work before CustomInit has set the scroller.
 */
#include "app/ui/create/SprinklesCreatingPanel.h"

#include "app/base/SequinNotifications.h"
#include "app/core/SequinApp.h"
#include "app/i18n/LocalizedText.h"
#include "app/model/RModel.h"
#include "app/records/Color.h"
#include "app/records/JsonForm.h"
#include "app/ui/create/ColorPickerView.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriangleColorPicker.h"

#include <string>

void SprinklesCreatingPanel::Awake() {
    if (engine::GameObject* holder = _colorButtonHolder.get()) holder->SetActive(false);
    _topTite = engine::ObjectSearch::FindComponent<engine::Text>(gameObject(), "TopText");
    if (_topTite) _topTite->gameObject().SetActive(false);
}

void SprinklesCreatingPanel::TurnOn() {
    UISelectionPanel::TurnOn();
    const RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    // Without a runtime model the count is taken as 0, which keeps "TopText" hidden.
    SetTilte(runtime ? runtime->MaxNumberOfSprinkles : 0);
}

void SprinklesCreatingPanel::SetTilte(int left) {
    if (_topTite) _topTite->gameObject().SetActive(left == 1);
}

engine::GameObject* SprinklesCreatingPanel::Strip() {
    // The result is cached in the inherited _scrollerRect; a failed search leaves it null and is
    // tried again on the next call.
    if (!_scrollerRect) _scrollerRect = engine::ObjectSearch::FindComponent<engine::ScrollRect>(gameObject(), "Scroll View");
    return _scrollerRect ? &_scrollerRect->gameObject() : nullptr;
}

void SprinklesCreatingPanel::SetAllButtonsInteractable(bool state) {
    if (engine::GameObject* strip = Strip()) strip->SetActive(state);
}

void SprinklesCreatingPanel::SetColorPicker(bool state) {
    ColorPickerView* view = app() ? app()->GetView<ColorPickerView>() : nullptr;
    // The picker belongs to a separate view, so it has to be switched along with the holder.
    if (view && view->_triangle) view->_triangle->gameObject().SetActive(state);
    if (engine::GameObject* holder = _colorButtonHolder.get()) holder->SetActive(state);
    SetAllButtonsInteractable(!state);
}

void SprinklesCreatingPanel::CloseOverlay() {
    SetColorPicker(false);
    if (HeaderPanel* header = app() ? app()->GetView<HeaderPanel>() : nullptr) header->ButtonsState(true);
}

void SprinklesCreatingPanel::OnOpenPanel() {
    SetAllButtonsInteractable(true);
    // Listeners from an earlier opening are dropped first, or one press would notify once per
    // visit.
    for (engine::Button* b : {_multiColor, _selectColor, _closeColor})
        if (b) b->onClick.RemoveAllListeners();
    if (engine::GameObject* holder = _colorButtonHolder.get()) {
        if (auto* random = engine::ObjectSearch::FindComponent<LocalizedText>(*holder, "Random")) {
            // The child keeps the name "Random", but its text key is replaced, because this button
            // chooses many colours here.
            random->key = "Multi";
            random->LocalizeText();
        }
        if (auto* title = engine::ObjectSearch::FindComponent<engine::Text>(*holder, "Title")) title->SetText(kOverlayTitle);
    }
    if (_multiColor) _multiColor->onClick.AddListener([this] {
        NotifyRoot(SequinNotifications::SetTempSprinklesMulti, nullptr, NotifyData{true});
        CloseOverlay();
    });
    if (_selectColor) _selectColor->onClick.AddListener([this] {
        ColorPickerView* view = app() ? app()->GetView<ColorPickerView>() : nullptr;
        // With no picker there is no colour to send, yet the overlay still closes so the user is
        // not stuck in it.
        if (view && view->_triangle) {
            const glm::vec4 c = view->_triangle->color();
            NotifyRoot(SequinNotifications::SetTempSprinklesColor, nullptr,
                       NotifyData{JsonForm::Write(Color{c.x, c.y, c.z, c.w})});
        }
        CloseOverlay();
    });
    if (_closeColor) _closeColor->onClick.AddListener([this] {
        // Closing is a choice of its own here: it sends a sprinkle type, whereas the close button
        // of ColorSelectionPanel sends nothing.
        NotifyRoot(SequinNotifications::SetTempSprinklesType, nullptr, NotifyData{std::string()});
        CloseOverlay();
    });
}
