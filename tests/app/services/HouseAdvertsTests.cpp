// The house adverts on the main scene: the interstitial's countdown before it can be closed,
// designs of the catalogue taking turns, loads that fail before the service is initialised,
// and the banner strip that shows once loaded and follows show and hide.
#include "app/services/BannerView.h"
#include "app/services/HouseAdvertPage.h"
#include "app/services/InterstitialAd.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "tests/app/services/AdvertRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using advert_test::AdvertRig;

namespace {

// Drives the house adverts on a started-up main scene and reads the result back from its named
// objects. The fixture starts a fresh rig for each test, and LoadedInterstitial hooks the four
// counters to an advert's events before it asks for the load. A load is answered only once
// rig.Loaded() has run, so a test can act between the request and its answer. The banner tests go
// through the scene's root instead, first by its own calls and then by arming the remote settings.
class HouseAdvertsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A test outside this fixture has to install the
    // rasterizer itself, as the HouseAdvertsAlone one does.
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    void SetUp() override { rig.StartUp(); }

    HouseAdverts& house() { return *rig.scene.adverts; }
    // An interstitial of the house service, loaded, with a count of its events.
    std::shared_ptr<InterstitialAd> LoadedInterstitial() {
        // Listeners are added before LoadAd so that no event can be missed, whenever the answer
        // comes.
        auto ad = house().CreateInterstitial("unit");
        ad->OnAdLoaded.AddListener([this] { ++loaded; });
        ad->OnAdFailedToLoad.AddListener([this] { ++failed; });
        ad->OnAdOpening.AddListener([this] { ++opened; });
        ad->OnAdClosed.AddListener([this] { ++closed; });
        ad->LoadAd();
        rig.Loaded();
        return ad;
    }

    AdvertRig rig;
    // Shared by all the adverts of one test: two loaded interstitials add to the same counts. Each
    // test gets a new fixture, so they start at 0.
    int loaded = 0, failed = 0, opened = 0, closed = 0;
};

}  // namespace

TEST_F(HouseAdvertsTest, AnInterstitialShowsADesignAndCanBeClosedOnlyAfterItsCountdown) {
    auto ad = LoadedInterstitial();
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_EQ(opened, 1);
    // Showing uses up the load; another show would need a new LoadAd.
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(rig.AdvertShowing());
    EXPECT_FALSE(rig.Active("AdvertCloseButton"));
    EXPECT_EQ(rig.Query("AdvertCountdown")["text"], "3");
    EXPECT_EQ(rig.Query("AdvertTagText")["text"], "Sponsored");
    EXPECT_FALSE(rig.Active("AdvertProgress"));
    const std::string name = rig.AdvertName();
    // The first advert after a start-up takes the first design of the first menu entry, so its
    // name can be looked up instead of written here.
    EXPECT_EQ(rig.scene.rmodel->GetSequinInfo(rig.scene.rmodel->GetMainMenu().data.front().slimes.front().identifier).name,
              name);
    // After 2.9 of the 3 seconds 0.1 is left, and the label still reads 1: the remaining time is
    // rounded up, so 0 is not shown while the button is hidden.
    rig.Seconds(2.9);
    EXPECT_FALSE(rig.Active("AdvertCloseButton"));
    EXPECT_EQ(rig.Query("AdvertCountdown")["text"], "1");
    // 2.9 + 0.2 = 3.1 seconds, just past the countdown: the badge goes and the close button can be
    // clicked.
    rig.Seconds(0.2);
    EXPECT_FALSE(rig.Active("AdvertCountdownBadge"));
    rig.Click("AdvertCloseButton");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(rig.AdvertShowing());
}

TEST_F(HouseAdvertsTest, TheBackdropTakesThePressesMeantForTheScreensUnderIt) {
    auto ad = LoadedInterstitial();
    ad->Show();
    // The click goes through the drive's command so that its answer can be read; it must say that
    // the button is covered, not that it was pressed.
    const auto answer = rig.drive.Execute(R"({"cmd":"click","name":"Profile"})");
    EXPECT_NE(answer.find("covered"), std::string::npos) << answer;
}

TEST_F(HouseAdvertsTest, DesignsOfTheCatalogueTakeTurns) {
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        auto ad = LoadedInterstitial();
        ad->Show();
        names.insert(rig.AdvertName());
        // The advert has to go before the next round, as a second one does not open while one is
        // showing. Destroy takes it off the screen without raising OnAdClosed, hence the 0 closed
        // at the end.
        ad->Destroy();
        EXPECT_FALSE(rig.AdvertShowing());
    }
    // A set drops repeats, so three names mean that three adverts in a row had three different
    // designs.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(closed, 0);
}

