#pragma once
// The language chooser over the small English and Arabic tables, with the root and controller
// that carry a choice to the loader, preferences in a folder of the test's own, and taps where
// its parts are drawn.
#include "tests/app/i18n/LanguageFixture.h"

#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/i18n/LanguageChooser.h"
#include "app/i18n/LanguagePanel.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace i18n_test {

inline constexpr const char* kArabicShown = "ﺔﻴﺑﺮﻌﻟﺍ";  // "Arabic" in Arabic, in display forms

struct ChooserRig : LanguageRig {
    platform_tests::TempFolder data;
    engine::GameObject* canvas = nullptr;
    LanguagePanel* panel = nullptr;

    explicit ChooserRig(const char* stored = nullptr) {
        test.services().OpenPrefs(data / "prefs.sqlite");
        if (stored) prefs().SetString("Language", stored);
        engine::GameObject& rootObject = test.world().CreateObject("SequinApp");
        auto& root = rootObject.AddComponent<SequinApp>();
        root.controller = &manager->gameObject().AddComponent<SequinController>();
        manager->languages = {{"English", "English"}, {"Arabic", "العربية"}, {"French", "Français"}};
        manager->LoadLocalizedText(stored ? stored : "English");
        canvas = &engine::UiObject::CreateCanvas(test.world());
        panel = &LanguageChooser::Make(*canvas, {"English", "Arabic", "French"});
        test.Step();
    }
    engine::PlayerPrefs& prefs() { return test.world().services().prefs(); }

    engine::GameObject& Part(const char* name) { return *engine::ObjectSearch::Find(panel->gameObject(), name); }
    std::string Selected() { return Part("SelectedText").GetComponent<engine::Text>()->text(); }
    bool ListOpen() { return Part("SelectLangaugePanle").activeSelf(); }
    float ArrowY() { return Part("Arrow").transform().localScale().y; }
    // A tap where the object is drawn.
    void Tap(engine::GameObject& object) {
        canvas->GetComponent<engine::Canvas>()->UpdateLayout();
        const glm::vec2 at = engine::RectTransform::Of(object)->WorldRect().center();
        test.Touch(0, engine::TouchPhase::Began, at);
        test.Step();
        test.Touch(0, engine::TouchPhase::Ended, at);
        test.Step();
    }
};

}  // namespace i18n_test
