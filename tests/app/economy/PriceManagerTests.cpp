// Coins, cost records, item states, daily rewards and the encrypted stored profile.
#include "app/economy/PriceManager.h"
#include "app/records/JsonForm.h"
#include "app/records/TamblinAES.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks how PriceManager decides whether an item is locked, changes coins and action counts,
// grants daily rewards and keeps its profile in the preferences. Tests build a manager from a
// common configuration, call it, then read back its state, its events or the stored text. The
// fixture supplies the preferences and a clock whose date a test can move, and both must be ready
// before a manager is made, because the stored profile is loaded as it starts. A manager must be
// gone before another can take over in the same world, which the restart test relies on.
CostElement Record(std::string id, int cost, int actions, bool unlocked = false) {
    CostElement e;
    e.identifier = std::move(id);
    e.cost = cost;
    e.customAction = actions;
    e.unlocked = unlocked;
    return e;
}

// Takes the month from 1 and the full year, while std::tm counts months from 0 and years from
// 1900: Day(12, 23, 2026) stores 11, 23 and 126. Noon keeps the time well away from either end of
// the day.
std::tm Day(int month, int day, int year) {
    std::tm local{};
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_year = year - 1900;
    local.tm_hour = 12;
    return local;
}

class PriceManagerTest : public ::testing::Test {
protected:
    // Declared before the world so that it outlives the clock callback that reads it.
    std::tm today = Day(12, 23, 2026);
    testing_support::TestWorld tw;

    void SetUp() override {
        tw.services().OpenPrefs();
        // The callback returns the current value of today on each call, so assigning a new date
        // moves the clock of a manager that already exists.
        tw.services().clock().Set([this] { return today; });
    }
    engine::PlayerPrefs& prefs() { return tw.services().prefs(); }

    PriceManager::Config Config() {
        PriceManager::Config c;
        // Exactly the price of "priced", so buying it leaves 0 and one coin less is not enough.
        c.startingProfile.coins = 300;
        // One record for each way of locking: neither price nor actions, a price, 3 actions, and a
        // price with 2 actions. The last, "day", costs more than the starting balance.
        c.startingProfile.elements = {Record("free", 0, 0), Record("priced", 300, 0), Record("ads", 0, 3),
                                      Record("both", 100, 2), Record("day", 500, 0)};
        c.sequinOfTheDay = "day";
        c.hasSequinOfTheDay = true;
        c.hasBonusCoins = true;
        return c;
    }
    PriceManager& Make(PriceManager::Config c) {
        // Adding the component starts the manager, so a test that needs a stored profile must
        // write it before this call.
        return tw.world().CreateObject("PriceManager").AddComponent<PriceManager>(std::move(c));
    }
    PriceManager& Make() { return Make(Config()); }
};

}  // namespace

TEST_F(PriceManagerTest, ItemStateTable) {
    auto& pm = Make();
    // Paid for but with 0 of 2 actions done, so the state is ActionLocked rather than Unlocked.
    pm.GetCostElement("both").unlocked = true;
    pm.GetCostElement("ads").currentAction = 3;
    pm.playerProfile.elements.push_back(Record("boughtNoActions", 100, 0, true));
    struct Case { const char* id; ElementState state; };
    // "ads" has reached 3 of 3, "day" is open despite its price of 500 because it is the item of
    // the day, and an id without a record counts as unlocked.
    for (Case c : {Case{"free", ElementState::Unlocked}, Case{"priced", ElementState::CostLocked},
                   Case{"ads", ElementState::Unlocked}, Case{"both", ElementState::ActionLocked},
                   Case{"boughtNoActions", ElementState::Unlocked}, Case{"day", ElementState::Unlocked},
                   Case{"unknown", ElementState::Unlocked}}) {
        EXPECT_EQ(pm.GetElementState(c.id), c.state) << c.id;
    }
    pm.GetCostElement("ads").currentAction = 2;
    // One action short, 2 of 3, locks the item again: the state is worked out from the counts when
    // asked.
    EXPECT_EQ(pm.GetElementState("ads"), ElementState::ActionLocked);
}

