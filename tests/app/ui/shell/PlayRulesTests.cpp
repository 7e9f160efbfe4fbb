// Opening designs of the shipped catalogue in the shipped economy (300 coins to start), driven
// by object name: free designs play at once and become the landing design, priced ones ask to be
// bought, advert-locked ones ask for adverts; and the coins a finger earns while playing.
#include "app/economy/PriceManager.h"
#include "app/i18n/LocalizedText.h"
#include "app/model/RModel.h"
#include "app/records/JsonForm.h"
#include "app/ui/shell/DynamicPopUp.h"
#include "app/ui/shell/LandingDesign.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using shell_test::ShellRig;

namespace {

// Plays through the shell's rules for free, priced and advert-locked designs, the item of the day
// and the coins earned by touch. A test opens a design by its catalogue id, lets the shell settle,
// then clicks objects by name or reports a watched advert. It compares the dialog, the screens,
// the balance in PriceManager and the model's play statistics. Time matters for the coin tests,
// since coins come in ticks while the simulated clock runs.
class PlayRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    void SetUp() override {
        rig.StartUp();
        // StartUp has to create the price manager; the helpers below dereference this pointer
        // without a further check.
        ASSERT_NE(PriceManager::instance, nullptr);
    }

    PriceManager& prices() { return *PriceManager::instance; }
    int Coins() { return prices().coins(); }
    void Open(const std::string& id) {
        rig.ui().OpenGame(rig.Design(id));
        rig.Settle();
    }
    bool DialogShown() { return rig.Active("DynamicPanel"); }
    // Reads the key and not the shown text, so the checks tell the dialogs apart whatever the
    // translation says.
    std::string DialogKey() { return rig.ui()._dynamicPopUp->_title->GetComponent<LocalizedText>()->key; }
    std::string CloseLabel() {
        return rig.ui()._dynamicPopUp->_backButton->gameObject().GetChild(0)->GetComponent<engine::Text>()->text();
    }
    std::string DialogBody() { return rig.Query("InfoText")["text"]; }
    // Every phase uses the same finger and point, so "ended" lifts the finger that "began" put
    // down.
    void Touch(const char* phase) {
        rig.Run(std::string(R"({"cmd":"touch","finger":0,"phase":")") + phase + R"(","x":270,"y":480})");
    }
    void Seconds(double s) { rig.Run(R"({"cmd":"seconds","s":)" + std::to_string(s) + "}"); }
    bool Stored(const std::string& key) { return rig.world().services().prefs().HasKey(key); }
    // The statistics are an empty optional until a first play has been recorded.
    bool PlayRecorded() { return rig.scene.rmodel->_categoryStats.has_value(); }

    ShellRig rig;
};

}  // namespace

TEST_F(PlayRules, AFreeCatalogueDesignPlaysAtOnceAndBecomesTheLandingDesign) {
    const SequinJson design = rig.Design("colors_blue_red");
    Open("colors_blue_red");
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(rig.ui().inGame());
    // The whole design is stored as JSON under the key that LandingDesign::Choose looks at first.
    EXPECT_EQ(rig.world().services().prefs().GetString(LandingDesign::kStoredKey), JsonForm::Write(design));
}

TEST_F(PlayRules, APricedDesignBoughtWithEnoughCoinsPlays) {
    Open("trend_rainbow_heart");  // 200 coins
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogKey(), "Buy Item!");
    EXPECT_NE(DialogBody().find(" 200 coins?"), std::string::npos) << DialogBody();
    EXPECT_FALSE(rig.ui().inGame()) << "no coins are earned behind the dialog";
    // A locked design must not become the landing design merely by being opened.
    EXPECT_FALSE(Stored(LandingDesign::kStoredKey));

    rig.Click("OKButton");
    rig.Settle();
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(rig.ui().inGame());
    // The starting 300 coins less the price of 200 leave 100.
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(prices().GetElementState("trend_rainbow_heart"), ElementState::Unlocked);
}

TEST_F(PlayRules, TooFewCoinsChangeNothingAndAnAdvertFromThereUnlocksTheDesign) {
    // One coin short of the price of 300, the closest balance that must still be refused.
    prices().SetCoins(299);
    Open("trend_galaxy_star");  // 300 coins
    rig.Click("OKButton");
    rig.Settle();
    ASSERT_TRUE(DialogShown());
    // The same panel is open again with other keys: the refusal replaces the purchase question.
    EXPECT_EQ(DialogKey(), "Failed");
    EXPECT_EQ(CloseLabel(), "Okay");
    EXPECT_EQ(Coins(), 299);
    EXPECT_FALSE(rig.ui().inGame());
    EXPECT_EQ(prices().GetElementState("trend_galaxy_star"), ElementState::CostLocked);

    // Reports a completed advert while the refusal is showing. It applies to the design that was
    // being opened, so that one is unlocked and played.
    rig.ui().WatchedAd();
    rig.Settle();
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(rig.ui().inGame());
    EXPECT_EQ(Coins(), 299) << "the advert unlocks it without coins";
    EXPECT_EQ(prices().GetElementState("trend_galaxy_star"), ElementState::Unlocked);
}

TEST_F(PlayRules, AnAdvertLockedDesignCountsOneAdvertPerCompletedAdvert) {
    const std::string id = "trend_kitty_party";  // two adverts
    for (int watched = 1; watched <= 2; ++watched) {
        SCOPED_TRACE(watched);
        Open(id);
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(DialogKey(), "Watch Ads");
        rig.ui().WatchedAd();
        rig.Settle();
        EXPECT_TRUE(rig.ui().inGame()) << "every completed advert plays the design this time";
        // The count is kept between openings: 1 after the first pass, when the design is still
        // locked, and 2 after the second, which reaches its total and unlocks it.
        EXPECT_EQ(prices().GetCostElement(id).currentAction, watched);
        // Leaves play, so the next opening has to ask again and cannot profit from the play just
        // granted.
        rig.Click("BackButton 2");
        rig.Settle();
    }
    EXPECT_EQ(prices().GetElementState(id), ElementState::Unlocked);
    Open(id);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(rig.ui().inGame());
}

