/*
 * Keeps the consent as the integer 1 in the preferences, skips to the main scene when Awake finds
 * it, and hands the terms page to the opener it was given.
 */
#include "app/ui/misc/GDPRCompliance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

void GDPRCompliance::Awake() {
    if (world().services().prefs().GetInt("userAgreedGDPR") == 1) world().LoadScene(kMainScene);
}

void GDPRCompliance::acceptClicked() {
    engine::PlayerPrefs& prefs = world().services().prefs();
    prefs.SetInt("userAgreedGDPR", 1);
    // Saved before the scene changes, so the answer does not depend on a later save.
    prefs.Save();
    world().LoadScene(kMainScene);
}

void GDPRCompliance::termsAndServiceClicked() {
    if (termsUrl_.empty()) {
        engine::Log::Warning("GDPRCompliance: no terms page is configured");
        return;
    }
    if (openLink_) openLink_(termsUrl_);
}