TEST_F(PriceManagerTest, WithoutItemOfTheDayAnEmptyIdentifierCountsAsIt) {
    auto c = Config();
    c.hasSequinOfTheDay = false;
    c.startingProfile.elements.push_back(Record("", 999, 0));
    auto& pm = Make(std::move(c));
    EXPECT_EQ(pm.GetSequinOfTheDay(), "");
    EXPECT_EQ(pm.GetElementState(""), ElementState::Unlocked);
    // The configuration still names "day", but with the flag off that name is ignored and the
    // price of 500 locks the item.
    EXPECT_EQ(pm.GetElementState("day"), ElementState::CostLocked);
}

TEST_F(PriceManagerTest, MissingRecordWarnsAndIsNotStored) {
    testing_support::LogCapture logs;
    auto& pm = Make();
    // A missing id still yields a reference, to a blank element outside the list. Callers
    // recognise it by the empty identifier, and the list stays at 5 records.
    CostElement& e = pm.GetCostElement("nope");
    EXPECT_TRUE(e.identifier.empty());
    EXPECT_TRUE(logs.Contains("The element of id = nope was not found!"));
    EXPECT_EQ(pm.elements().size(), 5u);
    EXPECT_FALSE(pm.BoughtElementByCost("nope"));
    EXPECT_TRUE(logs.Contains("Cannot buy since the element was not found"));
    EXPECT_TRUE(pm.AddCustomAction("nope"));  // needs no actions
    // Neither the failed purchase nor the counted action may have added a record.
    EXPECT_EQ(pm.elements().size(), 5u);
}

TEST_F(PriceManagerTest, LookupsFollowTheRecordsWhenTheListChanges) {
    auto& pm = Make();
    // Stays valid when the whole profile is assigned below, because assignment refills the same
    // member object instead of replacing it.
    auto& list = pm.playerProfile.elements;
    // Gives any index kept by the manager a chance to be built from the original order, so the
    // changes below would expose a stale one.
    ASSERT_EQ(pm.GetCostElement("priced").cost, 300);  // the lookups have seen the list once

    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* id;
        int cost;  // -1: no record
    };
    // The steps run in order on one list, each starting from what the step before left. Some
    // change nothing and look up a name that must have disappeared.
    const Change changes[] = {
        {"reordered in place", [&] { std::reverse(list.begin(), list.end()); }, "priced", 300},
        {"renamed in place", [&] { pm.GetCostElement("priced").identifier = "repriced"; }, "repriced", 300},
        {"the old name is gone", [] {}, "priced", -1},
        {"appended", [&] { list.push_back(Record("late", 42, 0)); }, "late", 42},
        {"replaced whole, same size", [&] {
             // The list has 6 records by now, the original five and "late", and the new one has 6
             // too. Noticing changes by size alone would miss this swap.
             std::vector<CostElement> next(list.size());
             // Makes n0 to n5 with costs 0 to 5. Erasing the front later removes n0 and moves n1
             // to index 0; the second n1, costing 99, must then lose to the first, costing 1.
             for (std::size_t i = 0; i < next.size(); ++i) next[i] = Record("n" + std::to_string(i), static_cast<int>(i), 0);
             pm.playerProfile = Profile{};
             pm.playerProfile.elements = std::move(next);
         }, "n3", 3},
        {"an old identifier after the swap", [] {}, "free", -1},
        {"erased from the front", [&] { list.erase(list.begin()); }, "n1", 1},
        {"a repeated identifier: the first one counts", [&] { list.push_back(Record("n1", 99, 0)); }, "n1", 1},
    };
    testing_support::LogCapture logs;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        // Looked up again after each change, since growing or erasing may invalidate references
        // into the vector.
        const CostElement& found = pm.GetCostElement(c.id);
        if (c.cost < 0) {
            EXPECT_TRUE(found.identifier.empty());
        } else {
            EXPECT_EQ(found.identifier, c.id);
            EXPECT_EQ(found.cost, c.cost);
        }
    }
    // Actions count on the record found the same way.
    pm.GetCostElement("n2").customAction = 1;
    // One action is required and one is counted, so the first call already reports completion.
    EXPECT_TRUE(pm.AddCustomAction("n2"));
    EXPECT_EQ(pm.GetCostElement("n2").currentAction, 1);
}

