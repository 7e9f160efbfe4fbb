/*
 * Tries the stored text first and turns to the catalogue only when that text is empty or cannot be
 * read as a design. Choose then passes the runtime model's shape name to FirstWithShape, which
 * walks the main menu's categories and their entries.
 */
#include "app/ui/shell/LandingDesign.h"

#include "app/model/RModel.h"
#include "app/records/JsonForm.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

std::optional<SequinJson> LandingDesign::Choose(const engine::PlayerPrefs& prefs, RModel& runtime) {
    const std::string stored = prefs.GetString(kStoredKey);
    if (!stored.empty()) {
        if (std::optional<SequinJson> design = JsonForm::Read<SequinJson>(stored)) return design;
        engine::Log::Warningf("The stored \"{}\" is not a design; the landing design is chosen by its shape", kStoredKey);
    }
    // An unset shape name is a normal case: it ends here without the warning that a failed search
    // logs.
    if (runtime.LandingPageSequinName.empty()) return std::nullopt;
    return FirstWithShape(runtime, runtime.LandingPageSequinName);
}

std::optional<SequinJson> LandingDesign::FirstWithShape(RModel& runtime, const std::string& shape) {
    for (const SequinCategories& category : runtime.GetMainMenu().data)
        for (const SequinInfo& entry : category.slimes)
            if (entry.json && entry.json->ShapeName == shape) return entry.json;
    engine::Log::Warningf("No design of the catalogue has the landing shape \"{}\"; no landing design opens", shape);
    return std::nullopt;
}
