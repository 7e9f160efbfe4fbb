#pragma once
// The main scene with its house adverts, driven by object name, and the remote advert rules set
// on the root as a completed remote-settings update sets them.
#include "app/core/SequinApp.h"
#include "app/economy/PriceManager.h"
#include "app/i18n/LocalizedText.h"
#include "app/services/HouseAdverts.h"
#include "app/services/SequinAdverts.h"
#include "app/ui/shell/DynamicPopUp.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/home/HomeRig.h"

#include <string>

namespace advert_test {

class AdvertRig : public home_test::HomeRig {
public:
    using HomeRig::HomeRig;

    SequinApp& root() { return *scene.app; }
    SequinAdverts& adverts() { return root().adverts(); }
    engine::PlayerPrefs& prefs() { return world().services().prefs(); }

    // The fields and requests of a completed update with these values; no rewarded type is the
    // key's absence.
    void Arm(int inOffset, int outTimer, bool adsOnRefresh, const std::string& rewardedType = "") {
        root().remoteSettingsInterstitialInOffset = inOffset;
        root().remoteSettingsInterstitialOutTimer = outTimer;
        root().remoteSettingsHasAdsOnRefreshSlime = adsOnRefresh;
        root().rewardedVideoType = rewardedType.empty() ? "interstitial" : rewardedType;
        root().checkInterstitialAdFromRemoteSettings();
        root().checkRewardedAdFromRemoteSettings();
    }
    // Until the house adverts have filled what was asked for.
    void Loaded() { tw.StepSeconds(HouseAdverts::kLoadSeconds + 0.1); }
    void Seconds(double s) { Run(R"({"cmd":"seconds","s":)" + std::to_string(s) + "}"); }

    bool AdvertShowing() { return Active("HouseAdvert"); }
    std::string AdvertName() { return Query("AdvertName")["text"]; }
    bool Playing() { return ui().inGame(); }
    bool DialogShown() { return Active("DynamicPanel"); }
    std::string DialogBodyKey() { return ui()._dynamicPopUp->_info->GetComponent<LocalizedText>()->key; }
    CostElement& Record(const std::string& id) { return PriceManager::instance->GetCostElement(id); }

    void OpenFromHome(const std::string& id) {
        SequinButton* card = Card(id);
        ASSERT_TRUE(card) << id;
        ClickPath(home_test::PathOf(*card));
        Settle();
    }
    // A card on home, wholly on the screen, whose design is not unlocked; empty when none is.
    std::string LockedCardOnScreen() {
        for (SequinButton* card : home_test::ButtonsUnder(home().gameObject())) {
            const std::string id = card->GetSequinJson().ID;
            if (PriceManager::instance->GetElementState(id) == ElementState::Unlocked) continue;
            const auto rect = QueryPath(home_test::PathOf(*card))["rect"];
            if (!rect.is_array()) continue;
            const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
            if (x >= 0 && y >= 0 && x + w <= 540 && y + h <= 960) return id;
        }
        return {};
    }
    void LeavePlay() {
        Settle();
        Click("BackButton 2");
        Settle();
    }
    // The advert's close button, once its countdown allows it.
    void CloseAdvert() {
        WaitActive("AdvertCloseButton", true, 10);
        Click("AdvertCloseButton");
    }
};

}  // namespace advert_test