// The dialog's close button leaves play; nothing was played, so nothing is counted.
TEST_F(PlayRules, LeavingALockedDesignsDialogLeavesPlayWithoutRecordingAPlay) {
    for (const std::string id : {"trend_rainbow_heart", "trend_kitty_party"}) {
        SCOPED_TRACE(id);
        Open(id);
        ASSERT_TRUE(DialogShown());
        rig.Click("CloseButton");
        rig.Settle();
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
        EXPECT_FALSE(PlayRecorded());
        EXPECT_EQ(Coins(), 300);
    }
}

TEST_F(PlayRules, AHeldFingerEarnsThreeCoinsEachHalfSecond) {
    Open("colors_blue_red");
    const int before = Coins();
    Touch("began");
    Seconds(2);
    const int earned = Coins() - before;
    // A tick comes on the first frame at or past the half second, so 2 s hold three or four.
    EXPECT_TRUE(earned == 9 || earned == 12) << earned;
    EXPECT_EQ(rig.Query("CoinText")["text"], std::to_string(Coins()));

    // After the lift: one coin a tick for 3 s, then nothing.
    Touch("ended");
    // Taken after the lift, so coins from the held finger do not count towards the second
    // measurement.
    const int lifted = Coins();
    Seconds(5);
    // Three seconds hold six half-second ticks of one coin, or five when late frames push the last
    // one out. Waiting 5 s shows that the earning stops.
    EXPECT_GE(Coins() - lifted, 5);
    EXPECT_LE(Coins() - lifted, 6);
}

TEST_F(PlayRules, QuickTapsEarnNothing) {
    Open("colors_blue_red");
    Seconds(4);  // the time after the opening's last touch has run out
    const int before = Coins();
    // Each tap lasts 0.2 s, under the half second a tick needs. Together they make 2 s of
    // touching, so coins would appear if the held time were added up from tap to tap.
    for (int i = 0; i < 10; ++i) {
        Touch("began");
        Seconds(0.2);
        Touch("ended");
        Seconds(0.1);
    }
    EXPECT_EQ(Coins(), before);
}

TEST_F(PlayRules, NoCoinsAreEarnedOutsidePlay) {
    const int before = Coins();
    Touch("began");
    // The same touch during play earns 9 or 12 coins, so an unchanged balance comes from being on
    // the home screen.
    Seconds(2);
    Touch("ended");
    EXPECT_EQ(Coins(), before);
}

// The shipped item of the day is a design priced 500 coins: today it plays without a dialog.
TEST_F(PlayRules, TheItemOfTheDayPlaysFreeFromHome) {
    rig.ui().OpenFreeSequin();
    rig.Settle();
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(rig.ui().inGame());
    EXPECT_EQ(rig.ui().currentSequinJson.ID, "shapes_crown");
    // A lower bound, because play has begun and may add coins, while a payment would have taken
    // the balance below 300.
    EXPECT_GE(Coins(), 300) << "nothing is paid";
    // Playing it free today does not buy it, so its price still stands.
    EXPECT_FALSE(prices().GetCostElement("shapes_crown").bought);
}

TEST_F(PlayRules, TheItemOfTheDayDuringPlayLeavesThePlayedDesignAsLeavingDoes) {
    Open("colors_blue_red");
    rig.tw.StepSeconds(2.2);
    // Read before the switch, since the time of the next design's play would replace it.
    const float played = rig.ui()._inGameTime;
    rig.ui().OpenFreeSequin();
    rig.Settle();
    EXPECT_EQ(rig.ui().currentSequinJson.ID, "shapes_crown");
    ASSERT_TRUE(PlayRecorded());
    ASSERT_EQ(rig.scene.rmodel->_categoryStats->holder.size(), 1u);
    EXPECT_EQ(rig.scene.rmodel->_categoryStats->holder[0].identifier, "colors_blue_red");
    // The time is recorded in whole seconds rounded up, so a play of 2.2 s counts as 3.
    EXPECT_EQ(rig.scene.rmodel->_categoryStats->holder[0].time_spent, static_cast<int>(std::ceil(played)));

    // The back action now leaves the item of the day.
    rig.tw.StepSeconds(1);
    ASSERT_TRUE(rig.ui()._headerPanel->_back2->Press());
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    // Leaving adds a second entry after the first, in the order the designs were played.
    ASSERT_EQ(rig.scene.rmodel->_categoryStats->holder.size(), 2u);
    EXPECT_EQ(rig.scene.rmodel->_categoryStats->holder[1].identifier, "shapes_crown");
}

TEST_F(PlayRules, AnItemOfTheDayMissingFromTheCatalogueOpensNothing) {
    prices().sequinOfTheDay = "not_in_the_catalogue";
    CostElement record;
    record.identifier = "not_in_the_catalogue";
    // With the id set and a price record for it, GetSequinOfTheDay returns the id. What fails
    // afterwards is therefore the catalogue look-up and not the choice of the item.
    prices().playerProfile.elements.push_back(record);
    ASSERT_EQ(prices().GetSequinOfTheDay(), "not_in_the_catalogue");
    EXPECT_FALSE(rig.ui().SequinOfTheDay());
    rig.ui().OpenFreeSequin();
    rig.Settle();
    // The missing design must leave the player on the home screen, not in a play screen without a
    // design.
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    EXPECT_FALSE(rig.ui().inGame());
}