TEST_F(HouseAdvertsTest, ADestroyedAdvertRaisesNothingMore) {
    auto ad = house().CreateInterstitial("unit");
    ad->OnAdLoaded.AddListener([this] { ++loaded; });
    ad->LoadAd();
    // Destroyed between the request and its answer: the pending load must not reach the listener.
    ad->Destroy();
    rig.Loaded();
    EXPECT_EQ(loaded, 0);
    // Destroying is final: a new load on the same object does not fill either.
    ad->LoadAd();
    rig.Loaded();
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(HouseAdvertsTest, OnlyOneAdvertShowsAtATime) {
    auto first = LoadedInterstitial();
    auto second = LoadedInterstitial();
    first->Show();
    second->Show();
    // The count covers both adverts, so 1 means the second Show raised no opening. The refused
    // advert also keeps its load.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(second->IsLoaded());
}

TEST(HouseAdvertsAlone, LoadsFailUntilTheServiceIsInitialised) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    AdvertRig rig;
    // Before the start-up has initialised the service.
    HouseAdverts& house = *rig.scene.adverts;
    // If the service were already initialised, the failed load below would prove nothing.
    ASSERT_FALSE(house.initialized());
    auto ad = house.CreateInterstitial("unit");
    int failed = 0;
    ad->OnAdFailedToLoad.AddListener([&] { ++failed; });
    ad->LoadAd();
    rig.Loaded();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(HouseAdvertsTest, TheBannerShowsOnceLoadedAndFollowsShowAndHide) {
    rig.root().hasBanner = true;
    rig.root().requestBannerAd();
    // Asking for the banner does not show it; the strip appears when the load is answered.
    EXPECT_FALSE(rig.Active("AdBanner"));
    rig.Loaded();
    ASSERT_TRUE(rig.Active("AdBanner"));
    EXPECT_FALSE(rig.Query("AdBannerName")["text"].get<std::string>().empty());
    const auto rect = rig.Query("AdBanner")["rect"];
    EXPECT_NEAR(rect[1].get<float>(), 0, 0.5f);
    EXPECT_NEAR(rect[3].get<float>(), 160 * rig.root().AdContainerSize, 0.5f);
    rig.root().hideBanner();
    EXPECT_FALSE(rig.Active("AdBanner"));
    // With hasBanner off, showBanner leaves the strip hidden; turning it on again lets the same
    // call bring it back.
    rig.root().hasBanner = false;
    rig.root().showBanner();
    EXPECT_FALSE(rig.Active("AdBanner"));
    rig.root().hasBanner = true;
    rig.root().showBanner();
    EXPECT_TRUE(rig.Active("AdBanner"));
    EXPECT_TRUE(rig.adverts().bannerView->IsShowing());
}

TEST_F(HouseAdvertsTest, ABannerFromTheRemoteSettingsTakesItsStripBelowTheInterfaceOnce) {
    // Read before arming, since the banner shortens the interface.
    const float fullHeight = rig.Query("CanvasHolder")["rect"][3];
    // The last argument switches the banner on; the test below leaves it out and gets none.
    rig.Arm(3, 10, true, "", true);
    rig.Loaded();
    EXPECT_TRUE(rig.Active("AdBanner"));
    const float strip = 160 * rig.root().AdContainerSize;
    EXPECT_NEAR(rig.Query("AdContainer")["rect"][3].get<float>(), strip, 0.5f);
    EXPECT_NEAR(rig.Query("CanvasHolder")["rect"][3].get<float>(), fullHeight - strip, 0.5f);
    const BannerView* first = rig.adverts().bannerView.get();
    // Arming again must keep the banner already made. A second one would show here as a different
    // address.
    rig.Arm(3, 10, true, "", true);
    EXPECT_EQ(rig.adverts().bannerView.get(), first);
}

TEST_F(HouseAdvertsTest, WithoutABannerInTheRemoteSettingsNoneIsMadeAndTheInterfaceKeepsItsHeight) {
    const float fullHeight = rig.Query("CanvasHolder")["rect"][3];
    rig.Arm(3, 10, true);
    rig.Loaded();
    EXPECT_EQ(rig.adverts().bannerView, nullptr);
    EXPECT_FALSE(rig.Active("AdBanner"));
    EXPECT_NEAR(rig.Query("CanvasHolder")["rect"][3].get<float>(), fullHeight, 0.5f);
}
