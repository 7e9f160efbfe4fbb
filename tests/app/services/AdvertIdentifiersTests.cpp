// The advert identifiers the start-up selects: the configured set of the stored store (the
// fallback set for any other store), and in a debug build the service's test units for the
// three advert units, with the app id and the mediation unit kept.
#include "app/core/SequinApp.h"
#include "app/services/SequinAdverts.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the start-up's selection in a world of its own. The settings must be in place and the store
// and debug flag set before the two calls, and the debug step comes second because it replaces
// units that the store step has chosen. The identifiers are returned by value, since the root is
// destroyed with the world at the end.
AdvertIdentifiers Selected(const std::string& store, bool debug) {
    testing_support::TestWorld tw;
    tw.services().UseSettings(engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {}, {}));
    SequinApp& root = tw.world().CreateObject("SequinApp").AddComponent<SequinApp>();
    root.storeSource = store;
    root.isDebug = debug;
    root.setStoreUsingAndVariables();
    root.checkIfEnabledForDebug();
    return root.adverts().ids;
}

// The values are matched by position, so their order must follow the fields of AdvertIdentifiers.
AdvertIdentifiers Set(const std::string& set) {
    return {"house-" + set + "-app",          "house-" + set + "-banner",
            "house-" + set + "-interstitial", "house-" + set + "-rewarded",
            "house-" + set + "-interstitial-reward", "house-" + set + "-mediation"};
}

}  // namespace

TEST(AdvertIdentifiers, EachStoreTakesItsOwnSetAndAnyOtherTheFallback) {
    // "huawei" and the empty name stand for any store without a set of its own.
    for (const auto& [store, set] : {std::pair{"googleplay", "googleplay"}, std::pair{"amazon", "amazon"},
                                     std::pair{"apple", "apple"}, std::pair{"huawei", "fallback"},
                                     std::pair{"", "fallback"}}) {
        SCOPED_TRACE(store);
        EXPECT_EQ(Selected(store, false), Set(set));
    }
}

TEST(AdvertIdentifiers, ADebugBuildUsesTheTestUnitsOfItsPlatform) {
    // Only "apple" has test units of its own; the other stores share the set named "other".
    for (const auto& [store, units] : {std::pair{"apple", "apple"}, std::pair{"googleplay", "other"},
                                       std::pair{"amazon", "other"}, std::pair{"huawei", "other"}}) {
        SCOPED_TRACE(store);
        const AdvertIdentifiers ids = Selected(store, true);
        // The same store without debug gives the values that the debug step must leave alone.
        const AdvertIdentifiers own = Selected(store, false);
        const std::string test = std::string("house-test-") + units;
        EXPECT_EQ(ids.bannerAdUnitId, test + "-banner");
        EXPECT_EQ(ids.interstitialAdUnitId, test + "-interstitial");
        EXPECT_EQ(ids.rewardedAdUnitId, test + "-rewarded");
        // The interstitial that stands in for a reward has no separate test unit and shares the
        // plain interstitial's.
        EXPECT_EQ(ids.interstitialForRewardedAdUnitId, test + "-interstitial");
        EXPECT_EQ(ids.adAppId, own.adAppId);
        EXPECT_EQ(ids.mediationAdUnitId, own.mediationAdUnitId);
    }
}