TEST_F(PriceManagerTest, BuyingWithExactlyTheBalanceLeavesZeroAndRaisesEvents) {
    auto& pm = Make();
    std::vector<int> balances;
    int bought = 0;
    std::vector<bool> unlockedCalls;
    pm.OnCoinsChanged.AddListener([&](int c) { balances.push_back(c); });
    pm.OnBoughtElement.AddListener([&] { ++bought; });
    // This callback belongs to the single record, unlike the two listeners above, which hear about
    // the manager as a whole.
    pm.GetCostElement("priced").OnUnlocked.push_back([&](bool u) { unlockedCalls.push_back(u); });
    EXPECT_TRUE(pm.BoughtElementByCost("priced"));
    EXPECT_EQ(pm.coins(), 0);
    // Exactly one coin event, carrying the balance after payment: 300 - 300 = 0.
    EXPECT_EQ(balances, (std::vector<int>{0}));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(unlockedCalls, (std::vector<bool>{true}));
    EXPECT_TRUE(pm.GetCostElement("priced").bought);
    EXPECT_EQ(pm.GetElementState("priced"), ElementState::Unlocked);
    // Checked without stepping the world or destroying the manager, so the purchase itself must
    // have saved.
    EXPECT_FALSE(prefs().HasUnsavedChanges());  // purchases reach the disk
}

TEST_F(PriceManagerTest, NotEnoughCoinsOrAlreadyUnlockedChangesNothing) {
    testing_support::LogCapture logs;
    auto& pm = Make();
    // One coin short of the price of 300.
    pm.SetCoins(299);
    EXPECT_FALSE(pm.BoughtElementByCost("priced"));
    EXPECT_EQ(pm.coins(), 299);
    EXPECT_FALSE(pm.GetCostElement("priced").unlocked);
    pm.SetCoins(1000);
    EXPECT_TRUE(pm.BoughtElementByCost("priced"));
    EXPECT_FALSE(pm.BoughtElementByCost("priced"));
    // Charged once, 1000 - 300 = 700; the refused second purchase must not take another 300.
    EXPECT_EQ(pm.coins(), 700);
    EXPECT_TRUE(logs.Contains("The element priced is unlocked."));
}

TEST_F(PriceManagerTest, UnlockByAdvertTakesNoCoins) {
    auto& pm = Make();
    std::vector<int> balances;
    pm.OnCoinsChanged.AddListener([&](int c) { balances.push_back(c); });
    // The price of 500 is above the balance of 300, so success here shows that the balance is not
    // consulted.
    EXPECT_TRUE(pm.UnlockCoinElement("day"));
    EXPECT_EQ(pm.coins(), 300);
    // The coin event is raised although the balance has not changed, so a listener must not take a
    // call as proof of a change.
    EXPECT_EQ(balances, (std::vector<int>{300}));
}

TEST_F(PriceManagerTest, ThreeActionsUnlock) {
    auto& pm = Make();
    std::vector<std::pair<int, int>> progress;
    // Receives the count after the action and the number required, so the last call reads 3 of 3.
    pm.GetCostElement("ads").OnCustomAction.push_back([&](int c, int r) { progress.emplace_back(c, r); });
    EXPECT_FALSE(pm.AddCustomAction("ads"));
    EXPECT_FALSE(pm.AddCustomAction("ads"));
    EXPECT_TRUE(pm.AddCustomAction("ads"));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(pm.GetElementState("ads"), ElementState::Unlocked);
}

