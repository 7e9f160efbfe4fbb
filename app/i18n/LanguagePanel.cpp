/*
 * Drives the language chooser: enabling the panel looks its widgets up by name, writes the stored
 * language on the main button, closes the list and binds the clicks. A click on an entry goes
 * through SelectLanguage, which saves the choice, notifies the controller and toggles the list
 * shut. Names on show pass through Shown, which asks the LocalizationManager for the display text.
 * A part that was not found stays null, and the code that uses it skips it.
 */
#include "app/i18n/LanguagePanel.h"

#include "app/base/SequinNotifications.h"
#include "app/i18n/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

template <class T>
T* Part(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = engine::ObjectSearch::Find(root, name);
    T* part = found ? found->GetComponent<T>() : nullptr;
    if (!part) engine::Log::Warningf("LanguagePanel: no \"{}\" in {}", name, root.name());
    return part;
}

}  // namespace

engine::PlayerPrefs& LanguagePanel::Prefs() const { return world().services().prefs(); }

std::string LanguagePanel::Shown(const std::string& name) {
    // Without a manager the plain name stands in for the display text, so the chooser can still
    // label its entries.
    const LocalizationManager* manager = LocalizationManager::instance;
    const std::string display = manager ? manager->DisplayName(name) : name;
    return engine::ArabicShaper::HasRightToLeft(display)
               ? engine::ArabicShaper::Shape(display, engine::ArabicShaper::Direction::RightToLeft)
               : display;
}

void LanguagePanel::Show(engine::Text& text, const std::string& name) {
    const LocalizationManager* manager = LocalizationManager::instance;
    text.SetText(Shown(name), manager ? manager->DisplayName(name) : name);
}

void LanguagePanel::Ref() {
    _openClose = Part<engine::Button>(gameObject(), "MainButton");
    _selectedText = Part<engine::Text>(gameObject(), "SelectedText");
    _listOfLanguage = engine::ObjectSearch::Find(gameObject(), "SelectLangaugePanle");
    _arrow = engine::ObjectSearch::Find(gameObject(), "Arrow");
    if (!_listOfLanguage) engine::Log::Warningf("LanguagePanel: no \"SelectLangaugePanle\" in {}", gameObject().name());
    ShowSelected(Prefs().GetString(kLanguageKey, LocalizationManager::kFallbackLanguage));
    if (_listOfLanguage) {
        _listOfLanguage->SetActive(false);
        for (const auto& entry : _listOfLanguage->children()) {
            auto* button = entry->GetComponent<engine::Button>();
            if (!button) continue;
            // Copied into the click handler below, because the loop variables are gone by the time
            // a click arrives.
            const std::string name = entry->name();
            if (auto* label = entry->GetComponentInChildren<engine::Text>()) Show(*label, name);
            // Ref runs at every enable; without the removal a second enable would leave two
            // handlers, and one click would select twice.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, name] { SelectLanguage(name); });
        }
    }
    if (_openClose) {
        _openClose->onClick.RemoveAllListeners();
        _openClose->onClick.AddListener([this] { TriggerSelect(); });
    }
}

void LanguagePanel::TriggerSelect() {
    if (!_listOfLanguage) return;
    // The state before the toggle: an open list (true) closes and flips the arrow to y = -1, a
    // closed one opens with y = 1.
    const bool open = _listOfLanguage->activeSelf();
    _listOfLanguage->SetActive(!open);
    if (_arrow) _arrow->transform().SetLocalScale(open ? glm::vec3(1, -1, 1) : glm::vec3(1, 1, 1));
}

void LanguagePanel::SelectLanguage(const std::string& name) {
    engine::PlayerPrefs& prefs = Prefs();
    // Saved before the notice goes out, so its handlers already find the new language in the
    // preferences.
    prefs.SetString(kLanguageKey, name);
    prefs.Save();
    NotifyRoot(SequinNotifications::ChangeLanguage, nullptr, {name});
    ShowSelected(name);
    TriggerSelect();
}

void LanguagePanel::ShowSelected(const std::string& name) {
    if (_selectedText) Show(*_selectedText, name);
}
