#pragma once
// The process-wide language-changed event: raised by the controller's "App.Language" branch
// once the new table is loaded (SequinController::OnLanguageChanged names this same event). It
// lives with the bases so that the localised texts, which sit below the controller, can listen.
// Listeners run synchronously in registration order; with none registered nothing happens.
#include "engine/core/Event.h"

#include <functional>

using ChangedLanguage = std::function<void()>;

class LanguageChangedEvent {
public:
    inline static engine::Event<> OnLanguageChanged;
};