TEST_F(PriceManagerTest, AnActionDoesNotTakeBackAPurchase) {
    auto& pm = Make();
    ASSERT_TRUE(pm.BoughtElementByCost("both"));
    // Paying 100 meets one of two conditions; the 2 actions are still to be done.
    EXPECT_EQ(pm.GetElementState("both"), ElementState::ActionLocked);
    EXPECT_FALSE(pm.AddCustomAction("both"));
    // At 1 of 2 the purchase must still count; the next action completes the item.
    EXPECT_EQ(pm.GetElementState("both"), ElementState::ActionLocked);  // not coin-locked again
    EXPECT_TRUE(pm.AddCustomAction("both"));
    EXPECT_EQ(pm.GetElementState("both"), ElementState::Unlocked);
}

TEST_F(PriceManagerTest, DailyRewardsOncePerLocalDay) {
    auto& pm = Make();
    EXPECT_TRUE(pm.HasBonusCoin());
    // A yes also claims the reward for the day, so asking is not free of side effects and the
    // second call says no.
    EXPECT_FALSE(pm.HasBonusCoin());
    // The free item keeps its own date: claiming the coins has not used it up.
    EXPECT_TRUE(pm.CanOpenFreeItemOfTheDay());
    EXPECT_FALSE(pm.CanOpenFreeItemOfTheDay());
    today = Day(12, 24, 2026);
    EXPECT_TRUE(pm.HasBonusCoin());
    // Stored as month/day/year text from the local date.
    EXPECT_EQ(pm.playerProfile.lastDayOpenedCoins, "12/24/2026");
    pm.hasBonusCoins = false;
    today = Day(12, 25, 2026);
    // A new day would normally grant the coins again, but the switch overrules the date.
    EXPECT_FALSE(pm.HasBonusCoin());
}

TEST_F(PriceManagerTest, ProfileSurvivesARestartBitForBit) {
    {
        auto& pm = Make();
        pm.AddCoins(-55);
        // 300 - 55 leaves 245, and the price of 100 brings it to the 145 expected after the
        // restart.
        pm.BoughtElementByCost("both");
        pm.AddCustomAction("ads");
        pm.HasBonusCoin();
        tw.world().Destroy(pm.gameObject());
        // Destruction takes effect during a step. Without it the old manager would still be live
        // and the new one would give way to it.
        tw.Step();
    }
    const std::string stored = prefs().GetString("PlayerProfile");
    EXPECT_FALSE(stored.empty());
    // Reopen the store from disk, as a restart would.
    tw.services().OpenPrefs();
    auto c = Config();
    // Differs from the saved balance, so 145 below can come from the store alone.
    c.startingProfile.coins = 1;
    auto& again = Make(std::move(c));
    EXPECT_EQ(again.coins(), 145);
    EXPECT_TRUE(again.GetCostElement("both").bought);
    EXPECT_EQ(again.GetCostElement("ads").currentAction, 1);
    EXPECT_EQ(again.playerProfile.lastDayOpenedCoins, "12/23/2026");
    again.SetProfile();
    // Loading and saving must lose no field, and sealing the same profile twice must give the same
    // text.
    EXPECT_EQ(prefs().GetString("PlayerProfile"), stored);
}

