/*
 * Opens the one shared dialog of the scene. The three Open overloads take the same path: Show
 * finds, sizes and activates the dialog, then the matching OpenPopUp fills it and supplies the
 * confirm event. When Show returns null, None supplies a stand-alone event instead, so callers can
 * add a listener without checking.
 */
#include "app/ui/shell/MessageDialog.h"

#include "app/ui/misc/ScreenInches.h"
#include "app/ui/misc/SquareSameSize.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

DynamicPopUp* MessageDialog::Show(glm::vec2 inches) {
    DynamicPopUp* dialog = ui_._dynamicPopUp;
    if (!dialog) return nullptr;
    // Sizing comes before activation because the body's own sizing acts when the pop-up becomes
    // active.
    Size(*dialog, inches);
    dialog->gameObject().SetActive(true);
    return dialog;
}

void MessageDialog::Size(DynamicPopUp& dialog, glm::vec2 inches) {
    engine::GameObject* body = AppUIManager::GetTransform(&dialog.gameObject(), "Panel");
    // Without a body the dialog still opens, at the size it already has.
    if (!body) return;
    // The body's own sizing narrows it on a narrow screen when the pop-up becomes active.
    if (auto* sizing = body->GetComponent<SquareSameSize>()) sizing->ChangeSize(inches);
    else if (auto* rect = engine::RectTransform::Of(*body)) rect->SetSizeDelta(inches * ScreenInches::UnitsPerInch(ui_));
}

MessageDialog::ClickEvent& MessageDialog::Open(const std::string& title, const std::string& info,
                                               const std::string& buttonName, glm::vec2 size) {
    DynamicPopUp* dialog = Show(size);
    return dialog ? dialog->OpenPopUp(title, info, buttonName) : None();
}

MessageDialog::ClickEvent& MessageDialog::Open(const std::string& title, const std::string& info,
                                               const std::string& buttonName, glm::vec2 size,
                                               engine::GameObject*& closeButton) {
    // Cleared first, so that the caller reads null and not an old pointer when there is no dialog.
    closeButton = nullptr;
    DynamicPopUp* dialog = Show(size);
    return dialog ? dialog->OpenPopUp(title, info, buttonName, closeButton) : None();
}

MessageDialog::ClickEvent& MessageDialog::Open(const std::string& title, const std::string& info,
                                               const std::string& buttonName, glm::vec2 size,
                                               ClickEvent*& closeEvent, const std::string& extraText) {
    // Null after the call means that there is no close event to listen to; the caller has to check
    // before using it.
    closeEvent = nullptr;
    DynamicPopUp* dialog = Show(size);
    return dialog ? dialog->OpenPopUp(title, info, buttonName, closeEvent, extraText) : None();
}

MessageDialog::ClickEvent& MessageDialog::None() {
    // Without the dialog in the scene nothing can confirm: the event handed out is never invoked.
    engine::Log::Warning("AppUIManager: no \"DynamicPanel\" in the scene; the dialog is not shown");
    // The same member is handed out each time, so the listeners of an earlier caller are dropped
    // rather than piling up.
    none_.RemoveAllListeners();
    return none_;
}
