/*
 * Looks the stored store name up among the pages and passes the result to the link opener; a
 * missing or empty entry falls back to the web page, and an empty result opens nothing.
 */
#include "app/ui/misc/CrashSceneInit.h"

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

std::string CrashSceneInit::PageFor(const std::string& store) const {
    const auto it = storePages_.find(store);
    return it != storePages_.end() && !it->second.empty() ? it->second : webPage_;
}

void CrashSceneInit::getLatestClicked() {
    const std::string page = PageFor(world().services().prefs().GetString("store"));
    if (openLink_ && !page.empty()) openLink_(page);
}