// A profile (145 coins, "both" bought, one advert counted for "ads", both dates today) as an
// earlier build sealed it under the built-in profile key: it loads the same and is sealed again
// to the same text.
constexpr const char* kProfileOfAnEarlierBuild =
    "DMGRYaOsf9kSxtQCbaia5+qOKxwAA0Mdl9jAIVF1LSitFG9E5pmiU9UgxV92FAmsHrSoOYvvAl78z8f7c72R6WcwdSWbufci"
    "Y7rqPjahPYjT8Zuyff83hm9aAIAIT/Qa8j7Zn7GN4bQzOMJ4SfZc1eG5CWJsan14IBi3OKCnULn5U2mNbS1//ADvlFbj4uyf"
    "UOk+eG614PqvLRdx5096L4At3bFExABLFwgjn3tP7J2pFnA+Wol8W2lWN7nUrthMoYETQx4QG3K6WU46Mf27oX3AYfbuDUuJ"
    "bu/Q+2DVSzxoissG6bl3aqS63PL8BpY7OaCys+FY9LmKdBnAAFZzQDCbKBR+dqgT0Fx8vQd7zHqRal6rgNoCsN2zeZQoD/5d"
    "QtvfNm5vikn+Q/KO23vaEWfI3NQJQBElNHqBEm0GH7YUZemj2LDQH/4XQSoRlIf60KjShznDJi/Guebhcp1c/MLkIWmvk16W"
    "4vZmrTosh35ifSaL/hVManyrR2lDZIkmV7TZPhEfN1432q5FrukVPj+1uM+jXIpitmxjYulvZYKyVxSIL4g2je59fZQM/Vtu"
    "2FCbRnMm2SUfQ4iZBX/O8plirUgYwG5EkZyPFYPhDj3eIqfOf52Mzr9JcuO2S2ua3z7uHV37qtN3eO3LfaiQMfi5UOSRREZm"
    "cjMpibmKcm59oAQP1FNnvIEsp/FkLcmW0XPjaTvQwAFPAZx++LenVEuDFAjI1DwulMQ5XZCy8u/4wJVxwXwnGtbTnu7P4Fuj"
    "dGeCAfDQd7qcfRoQitW0UA==";

TEST_F(PriceManagerTest, ProfileStoredByAnEarlierBuildLoadsTheSame) {
    // Written before Make, because the manager reads the preferences as it starts.
    prefs().SetString("PlayerProfile", kProfileOfAnEarlierBuild);
    auto& pm = Make();
    EXPECT_EQ(pm.coins(), 145);
    EXPECT_TRUE(pm.GetCostElement("both").bought);
    EXPECT_TRUE(pm.GetCostElement("both").unlocked);
    EXPECT_EQ(pm.GetCostElement("ads").currentAction, 1);
    EXPECT_EQ(pm.GetCostElement("priced").cost, 300);
    EXPECT_EQ(pm.playerProfile.lastDayOpenedSequin, "12/23/2026");
    pm.SetProfile();
    // Besides reading the stored text, the current code must write it back character for
    // character, so a change to the field order, number format or encryption shows up here.
    EXPECT_EQ(prefs().GetString("PlayerProfile"), kProfileOfAnEarlierBuild);
}

TEST_F(PriceManagerTest, UnreadableStoredProfileKeepsTheStartingOne) {
    struct Case { const char* what; std::string stored; };
    const std::string key(TamblinAES::DefaultProfileKey());
    // The cases fail at different stages: decoding the text, decrypting it, parsing the JSON, and
    // finding an object in it. The second holds a valid profile with 5 coins, so a balance of 300
    // shows that it was not accepted.
    for (const Case& c : {Case{"not base64", "%%%"}, Case{"wrong key", *TamblinAES::AesEncrypt("{\"coins\":5}", "0123456789abcdef")},
                          Case{"not json", *TamblinAES::AesEncrypt("coins five", key)},
                          Case{"json array", *TamblinAES::AesEncrypt("[1,2]", key)}}) {
        testing_support::LogCapture logs;
        // A new world per case, so neither a manager nor a stored profile carries over from the
        // case before.
        testing_support::TestWorld w;
        w.services().prefs().SetString("PlayerProfile", c.stored);
        auto& pm = w.world().CreateObject("pm").AddComponent<PriceManager>(Config());
        EXPECT_EQ(pm.coins(), 300) << c.what;
        EXPECT_TRUE(logs.Contains("starting profile is used")) << c.what;
    }
}

TEST_F(PriceManagerTest, OnlyOneLiveInstance) {
    auto& first = Make();
    auto& other = tw.world().CreateObject("another");
    other.AddComponent<PriceManager>(Config());
    // The first manager keeps its place from the moment the second is added, even before the world
    // has stepped.
    EXPECT_EQ(PriceManager::instance, &first);
    tw.Step();
    // The surplus component goes with the step, while its object stays in the world without
    // components.
    EXPECT_TRUE(other.components().empty());
    EXPECT_EQ(PriceManager::instance, &first);
}
