#pragma once
// The look of the language chooser, built from the engine's widgets: a pill "MainButton" with
// the language in use ("SelectedText") and an "Arrow", and under it the card
// "SelectLangaugePanle" with one button per offered language, named by the language. The
// LanguagePanel on the returned object does the rest.
#include "engine/ui/UiTheme.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class LanguagePanel;

class LanguageChooser {
public:
    // `languages`: the names of the offered languages, in order. The caller places the object
    // (its height is that of the main button; the list hangs below it).
    static LanguagePanel& Make(engine::GameObject& parent, const std::vector<std::string>& languages,
                               const engine::UiTheme& theme = engine::UiTheme::Default());
};
