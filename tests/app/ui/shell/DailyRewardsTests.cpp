// The dialogs of the day in the shell's scene, driven by object name: the design of the day and
// then the bonus, each once per local day; the bonus credited once whichever of its buttons are
// pressed, with six coins flying from the pressed button to the header's coin counter; the design
// of the day played free from its dialog; an item of the day the catalogue lacks not offered.
#include "app/economy/CoinOfTheDay.h"
#include "app/economy/PriceManager.h"
#include "app/economy/SequinOfTheDayPanel.h"
#include "app/i18n/LocalizedText.h"
#include "app/model/RModel.h"
#include "app/ui/misc/CoinAnimation.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <memory>
#include <string>
#include <vector>

using shell_test::ShellOptions;
using shell_test::ShellRig;

namespace {

constexpr const char* kToday = "6/14/2026";  // the rig's clock
constexpr int kStartCoins = 300;             // the shipped starting profile
constexpr int kBonus = 500;

void CollectCoins(engine::GameObject& o, std::vector<CoinAnimation*>& out) {
    if (o.IsDestroyPending()) return;
    if (auto* coin = o.GetComponent<CoinAnimation>()) out.push_back(coin);
    for (const auto& child : o.children()) CollectCoins(*child, out);
}

class DailyRewards : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }

    void Start(std::vector<std::string> extra = {}, std::function<void(engine::PlayerPrefs&)> stored = {}) {
        ShellOptions options;
        options.dailyDialogs = true;
        options.overrides.insert(options.overrides.end(), extra.begin(), extra.end());
        options.stored = std::move(stored);
        // One scene at a time: the price manager and the localisation are single instances.
        rig.reset();
        rig = std::make_unique<ShellRig>(options);
        rig->StartUp();
    }
    PriceManager& prices() { return *PriceManager::instance; }
    engine::GameObject& Dialog(const char* name) { return *rig->world().Find(name); }
    // Open and grown to full size, within a second.
    bool Shown(const char* name) {
        for (int frame = 0; frame < 60; ++frame, rig->tw.Step())
            if (Grown(name)) return true;
        return Grown(name);
    }
    bool Grown(const char* name) {
        engine::GameObject& dialog = Dialog(name);
        return dialog.activeSelf() && dialog.GetChild(0)->transform().localScale().x > 0.99f;
    }
    std::vector<CoinAnimation*> FlyingCoins() {
        std::vector<CoinAnimation*> coins;
        CollectCoins(*rig->world().Find("Canvas"), coins);
        return coins;
    }
    std::string CoinCounter() { return rig->ui().coinList.front()->text(); }
    // Through the design of the day's dialog to the bonus.
    void PastTheDesignOfTheDay() {
        ASSERT_TRUE(Shown("RevizOfTheDay"));
        rig->Click("CloseButton");
        rig->Settle();
        ASSERT_TRUE(Shown("DailyBonus"));
    }

    std::unique_ptr<ShellRig> rig;
};

TEST_F(DailyRewards, TheDesignOfTheDayComesFirstAndTheBonusAfterIt) {
    Start();
    ASSERT_TRUE(Shown("RevizOfTheDay"));
    EXPECT_EQ(PopUpPanel::popUpOpened, &Dialog("RevizOfTheDay"));
    // The preview named after the design's display name.
    auto* preview = engine::ObjectSearch::FindComponent<engine::Image>(Dialog("RevizOfTheDay"), "Image");
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->overrideSprite(), nullptr);
    EXPECT_EQ(preview->overrideSprite(), rig->scene.rmodel->GetSpecificSequinSprite("Royal Crown"));
    // The bonus waits, unopened, behind it.
    EXPECT_TRUE(Dialog("DailyBonus").activeSelf());
    EXPECT_FALSE(Grown("DailyBonus"));
    EXPECT_EQ(rig->Query("TextCoin")["text"], "You got 500 Coins!");
    // Both days are used up as soon as the dialogs were decided on.
    EXPECT_EQ(prices().playerProfile.lastDayOpenedSequin, kToday);
    EXPECT_EQ(prices().playerProfile.lastDayOpenedCoins, kToday);

    PastTheDesignOfTheDay();
    EXPECT_EQ(prices().coins(), kStartCoins) << "nothing credited before a press";
}

