#include "app/i18n/LocalizedText.h"

#include "app/base/LanguageChangedEvent.h"
#include "app/i18n/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Text.h"

LocalizedText::~LocalizedText() { Unsubscribe(); }

void LocalizedText::OnEnable() {
    Unsubscribe();
    _listener = LanguageChangedEvent::OnLanguageChanged.AddListener([this] { LocalizeText(); });
    LocalizeText();
}

void LocalizedText::Start() { LocalizeText(); }

void LocalizedText::OnDisable() { Unsubscribe(); }

void LocalizedText::Unsubscribe() {
    if (_listener) LanguageChangedEvent::OnLanguageChanged.RemoveListener(*_listener);
    _listener.reset();
}

const std::string& LocalizedText::OwnText(const engine::Text& text) {
    if (!_ownText) _ownText = text.text();
    return *_ownText;
}

void LocalizedText::LocalizeText() {
    const LocalizationManager* manager = LocalizationManager::instance;
    if (!manager) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Warningf("LocalizedText: \"{}\" has no text widget", gameObject().name());
        return;
    }
    const std::string& own = OwnText(*text);
    if (key.empty()) {
        text->SetText("");
        return;
    }
    const std::string& value = manager->GetLocalizedValue(key);
    if (value == manager->missingTextString) {
        engine::Log::Debugf("{} key \"{}\" [{}]", manager->missingTextString, key, gameObject().name());
        // The own text is not shaped: it breaks as left-to-right text.
        text->lineSpacing = 1;
        text->SetText((own.empty() ? key : own) + extraText);
        return;
    }
    if (manager->IsRightToLeft()) {
        // Shaped together with the extra text, so that an untranslated number or word after the
        // translation lands on its reading side (the left) rather than in front of it.
        text->lineSpacing = -1;
        std::string logical = value + extraText;
        std::string shaped = engine::ArabicShaper::Shape(logical, engine::ArabicShaper::Direction::RightToLeft);
        text->SetText(std::move(shaped), std::move(logical));
    } else {
        text->lineSpacing = 1;
        text->SetText(value + extraText);
    }
}
