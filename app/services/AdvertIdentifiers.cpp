/*
 * Reads a store's advert identifiers from settings keys made of "ads.", a set name and an
 * identifier name. ForStore fills the whole struct, and UseTestUnits may then overwrite the advert
 * units in place.
 */
#include "app/services/AdvertIdentifiers.h"

#include "engine/platform/Settings.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> kStores{"googleplay", "amazon", "apple"};

std::string Read(const engine::Settings& settings, const std::string& set, std::string_view name) {
    return settings.GetString("ads." + set + "." + std::string(name));
}

}  // namespace

AdvertIdentifiers AdvertIdentifiers::ForStore(const engine::Settings& settings, const std::string& store) {
    std::string set = "fallback";
    // Only an exact, case-sensitive match leaves the fallback set.
    for (std::string_view known : kStores)
        if (store == known) set = store;
    // The values are matched to the fields by position, so this order must follow the struct's
    // declaration.
    return {Read(settings, set, "adAppId"),          Read(settings, set, "bannerAdUnitId"),
            Read(settings, set, "interstitialAdUnitId"), Read(settings, set, "rewardedAdUnitId"),
            Read(settings, set, "interstitialForRewardedAdUnitId"), Read(settings, set, "mediationAdUnitId")};
}

void AdvertIdentifiers::UseTestUnits(const engine::Settings& settings, const std::string& store) {
    const std::string set = store == "apple" ? "testUnits.apple" : "testUnits.other";
    bannerAdUnitId = Read(settings, set, "bannerAdUnitId");
    interstitialAdUnitId = Read(settings, set, "interstitialAdUnitId");
    rewardedAdUnitId = Read(settings, set, "rewardedAdUnitId");
    // Copies the unit read just above, so it has to come after that line.
    interstitialForRewardedAdUnitId = interstitialAdUnitId;
}
