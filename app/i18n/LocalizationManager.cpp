/*
 * Keeps the language table on show and answers look-ups from it. Configure takes the offered and
 * the right-to-left languages from the settings; LoadLocalizedText then reads a table through
 * ReadTable, falls back to English on failure, and lets Show publish the language and its
 * direction to the interface. Configure has to come before a load, since Show looks the direction
 * up in the list it fills. One instance registers itself in Awake, and other classes reach it
 * through the static pointer.
 */
#include "app/i18n/LocalizationManager.h"

#include "app/i18n/LocalizationData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UiRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>

LocalizationManager* LocalizationManager::instance = nullptr;

// Clears the shared pointer only when it is this object's, so that the removal of a refused second
// manager leaves the first one registered.
LocalizationManager::~LocalizationManager() {
    if (instance == this) instance = nullptr;
}

void LocalizationManager::Awake() {
    if (instance && instance != this) {
        // Only the component goes: in this app the manager shares its object with the
        // controller, which a second manager must not take down.
        engine::Log::Warning("LocalizationManager: a second manager was made; it is removed");
        world().Destroy(*this);
        return;
    }
    instance = this;
}

void LocalizationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Replaces both lists, so a second call does not add to the first. The new right-to-left list
// affects the direction only from the next load on.
void LocalizationManager::Configure(const engine::Settings& settings) {
    rightToLeftLanguages.clear();
    languages.clear();
    if (const auto list = settings.GetJson("i18n.rightToLeft")) {
        // A single value is treated as a list of one: "Arabic" reads the same as ["Arabic"].
        for (const auto& name : list->is_array() ? *list : nlohmann::ordered_json::array({*list})) {
            if (name.is_string()) rightToLeftLanguages.push_back(name.get<std::string>());
            else engine::Log::Warning("LocalizationManager: \"i18n.rightToLeft\" holds something that is not a name");
        }
    }
    languages = OfferedIn(settings);
}

std::vector<LocalizationManager::Offered> LocalizationManager::OfferedIn(const engine::Settings& settings) {
    std::vector<Offered> offered;
    if (const auto list = settings.GetJson("i18n.languages")) {
        for (const auto& entry : list->is_array() ? *list : nlohmann::ordered_json::array({*list})) {
            // For an entry that is not an object both iterators are just placeholders; the test
            // below checks is_object first and never looks at them.
            const auto name = entry.is_object() ? entry.find("name") : entry.end();
            const auto display = entry.is_object() ? entry.find("display") : entry.end();
            if (entry.is_object() && name != entry.end() && name->is_string() && display != entry.end() &&
                display->is_string())
                offered.push_back({name->get<std::string>(), display->get<std::string>()});
            else
                engine::Log::Warning("LocalizationManager: an entry of \"i18n.languages\" is not {\"name\", \"display\"}");
        }
    }
    return offered;
}

std::string LocalizationManager::DisplayName(const std::string& name) const {
    // The first match wins if a name is configured twice.
    for (const Offered& language : languages)
        if (language.name == name) return language.display;
    return name;
}

bool LocalizationManager::ReadTable(const std::string& name, Table& table, std::string& error) {
    // The name becomes a file name of its own, so it must be a plain one.
    if (!engine::Paths::Join(engine::Paths::AssetsDir(), name)) {
        error = "not a plain file name";
        return false;
    }
    const std::string resource = std::string(kTablesFolder) + "/" + name;
    // Looked for before it is loaded, so that a missing table and an unreadable one give different
    // reasons.
    if (!engine::Resources::Find(resource, engine::Resources::kTextExtensions)) {
        error = "no such resource";
        return false;
    }
    const std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        error = "the file cannot be read";
        return false;
    }
    std::optional<LocalizationData> data = LocalizationData::Parse(*text, error);
    if (!data) return false;
    table.reserve(data->items.size());
    for (LocalizationItem& item : data->items) {
        // Refused rather than letting one translation win silently. Entries before the duplicate
        // are already in `table` by then, so the caller must discard it on failure.
        if (table.contains(item.key)) {
            error = "the key \"" + item.key + "\" occurs twice";
            return false;
        }
        table.emplace(std::move(item.key), std::move(item.value));
    }
    return true;
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    isReady = false;
    // The language asked for, which stays here even after a fallback; the one on show is in
    // loadedLanguage_.
    LanguageName = fileName;
    localizedText = Table();
    std::string error;
    if (ReadTable(fileName, localizedText, error)) {
        Show(fileName);
    } else {
        // A failed read may have left some entries behind, for example those before a duplicate
        // key.
        localizedText = Table();
        bool englishRead = false;
        if (fileName != kFallbackLanguage) {
            engine::Log::Warningf("LocalizationManager: the language table \"{}\" cannot be used ({}); English is shown", fileName,
                                  error);
            // Overwrites `error`, so the warning further down gives the reason English failed, not
            // the one for the table first asked for.
            englishRead = ReadTable(kFallbackLanguage, localizedText, error);
            if (!englishRead) localizedText = Table();
        }
        // English is not retried: when it fails the table stays empty and texts keep what
        // they show.
        if (!englishRead)
            engine::Log::Warningf("LocalizationManager: the English table cannot be used ({}); texts keep what they show", error);
        // Set even when English failed too, so the direction follows the fallback and not the
        // language that could not be read.
        Show(kFallbackLanguage);
        engine::Log::Debug("Cannot find file!");
    }
    loaded_ = true;
    isReady = true;
}

void LocalizationManager::Show(const std::string& language) {
    loadedLanguage_ = language;
    rightToLeft_ = std::find(rightToLeftLanguages.begin(), rightToLeftLanguages.end(), language) !=
                   rightToLeftLanguages.end();
    // Must follow the assignment above, because Direction() is worked out from rightToLeft_.
    engine::UiRegistry::Of(world()).SetDirection(Direction());
}

const std::string& LocalizationManager::GetLocalizedValue(std::string_view key) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string notInitialized = kNotInitialized;
    if (!loaded_) return notInitialized;
    const auto it = localizedText.find(key);
    // The reference points into the table or at the member, so a caller must not keep it across a
    // load, which replaces the table.
    return it != localizedText.end() ? it->second : missingTextString;
}
