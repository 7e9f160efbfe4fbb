// The profile screen in the shell's scene without a server: the empty state, the grid of own
// designs, edit mode, deleting after the confirmation, the tabs and the grid's size.
#include "app/records/APIProfileSequin.h"
#include "app/records/JsonForm.h"
#include "app/scenes/ShellTheme.h"
#include "app/ui/home/ProfilePanel.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/home/HomeRig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using home_test::HomeRig;
using shell_test::ShellOptions;

namespace {

// Each test builds its own app inside `Opened`, so nothing carries over from one to the next
// except the text rasterizer, which is installed once for the suite.
class ProfileScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
};

// Sets only the three fields these tests look at; the rest keep their defaults. An empty `shape`
// is allowed and must still give the card an icon.
SequinJsonOwnResponse Own(const std::string& id, const std::string& name, const std::string& shape) {
    SequinJsonOwnResponse d;
    d.ID = id;
    d.Name = name;
    d.CutoutImage = shape;
    return d;
}

// Options for an app that finds `designs` already stored on the device, as JSON under the "Device"
// key. The callback captures the list by value because it runs later, when the rig starts, and the
// parameter is gone by then.
ShellOptions WithOwn(std::vector<SequinJsonOwnResponse> designs) {
    ShellOptions options;
    options.stored = [designs](engine::PlayerPrefs& prefs) {
        APIProfileSequin stored;
        stored.data = designs;
        prefs.SetString("Device", JsonForm::Write(stored));
    };
    return options;
}

// An app brought up to the open profile screen: started, the Profile button clicked and the screen
// left to settle. The options must be complete before construction, since everything happens in
// the constructor.
struct Opened {
    HomeRig rig;
    explicit Opened(ShellOptions options) : rig(std::move(options)) {
        rig.StartUp();
        rig.Click("Profile");
        rig.Settle();
    }
    ProfilePanel& profile() { return *rig.ui()._profilePanel; }
    // Gathers the cards afresh on each call, so a test calls it again after an action instead of
    // keeping pointers to cards that may have gone.
    std::vector<SequinButton*> Cards() { return home_test::ButtonsUnder(profile().gameObject()); }
    // A card without a delete mark counts as not showing one, which is why the reference is
    // checked before it is followed.
    bool DeleteShown(SequinButton& b) { return b._delete.get() && b._delete->gameObject().activeSelf(); }
};

}  // namespace

TEST_F(ProfileScreen, WithoutDesignsTheEmptyStateShowsAndNoEditButton) {
    Opened o{ShellOptions{}};
    EXPECT_TRUE(o.rig.Active("InitPanel"));
    EXPECT_FALSE(o.rig.Active("EditButton"));
    EXPECT_TRUE(o.Cards().empty());
}

TEST_F(ProfileScreen, OwnDesignsShowTheirShapesAndOnlyRealNamesGetATag) {
    // One design for each case: a real name, a name of blanks only, and a real name with no shape.
    Opened o{WithOwn({Own("a", "Hearts", "Heart"), Own("b", "   ", "Star"), Own("c", "Plain", "")})};
    const auto cards = o.Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_FALSE(o.rig.Active("InitPanel"));
    EXPECT_TRUE(o.rig.Active("EditButton"));
    for (SequinButton* card : cards) {
        // False only for design "b", whose three blanks must not bring up a name tag.
        const bool named = card->GetSequinJson().Name != "   ";
        ASSERT_TRUE(card->_nameItemImage.get());
        EXPECT_EQ(card->_nameItemImage->gameObject().activeSelf(), named) << card->GetSequinJson().ID;
        ASSERT_TRUE(card->_iconFront.get()) << "no thumbnail: the shape stands for the design";
        EXPECT_TRUE(card->_iconFront->sprite()) << card->GetSequinJson().ID << " has an icon";
        EXPECT_FALSE(card->_homeImage.get());
        EXPECT_FALSE(card->_sequinCostDisplay.get()) << "own designs have no price";
    }
}

