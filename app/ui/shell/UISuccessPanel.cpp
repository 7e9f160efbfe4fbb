/*
 * Wires the dialog's listeners in Init, re-arms the button and the field in OpenPanel, and lets
 * one press per opening through in Finish. Ending an edit does not hide the dialog. The public
 * callbacks are read when they are needed, so they may be set after Init, and an empty one is
 * skipped.
 */
#include "app/ui/shell/UISuccessPanel.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace {

void Run(const UISuccessPanel::Action& action) {
    if (action) action();
}

}  // namespace

engine::Button* UISuccessPanel::CloseButton() const {
    return engine::ObjectSearch::FindComponent<engine::Button>(gameObject(), "CloseButton");
}

engine::InputField* UISuccessPanel::Input() const {
    return engine::ObjectSearch::FindComponent<engine::InputField>(gameObject(), "InputFieldName");
}

// Meant to be called once: a second call would add the edit listeners again, and each edit would
// name the design and ask for the prompt twice.
void UISuccessPanel::Init(Action openProfile) {
    gameObject().SetActive(false);
    if (engine::Button* close = CloseButton())
        close->onClick.AddListener([this, openProfile = std::move(openProfile)] { Finish(openProfile); });
    else engine::Log::Warningf("UISuccessPanel: no \"CloseButton\" in {}", gameObject().name());
    if (engine::InputField* input = Input()) {
        input->onEndEdit.AddListener([this](const std::string& text) {
            if (setName) setName(text);
        });
        input->onEndEdit.AddListener([this](const std::string&) { Run(openRateUsAfterCreating); });
    } else {
        engine::Log::Warningf("UISuccessPanel: no \"InputFieldName\" in {}", gameObject().name());
    }
}

void UISuccessPanel::Finish(const Action& openProfile) {
    if (_finished) return;
    // Set before the callback runs, so if openProfile opens the dialog again, the reset made by
    // OpenPanel stands.
    _finished = true;
    if (engine::Button* close = CloseButton()) close->SetInteractable(false);
    Run(openProfile);
}

void UISuccessPanel::OpenPanel() {
    gameObject().SetActive(true);
    _finished = false;
    if (engine::Button* close = CloseButton()) close->SetInteractable(true);
    if (engine::InputField* input = Input()) {
        input->SetText("");
        input->ActivateInputField();
    }
}

void UISuccessPanel::ForceClose() { gameObject().SetActive(false); }

void UISuccessPanel::ClosePanel() {
    Run(headerNext);
    Run(openRateUsAfterCreating);
    gameObject().SetActive(false);
}
