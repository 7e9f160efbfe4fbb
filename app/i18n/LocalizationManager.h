#pragma once
// The one loader of language tables for the whole run: loads the table of one language (the
// text resource "Languages/" + the language's name) and answers look-ups. A table that cannot be used falls
// back to "English"; when "English" itself cannot be used the table stays empty, so every text
// keeps what it shows, with one warning and no further attempt until the next load.
#include "app/base/SequinElement.h"
#include "engine/ui/LayoutDirection.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Settings;
}

class LocalizationManager : public SequinElement {
public:
    // Lookups by std::string_view without building a key.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    // A language the settings offer: its name (that of its table and of the stored preference)
    // and how the chooser writes it, in its own script and in logical order.
    struct Offered {
        std::string name;
        std::string display;
    };

    static constexpr const char* kFallbackLanguage = "English";
    static constexpr const char* kTablesFolder = "Languages";
    static constexpr const char* kNotInitialized = "Not Initialized";

    static LocalizationManager* instance;

    Table localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";
    std::string LanguageName;
    // The languages written right to left (configuration: "i18n.rightToLeft").
    std::vector<std::string> rightToLeftLanguages;
    // The languages offered, in the chooser's order (configuration: "i18n.languages").
    std::vector<Offered> languages;

    ~LocalizationManager() override;

    // Reads "i18n.rightToLeft" (language names) and "i18n.languages" (objects with "name" and
    // "display") from the configuration; entries of another shape are left out with a warning.
    void Configure(const engine::Settings& settings);
    // The offered languages of "i18n.languages", entries of another shape left out with a warning.
    static std::vector<Offered> OfferedIn(const engine::Settings& settings);
    // How the chooser writes a language: its configured display text, else its name.
    std::string DisplayName(const std::string& name) const;

    void LoadLocalizedText(const std::string& fileName);
    // "Not Initialized" before the first load; the translation, or missingTextString.
    const std::string& GetLocalizedValue(std::string_view key) const;
    bool GetIsReady() const { return isReady; }
    // Whether the table on show is one of a right-to-left language (after a fallback to English
    // it is not, whatever was asked for).
    bool IsRightToLeft() const { return rightToLeft_; }
    // The direction the interface takes for the table on show; every load makes it the
    // world's (UiRegistry), which every canvas takes.
    engine::LayoutDirection Direction() const {
        return rightToLeft_ ? engine::LayoutDirection::RightToLeft : engine::LayoutDirection::LeftToRight;
    }
    // The name of the table whose texts are on show ("" before the first load, "English" after
    // a fallback, even when English could not be read).
    const std::string& LoadedLanguage() const { return loadedLanguage_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Fills `table` from the named resource; false with the reason when it cannot be used.
    static bool ReadTable(const std::string& name, Table& table, std::string& error);
    void Show(const std::string& language);

    std::string loadedLanguage_;
    bool loaded_ = false;
    bool rightToLeft_ = false;
};