TEST_F(ProfileScreen, EditModeShowsDeleteMarksAndBlocksOpening) {
    Opened o{WithOwn({Own("a", "Hearts", "Heart"), Own("b", "Stars", "Star")})};
    o.rig.Click("EditButton");
    o.rig.tw.Step();
    for (SequinButton* card : o.Cards()) EXPECT_TRUE(o.DeleteShown(*card));
    EXPECT_EQ(o.rig.header().GetEditText()->text(), "Done");
    // The same tap is made twice in this test: here it must open nothing, and after edit mode is
    // left it must open design "a".
    o.rig.ClickPath(home_test::PathOf(*o.Cards().front()));
    o.rig.Settle();
    EXPECT_FALSE(o.rig.ui().inGame()) << "a tap in edit mode opens nothing";

    o.rig.Click("EditButton");
    o.rig.tw.Step();
    for (SequinButton* card : o.Cards()) EXPECT_FALSE(o.DeleteShown(*card));
    EXPECT_EQ(o.rig.header().GetEditText()->text(), "Edit");
    o.rig.ClickPath(home_test::PathOf(*o.Cards().front()));
    o.rig.Settle();
    EXPECT_TRUE(o.rig.ui().inGame());
    EXPECT_EQ(o.rig.ui().currentSequinJson.ID, "a");
}

TEST_F(ProfileScreen, DeletingAfterTheQuestionRemovesTheDesignAndTheLastOneLeavesTheEmptyState) {
    Opened o{WithOwn({Own("a", "Hearts", "Heart"), Own("b", "Stars", "Star")})};
    // Edit mode is entered once, before the loop, so it has to outlast the first deletion for the
    // second card's delete mark to be clickable.
    o.rig.Click("EditButton");
    o.rig.tw.Step();
    for (const char* id : {"a", "b"}) {
        // Looked up inside the loop, because the grid has changed by the time "b" has its turn.
        SequinButton* card = home_test::ButtonOf(o.profile().gameObject(), id);
        ASSERT_TRUE(card) << id;
        o.rig.ClickPath(home_test::PathOf(*card) + "/Delete");
        o.rig.Settle();
        EXPECT_EQ(o.rig.Query("InfoText")["text"], "Are you sure you want to delete this design?");
        o.rig.Click("OKButton");
        // Gives the confirmed deletion time to take effect before the card is looked for again.
        o.rig.tw.StepSeconds(0.3);
        EXPECT_FALSE(home_test::ButtonOf(o.profile().gameObject(), id)) << id;
    }
    // The model is checked as well as the screen: the designs must be gone from the records, not
    // just hidden.
    EXPECT_TRUE(o.rig.scene.rmodel->GetProfileSequin().empty());
    EXPECT_TRUE(o.rig.Active("InitPanel"));
    EXPECT_FALSE(o.rig.Active("EditButton"));
}

TEST_F(ProfileScreen, ClosingTheQuestionKeepsTheDesign) {
    Opened o{WithOwn({Own("a", "Hearts", "Heart")})};
    o.rig.Click("EditButton");
    o.rig.tw.Step();
    o.rig.ClickPath(home_test::PathOf(*o.Cards().front()) + "/Delete");
    o.rig.Settle();
    o.rig.Click("CloseButton");
    o.rig.tw.StepSeconds(0.5);
    // Neither the grid nor the model may lose the design when the question is closed without OK.
    EXPECT_EQ(o.Cards().size(), 1u);
    EXPECT_EQ(o.rig.scene.rmodel->GetProfileSequin().size(), 1u);
}

// The one stored design must not show up under the published tab, and it must still be there when
// the own tab is chosen again.
TEST_F(ProfileScreen, ThePublishedTabIsEmptyAndTheOwnTabBringsTheGridBack) {
    Opened o{WithOwn({Own("a", "Hearts", "Heart")})};
    o.rig.Click("PublishedButton");
    o.rig.tw.Step();
    EXPECT_TRUE(o.rig.Active("InitPanel"));
    EXPECT_FALSE(o.rig.Active("EditButton"));
    o.rig.Click("AllRevizButton");
    o.rig.tw.Step();
    EXPECT_FALSE(o.rig.Active("InitPanel"));
    EXPECT_EQ(o.Cards().size(), 1u);
}

