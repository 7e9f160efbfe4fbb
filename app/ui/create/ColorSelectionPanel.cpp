/*
 * Runs the colour overlay of one step. OnOpenPanel wires the overlay's buttons afresh; confirm and
 * random go through SendColor, which notifies the root with the colour as JSON, and each button
 * ends in CloseColorPicker. Opening and closing both pass through ShowPicker, which keeps header,
 * picker, overlay and strip in step.
 */
#include "app/ui/create/ColorSelectionPanel.h"

#include "app/base/SequinNotifications.h"
#include "app/core/SequinApp.h"
#include "app/i18n/LocalizedText.h"
#include "app/records/Color.h"
#include "app/records/JsonForm.h"
#include "app/ui/create/ColorPickerView.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorHsv.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriangleColorPicker.h"

namespace {
constexpr const char* kOverlayTitle = "Select a color for your putty";
}  // namespace

void ColorSelectionPanel::Awake() {
    if (engine::GameObject* holder = _colorButtonHolder.get()) holder->SetActive(false);
}

glm::vec4 ColorSelectionPanel::RandomColor(std::mt19937& random) {
    // Hue 0 with value 0.5, for instance, gives the dark red (0.5, 0, 0), as dark as this one
    // gets.
    const float hue = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    const float value = std::uniform_real_distribution<float>(0.5f, 1.0f)(random);
    return {engine::ColorHsv::ToRgb(hue, 1.0f, value), 1.0f};
}

void ColorSelectionPanel::OnOpenPanel() {
    // This runs on each opening; without the removal every visit would add another listener and
    // one press would send its colour several times.
    for (engine::Button* b : {_selectColor, randomColor, closebutton})
        if (b) b->onClick.RemoveAllListeners();
    if (engine::GameObject* holder = _colorButtonHolder.get()) {
        if (auto* random = engine::ObjectSearch::FindComponent<LocalizedText>(*holder, "Random")) {
            random->key = "Random";
            random->LocalizeText();
        }
        if (auto* title = engine::ObjectSearch::FindComponent<engine::Text>(*holder, "Title")) title->SetText(kOverlayTitle);
    }
    if (_selectColor) _selectColor->onClick.AddListener([this] {
        ColorPickerView* view = app() ? app()->GetView<ColorPickerView>() : nullptr;
        if (view && view->_triangle) SendColor(view->_triangle->color());
        CloseColorPicker();
    });
    if (randomColor) randomColor->onClick.AddListener([this] {
        SendColor(RandomColor(_random));
        CloseColorPicker();
    });
    if (closebutton) closebutton->onClick.AddListener([this] { CloseColorPicker(); });
}

void ColorSelectionPanel::SendColor(glm::vec4 color) {
    // The `front` flag alone decides which face the colour is for, so it must be set before a
    // button is pressed.
    const Color c{color.x, color.y, color.z, color.w};
    NotifyRoot(front ? SequinNotifications::SetTempFrontColor : SequinNotifications::SetTempBackColor, nullptr,
               NotifyData{JsonForm::Write(c)});
}

bool ColorSelectionPanel::PickerOpen() const {
    const engine::GameObject* holder = _colorButtonHolder.get();
    return holder && holder->activeSelf();
}

void ColorSelectionPanel::ShowPicker(bool shown) {
    if (HeaderPanel* header = app() ? app()->GetView<HeaderPanel>() : nullptr) header->ButtonsState(!shown);
    // The triangle belongs to another view and is shared with the other colour step, so hiding
    // this step's holder would not hide it.
    ColorPickerView* view = app() ? app()->GetView<ColorPickerView>() : nullptr;
    if (view && view->_triangle) view->_triangle->gameObject().SetActive(shown);
    if (engine::GameObject* holder = _colorButtonHolder.get()) holder->SetActive(shown);
    if (_scrollerRect) _scrollerRect->gameObject().SetActive(!shown);
}

void ColorSelectionPanel::OpenColorPicker() { ShowPicker(true); }

void ColorSelectionPanel::CloseColorPicker() { ShowPicker(false); }

void ColorSelectionPanel::TurnOff() {
    UISelectionPanel::TurnOff();
    // PickerOpen reads the holder's own flag, so an inactive parent does not hide an open overlay
    // from this check. A step without an open overlay leaves the shared picker and the header's
    // buttons alone.
    if (PickerOpen()) CloseColorPicker();
}
