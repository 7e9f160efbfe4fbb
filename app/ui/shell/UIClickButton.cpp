/*
 * Turns a ButtonInfo record into a tappable option. Init finds the child widgets, stores what a
 * tap will send and sets the starting look, so it has to run before the other methods have widgets
 * to work on. A tap goes through OnInteracted, which clears the row's highlights, notifies the
 * root, plays the sound and highlights this option. OnEnable and OnDisable switch the picture
 * between enableColor and grey.
 */
#include "app/ui/shell/UIClickButton.h"

#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "app/model/ButtonInfo.h"
#include "app/records/Color.h"
#include "app/records/JsonForm.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>
#include <utility>

namespace {
engine::Image* ImageOf(engine::GameObject& root, const char* name) {
    return engine::ObjectSearch::FindComponent<engine::Image>(root, name);
}
}  // namespace

void UIClickButton::Init(engine::Canvas* canvas, const ButtonInfo& info, FillingBar fillingBar,
                         bool removeBackground, bool removeHighlight, bool dynamicHighlight, std::string sound) {
    engine::GameObject& self = gameObject();
    _removeHighlight = removeHighlight;
    _sound = std::move(sound);
    _canvas = canvas;
    _updateFillingBar = std::move(fillingBar);
    _notification = info.buttonName;
    buttonInfo = info.notification;

    _clickEvent = GetComponent<engine::Button>();
    if (_clickEvent) {
        // Keeps a repeated Init from making one tap send its notification twice.
        _clickEvent->onClick.RemoveAllListeners();
        _clickEvent->onClick.AddListener([this] {
            // The flag is read when the click arrives, so a click during a drag sends nothing.
            if (!dragging) OnInteracted();
        });
    } else {
        engine::Log::Warningf("UIClickButton \"{}\": no button widget on the object", self.name());
    }

    _removeBackground = removeBackground;
    if (_clickEvent) _clickEvent->SetInteractable(true);
    engine::Image* inactive = ImageOf(self, "Inactive");
    if (inactive) inactive->SetEnabled(!removeBackground);

    _highlightImage = ImageOf(self, "Highlight");
    _displayImage = ImageOf(self, "Image");
    if (!_displayImage) engine::Log::Warningf("UIClickButton \"{}\": no child \"Image\"", self.name());
    if (_highlightImage) {
        // Highlight() returns at once when _removeHighlight is set, so the call further down
        // cannot hide the image in that case; it has to be done here.
        _highlightImage->gameObject().SetActive(!removeHighlight);
        _highlightImage->SetEnabled(false);
    }

    // The label shows the same text that a tap sends as its argument.
    if (auto* label = engine::ObjectSearch::FindComponent<engine::Text>(self, "Text")) label->SetText(info.notification);

    // Without a sprite the template's picture stays.
    if (info.sprite) {
        if (_displayImage) _displayImage->SetSprite(info.sprite);
        // The background takes the option's own sprite here, so both images share one outline.
        if (dynamicHighlight && inactive) inactive->SetSprite(info.sprite);
    }
    if (info.color) ShowColor(info);

    Highlight(false);
    // Runs after the widgets, colour and highlight are set, so an override can rely on them and
    // change them.
    CustomInit();

    if (_displayImage) {
        if (engine::RectTransform* r = _displayImage->rectTransform()) {
            // Zero offsets leave the picture's size and place to its anchors alone. This follows
            // CustomInit, so offsets set there do not last.
            r->SetOffsetMax({0, 0});
            r->SetOffsetMin({0, 0});
        }
    }
}

void UIClickButton::ShowColor(const ButtonInfo& info) {
    // For a colour option the argument text is itself the colour. Text that cannot be read leaves
    // enableColor and the picture as they were.
    const std::optional<Color> parsed = JsonForm::Read<Color>(info.notification);
    if (!parsed) {
        engine::Log::Warningf("UIClickButton \"{}\": \"{}\" is not a colour", gameObject().name(), info.notification);
        return;
    }
    // Stored as well as shown, because OnEnable uses it to bring the picture back from grey.
    enableColor = {parsed->r, parsed->g, parsed->b, parsed->a};
    if (_displayImage) _displayImage->SetColor(enableColor);
    if (info.buttonName == "Temp.Set.Color") {
        if (engine::Image* extra = ImageOf(gameObject(), "Extra Color")) extra->SetColor(enableColor);
    }
}

void UIClickButton::Highlight(bool state) {
    if (_removeHighlight || !_highlightImage) return;
    _highlightImage->gameObject().SetActive(state);
    _highlightImage->SetEnabled(state);
}

void UIClickButton::RemoveHighlight() {
    engine::GameObject* row = gameObject().parent();
    // Without a parent there is no row, and only this option is cleared.
    if (!row) {
        Highlight(false);
        return;
    }
    for (const auto& child : row->children())
        for (UIClickButton* option : child->GetComponents<UIClickButton>()) option->Highlight(false);
}

void UIClickButton::OnInteracted() {
    engine::Log::Debug("Interacted");
    RemoveHighlight();
    SequinApp* root = app();
    if (root) {
        // Without a root nothing is sent or played, but the highlight still moves to this option.
        root->Notify(_notification, &gameObject(), NotifyData{buttonInfo});
        if (root->AudioManager) root->AudioManager->Shot(_sound);
    }
    // Set last, so that it holds even if a handler clears the row's highlights during Notify.
    Highlight(true);
}

void UIClickButton::DeactivateButton(bool state, bool force) {
    // `state` is the wanted state: false deactivates and true brings the button back. `force`
    // switches the component itself too, not just the widget.
    if (force) SetEnabled(state);
    if (_clickEvent) _clickEvent->SetInteractable(state);
}

void UIClickButton::OnEnable() {
    // Before Init the picture is not known yet, so a first activation changes nothing here.
    if (_displayImage) _displayImage->SetColor(enableColor);
}

void UIClickButton::OnDisable() {
    // enableColor stays untouched, which is what lets OnEnable restore the picture.
    if (_displayImage) _displayImage->SetColor(kInactiveColor);
    CustomDisable();
}