TEST_F(ProfileScreen, TheTabOfTheShownPageLooksSelected) {
    Opened o{WithOwn({Own("a", "Hearts", "Heart")})};
    const ShellTheme theme;
    // What tells a selected tab from an unselected one: the colour of its image and that of its
    // label.
    struct Look {
        glm::vec4 fill, ink;
    };
    auto look = [&](const char* tab) {
        engine::GameObject* object = o.rig.world().Find(tab);
        return Look{object->GetComponent<engine::Image>()->color(),
                    AppUIManager::GetTransform(object, "Text")->GetComponent<engine::Text>()->color()};
    };
    // Checks both tabs each time, so a change that leaves two tabs selected, or none, fails too.
    // The trace names the tab expected to be on, since the helper is called several times.
    auto expectSelected = [&](const char* on, const char* off) {
        SCOPED_TRACE(on);
        EXPECT_EQ(look(on).fill, theme.accent);
        EXPECT_EQ(look(on).ink, theme.onAccent);
        EXPECT_EQ(look(off).fill, theme.accentSoft);
        EXPECT_EQ(look(off).ink, theme.accent);
    };
    expectSelected("AllRevizButton", "PublishedButton");
    o.rig.Click("PublishedButton");
    o.rig.tw.Step();
    expectSelected("PublishedButton", "AllRevizButton");
    o.rig.Click("AllRevizButton");
    o.rig.tw.Step();
    expectSelected("AllRevizButton", "PublishedButton");
    // Leaving on the published tab: the profile opens on its own designs again.
    o.rig.Click("PublishedButton");
    o.rig.Click("Home");
    o.rig.Settle();
    o.rig.Click("Profile");
    o.rig.Settle();
    expectSelected("AllRevizButton", "PublishedButton");
}

// Seven designs in two columns need 7 / 2 rounded up, so 4 rows, the last with a single card. The
// content is as high as those rows with their spacing, plus 0.4 × 160 = 64 units.
TEST_F(ProfileScreen, SevenDesignsInTwoColumnsMakeFourRows) {
    std::vector<SequinJsonOwnResponse> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(Own("d" + std::to_string(i), "D", "Heart"));
    Opened o{WithOwn(seven)};
    EXPECT_EQ(o.profile().Columns(), 2);
    auto* view = o.profile()._sequinHolder.get();
    auto* grid = AppUIManager::GetTransform(&view->content()->gameObject(), "Holder")->GetComponent<engine::GridLayoutGroup>();
    EXPECT_FLOAT_EQ(view->content()->sizeDelta().y, 4 * (grid->cellSize.y + grid->spacing.y) + 0.4f * 160);
}

TEST_F(ProfileScreen, ALandscapeWindowShowsMoreColumnsOfTheSameCells) {
    std::vector<SequinJsonOwnResponse> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(Own("d" + std::to_string(i), "D", "Heart"));
    // The window size goes into the options before `Opened` is built, because the app is started
    // and laid out there.
    ShellOptions landscape = WithOwn(seven);
    landscape.width = 960;
    landscape.height = 540;
    Opened o{landscape};
    auto* view = o.profile()._sequinHolder.get();
    auto* grid = AppUIManager::GetTransform(&view->content()->gameObject(), "Holder")->GetComponent<engine::GridLayoutGroup>();
    // 0.45 of the shorter side, as upright.
    EXPECT_FLOAT_EQ(grid->cellSize.x, 0.45f * 540);
    // A cell is 0.45 × 540 = 243 wide, so three take 729 of the 960 and a fourth would need 972.
    // Seven designs then fill 3 rows.
    EXPECT_EQ(o.profile().Columns(), 3);
    EXPECT_FLOAT_EQ(view->content()->sizeDelta().y, 3 * (grid->cellSize.y + grid->spacing.y) + 0.4f * 160);
}

// Not even one such cell fits, so counting whole cells across the width would give 0. The column
// count must stay at 1 or more, because the number of rows is worked out from it.
TEST_F(ProfileScreen, ACellWiderThanTheScreenStillMakesOneColumn) {
    Opened o{WithOwn({Own("a", "Hearts", "Heart"), Own("b", "Stars", "Star")})};
    o.profile()._buttonSize = 10;  // inches: more than the canvas is wide
    EXPECT_EQ(o.profile().Columns(), 1);
    // The size was changed after the screen had been laid out, so the layout has to be asked for
    // again before the height is read.
    o.profile().FixScroller();
    auto* view = o.profile()._sequinHolder.get();
    auto* grid = AppUIManager::GetTransform(&view->content()->gameObject(), "Holder")->GetComponent<engine::GridLayoutGroup>();
    // Two designs in a single column make two rows.
    EXPECT_FLOAT_EQ(view->content()->sizeDelta().y, 2 * (grid->cellSize.y + grid->spacing.y) + 0.4f * 160);
}
