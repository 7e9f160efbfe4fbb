#pragma once
// The six advertising identifiers of one store, from the configuration: "ads.<store>.<name>"
// for "googleplay", "amazon" and "apple", "ads.fallback.<name>" for any other store.
#include <string>

namespace engine {
class Settings;
}

struct AdvertIdentifiers {
    std::string adAppId;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string interstitialForRewardedAdUnitId;
    std::string mediationAdUnitId;

    static AdvertIdentifiers ForStore(const engine::Settings& settings, const std::string& store);
    // The service's public test units ("ads.testUnits.apple" for "apple", "ads.testUnits.other"
    // for every other store) replace the banner, interstitial and rewarded units; the reward
    // interstitial takes the test interstitial. The app id and the mediation unit stay.
    void UseTestUnits(const engine::Settings& settings, const std::string& store);

    friend bool operator==(const AdvertIdentifiers&, const AdvertIdentifiers&) = default;
};
