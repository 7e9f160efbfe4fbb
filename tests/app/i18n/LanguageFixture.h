#pragma once
// A resources folder of language tables written by the test, installed as the assets folder
// while it lives, and a world with a localisation manager in it. Tables are small on purpose:
// a few keys show every behaviour of the loader and the texts.
#include "app/i18n/LocalizationData.h"
#include "app/i18n/LocalizationManager.h"
#include "app/i18n/LocalizedText.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace i18n_test {

inline LocalizationData Table(std::string language, std::vector<LocalizationItem> items) {
    return LocalizationData{std::move(language), std::move(items)};
}

// English and Arabic with the same two keys.
inline LocalizationData English() {
    return Table("English", {{"Quit", "Quit"}, {"Title", "Sequins"}});
}
inline LocalizationData Arabic() {
    return Table("Arabic", {{"Quit", "خروج"}, {"Title", "ترتر لامع"}});
}

// The resources are the folder's "assets"; files beside it are outside the resources.
class LanguageFolder {
public:
    LanguageFolder() {
        std::filesystem::create_directories(folder_ / "assets");
        engine::Paths::SetAssetsDir(folder_ / "assets");
    }
    ~LanguageFolder() { engine::Paths::SetAssetsDir({}); }

    void Write(const std::string& name, const LocalizationData& table) const { Write(name, table.ToJson()); }
    void Write(const std::string& name, std::string_view bytes) const {
        folder_.Write("assets/Languages/" + name + ".json", bytes);
    }
    void WriteOutside(const std::string& relative, const LocalizationData& table) const {
        folder_.Write(relative, table.ToJson());
    }

private:
    platform_tests::TempFolder folder_;
};

// A world whose manager knows Arabic as right to left, with the English and Arabic tables.
struct LanguageRig {
    LanguageFolder tables;
    testing_support::TestWorld test;
    LocalizationManager* manager = nullptr;

    LanguageRig() {
        tables.Write("English", English());
        tables.Write("Arabic", Arabic());
        engine::GameObject& holder = test.world().CreateObject("Controller");
        manager = &holder.AddComponent<LocalizationManager>();
        manager->rightToLeftLanguages = {"Arabic"};
    }

    // A text widget showing `own`, with a localised-text component for `key`.
    LocalizedText& AddText(const std::string& key, const std::string& own = "", const std::string& extra = "") {
        engine::GameObject& object = engine::UiObject::Create(test.world(), "Text " + key);
        object.SetActive(false);
        object.AddComponent<engine::Text>().SetText(own);
        auto& localized = object.AddComponent<LocalizedText>();
        localized.key = key;
        localized.extraText = extra;
        object.SetActive(true);
        return localized;
    }
    static engine::Text& TextOf(const LocalizedText& localized) {
        return *localized.gameObject().GetComponent<engine::Text>();
    }
};

}  // namespace i18n_test