TEST_F(DailyRewards, EachDialogOpensOncePerLocalDay) {
    const struct {
        const char* name;
        std::vector<std::string> days;
        bool designOfTheDay, bonus;
    } cases[] = {
        {"a first start", {}, true, true},
        {"both seen today", {"economy.startingProfile.lastDayOpenedSequin=6/14/2026",
                             "economy.startingProfile.lastDayOpenedCoins=6/14/2026"}, false, false},
        {"the bonus seen yesterday", {"economy.startingProfile.lastDayOpenedSequin=6/14/2026",
                                      "economy.startingProfile.lastDayOpenedCoins=6/13/2026"}, false, true},
        {"the design seen yesterday", {"economy.startingProfile.lastDayOpenedSequin=6/13/2026",
                                       "economy.startingProfile.lastDayOpenedCoins=6/14/2026"}, true, false},
        {"no bonus offered", {"economy.hasBonusCoins=false"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.days);
        rig->Settle();
        EXPECT_EQ(Dialog("RevizOfTheDay").activeSelf(), c.designOfTheDay);
        EXPECT_EQ(Dialog("DailyBonus").activeSelf(), c.bonus);
        EXPECT_EQ(prices().playerProfile.lastDayOpenedSequin, kToday);
    }
}

TEST_F(DailyRewards, ALaterStartOnTheSameDayShowsNeither) {
    Start();
    PastTheDesignOfTheDay();
    rig->Click("Open");
    rig->Settle();
    const std::string stored = rig->world().services().prefs().GetString("PlayerProfile");
    ASSERT_FALSE(stored.empty());
    Start({}, [stored](engine::PlayerPrefs& p) { p.SetString("PlayerProfile", stored); });
    rig->Settle();
    EXPECT_FALSE(Dialog("RevizOfTheDay").activeSelf());
    EXPECT_FALSE(Dialog("DailyBonus").activeSelf());
    EXPECT_EQ(prices().coins(), kStartCoins + kBonus);
}

TEST_F(DailyRewards, TheBonusIsCreditedOnceWhicheverButtonsArePressed) {
    const struct {
        const char* name;
        std::vector<const char*> presses;
    } cases[] = {
        {"open", {"Open"}},
        {"close", {"Close"}},
        {"open, then close while it closes", {"Open", "Close"}},
        {"close, then open while it closes", {"Close", "Open"}},
        {"open twice", {"Open", "Open"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        PastTheDesignOfTheDay();
        for (const char* button : c.presses) rig->Run(std::string(R"({"cmd":"click","name":")") + button + R"("})");
        rig->WaitActive("DailyBonus", false);
        EXPECT_EQ(prices().coins(), kStartCoins + kBonus);
        EXPECT_FALSE(Dialog("DailyBonus").activeSelf());
    }
}

TEST_F(DailyRewards, SixCoinsFlyFromThePressedButtonToTheCoinCounter) {
    Start();
    PastTheDesignOfTheDay();
    const glm::vec3 from = rig->world().Find("Open")->transform().position();
    rig->Click("Open");
    std::vector<CoinAnimation*> coins = FlyingCoins();
    ASSERT_EQ(coins.size(), 6u);
    const float reach = CoinOfTheDay::kScatterInches * rig->world().input().dpi();
    for (CoinAnimation* coin : coins) {
        const glm::vec3 at = coin->transform().position();
        EXPECT_LE(std::abs(at.x - from.x), reach + 0.5f);
        EXPECT_LE(std::abs(at.y - from.y), reach + 0.5f);
    }
    EXPECT_EQ(prices().coins(), kStartCoins + kBonus);
    EXPECT_EQ(rig->world().Find("CoinText")->GetComponent<engine::Text>()->text(), std::to_string(kStartCoins + kBonus))
        << "the header's counter shows the credited balance";
    rig->WaitActive("DailyBonus", false);
    // They arrive within about a second of flight and are gone.
    rig->tw.StepSeconds(1.5);
    EXPECT_TRUE(FlyingCoins().empty());
}

TEST_F(DailyRewards, WithoutACoinCounterTheBonusIsCreditedAndNoCoinFlies) {
    Start({"economy.hasBonusCoins=false", "economy.hasSequinOfTheDay=false"});
    rig->ui().coinList.clear();
    auto& bonus = *Dialog("DailyBonus").GetComponent<CoinOfTheDay>();
    bonus.OpenCoin(kBonus);
    rig->Settle();
    rig->Click("Open");
    EXPECT_TRUE(FlyingCoins().empty());
    EXPECT_EQ(prices().coins(), kStartCoins + kBonus);
    rig->WaitActive("DailyBonus", false);
}

TEST_F(DailyRewards, PlayingTheDesignOfTheDayFromItsDialogIsFree) {
    Start({"economy.hasBonusCoins=false"});
    ASSERT_TRUE(Shown("RevizOfTheDay"));
    rig->Click("PlayButton");
    rig->Settle();
    EXPECT_FALSE(Dialog("RevizOfTheDay").activeSelf());
    EXPECT_EQ(rig->ui().currentSequinJson.ID, "shapes_crown");
    EXPECT_EQ(rig->ActiveScreens(), std::vector<std::string>{"InGamePanel"});
    EXPECT_FALSE(rig->Active("DynamicPanel")) << "no price asked";
    EXPECT_FALSE(prices().GetCostElement("shapes_crown").bought);
}

// An identifier with a cost record but no design: nothing could be played, so nothing is
// offered, and the day is not used up.
TEST_F(DailyRewards, AnItemOfTheDayTheCatalogueLacksIsNotOffered) {
    Start({"economy.sequinOfTheDay=gone_design",
           R"(economy.startingProfile={"coins":300,"elements":[{"identifier":"gone_design","cost":0,"customAction":0,"bought":false,"unlocked":false,"currentAction":0}],"lastDayOpenedSequin":"","lastDayOpenedCoins":""})"});
    rig->Settle();
    EXPECT_FALSE(Dialog("RevizOfTheDay").activeSelf());
    EXPECT_EQ(prices().playerProfile.lastDayOpenedSequin, "");
    EXPECT_TRUE(Shown("DailyBonus")) << "the bonus still comes";
}

}  // namespace
