#pragma once
// Sits on an object with a text widget and shows the translation of `key` in the language on
// show, followed by `extraText` as it is. It refreshes when it becomes active, on its first
// frame and at every language change while active. Texts of a right-to-left language are
// shaped into display order together with the extra text and get a line spacing of −1 (1
// otherwise).
//
// A key the table lacks shows the widget's own text (the one it had before any translation,
// or the key when it had none) followed by `extraText` once, however often it refreshes.
#include "app/base/SequinElement.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace engine {
class Text;
}

class LocalizedText : public SequinElement {
public:
    std::string key;
    std::string extraText;

    ~LocalizedText() override;

    void LocalizeText();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    // The text the widget showed before this component first changed it.
    const std::string& OwnText(const engine::Text& text);

    std::optional<std::string> _ownText;
    std::optional<engine::ListenerId> _listener;
};
