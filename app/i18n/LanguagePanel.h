#pragma once
// The language chooser of the settings screen: the main button shows the language in use and
// opens or closes the list of languages below it; choosing an entry stores the language under
// "Language", has the controller load it ("App.Language") and closes the list. The entries are
// the list's children with a button, each named by its language.
//
// Languages show as the configuration writes them (their own names, Arabic shaped: "Arabic" is
// written "ﺔﻴﺑﺮﻌﻟﺍ").
#include "app/base/SequinElement.h"

#include <string>

namespace engine {
class Button;
class PlayerPrefs;
class Text;
}  // namespace engine

class LanguagePanel : public SequinElement {
public:
    static constexpr const char* kLanguageKey = "Language";

    engine::Button* _openClose = nullptr;       // "MainButton"
    engine::Text* _selectedText = nullptr;      // "SelectedText"
    engine::GameObject* _listOfLanguage = nullptr;  // "SelectLangaugePanle"
    engine::GameObject* _arrow = nullptr;       // "Arrow"

    // Finds the parts, shows the stored language, closes the list and binds the buttons.
    void Ref();
    void TriggerSelect();
    void SelectLanguage(const std::string& name);
    // The language as the chooser writes it, shaped for display.
    static std::string Shown(const std::string& name);

protected:
    void OnEnable() override { Ref(); }

private:
    void ShowSelected(const std::string& name);
    // Shows a language's name (logical text kept beside the shaped one).
    static void Show(engine::Text& text, const std::string& name);
    engine::PlayerPrefs& Prefs() const;
};
