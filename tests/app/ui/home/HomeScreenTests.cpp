// The home screen as the program builds it, driven by object name and path: its rows in view
// order, the cards' lock badges and their updates, the category page and its way back, the
// featured strip and scrolling with a finger.
#include "app/economy/PriceManager.h"
#include "app/model/RModel.h"
#include "app/records/JsonForm.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/core/Log.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/ui/home/HomeRig.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using home_test::HomeRig;
using shell_test::ShellOptions;

namespace {

class HomeScreen : public ::testing::Test {
protected:
    // Runs once, before the first test builds a rig, so that the texts of the suite's rigs have a
    // rasterizer.
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
};

// The identifier and name are held twice, in the record and in its design, and must agree. The
// design has to be created before its fields are set through the arrow.
SequinInfo Entry(const std::string& id, const std::string& name) {
    SequinInfo info;
    info.identifier = id;
    info.name = name;
    info.json = SequinJson{};
    info.json->ID = id;
    info.json->Name = name;
    return info;
}

// A device whose favourites hold two designs of the catalogue.
ShellOptions WithFavourites() {
    ShellOptions options;
    // Stores the favourites as the same JSON text the app keeps under this key, so that start-up
    // loads them like those of an earlier run.
    options.stored = [](engine::PlayerPrefs& prefs) {
        SequinCategories favourites;
        favourites.name = "Favorite";
        favourites.view_order = 4;  // shown first whatever its order
        favourites.slimes = {Entry("colors_mint", "Mint Candy"), Entry("faces_love", "Heart Eyes")};
        prefs.SetString("DeviceFavorite", JsonForm::Write(favourites));
    };
    return options;
}

// The text's parent is the badge, and its active state decides. "hidden" stands both for a badge
// that is switched off and for one that does not exist; HasBadge tells these two apart.
std::string BadgeText(SequinButton& button, const char* text) {
    engine::GameObject* found = AppUIManager::GetTransform(&button.gameObject(), text);
    return found && found->parent()->activeSelf() ? found->GetComponent<engine::Text>()->text() : "hidden";
}

// Walks up from the text through its parents, because the mark for destruction may sit on the
// badge or higher while the text can still be found. An inactive badge still counts as present.
bool HasBadge(SequinButton& button, const char* text) {
    engine::GameObject* found = AppUIManager::GetTransform(&button.gameObject(), text);
    for (engine::GameObject* o = found; o; o = o->parent())
        if (o->IsDestroyPending()) return false;
    return found != nullptr;
}

}  // namespace

TEST_F(HomeScreen, FavouritesComeFirstThenTheCatalogueInViewOrderWithoutTrending) {
    HomeRig rig(WithFavourites());
    rig.StartUp();
    EXPECT_EQ(rig.RowNames(),
              (std::vector<std::string>{"Favorite", "Colors", "Faces", "Fruits", "Shapes", "Animals", "Patterns"}));
    ASSERT_TRUE(rig.Row("Favorite"));
    EXPECT_EQ(home_test::ButtonsUnder(rig.Row("Favorite")->gameObject()).size(), 2u);
    // The rows are laid out top to bottom in that order.
    float lastTop = 1e9f;
    // World y grows upwards, so each row's top edge must be lower than the one before. The huge
    // starting value lets the first row pass.
    for (SequinCategoryHolder* row : rig.home().Rows()) {
        const float top = engine::RectTransform::Of(row->gameObject())->WorldRect().max().y;
        EXPECT_LT(top, lastTop) << row->GetCategories().name;
        lastTop = top;
    }
}

TEST_F(HomeScreen, RowsThatAreNeverPlacedAreDestroyed) {
    HomeRig rig;  // no favourites: their row has no designs
    rig.StartUp();
    EXPECT_EQ(rig.RowNames().front(), "Colors");
    int rows = 0;
    // Walks the whole world instead of asking Rows(), which would not reveal an unplaced row still
    // left in the tree. Six is the catalogue's rows without "Favorite".
    ObjectPaths::Walk(rig.world(), [&](engine::GameObject& o, const std::string&) {
        if (o.GetComponent<SequinCategoryHolder>()) ++rows;
    });
    EXPECT_EQ(rows, 6) << "only the placed rows live on";
}

TEST_F(HomeScreen, CardsShowThePriceTheAdvertsOrNothing) {
    HomeRig rig;
    rig.StartUp();
    // The strings are compared only where the matching flag is true; elsewhere they stay empty. An
    // advert text reads watched/needed, so "0/2" is none of two.
    struct Expect {
        const char* id;
        std::string cost, ads;
        bool costBadge, adsBadge;
    };
    const Expect cases[] = {
        {"faces_smile_wink", "", "", false, false},  // free: neither badge
        {"faces_love", "150", "", true, false},       // CostLocked
        {"faces_panda", "", "0/2", false, true},      // ActionLocked
        {"colors_bubblegum", "", "0/1", false, true},
    };
    for (const Expect& e : cases) {
        SequinButton* card = rig.Card(e.id);
        ASSERT_TRUE(card) << e.id;
        // Presence is checked in both directions before the text is read, since BadgeText alone
        // could not tell a missing badge from a switched-off one.
        EXPECT_EQ(HasBadge(*card, "Cost"), e.costBadge) << e.id;
        EXPECT_EQ(HasBadge(*card, "Ads"), e.adsBadge) << e.id;
        if (e.costBadge) {
            EXPECT_EQ(BadgeText(*card, "Cost"), e.cost) << e.id;
        }
        if (e.adsBadge) {
            EXPECT_EQ(BadgeText(*card, "Ads"), e.ads) << e.id;
        }
        // The label is read through the drive's query, which also proves that the card's path
        // leads to its "Text" child.
        EXPECT_EQ(rig.QueryPath(home_test::PathOf(*card) + "/Text")["text"], card->_info.name);
    }
}

TEST_F(HomeScreen, BuyingAndWatchingUpdateTheCardsInPlace) {
    HomeRig rig;
    rig.StartUp();
    // These pointers are kept through the purchases to show that the same card objects are
    // updated, not replaced.
    SequinButton* priced = rig.Card("faces_love");
    SequinButton* advert = rig.Card("faces_panda");
    ASSERT_TRUE(priced && advert);
    PriceManager& prices = *PriceManager::instance;
    // More than enough for the price of 150, so the purchase cannot fail for lack of coins.
    prices.AddCoins(1000);
    ASSERT_TRUE(prices.BoughtElementByCost("faces_love"));
    // The return value tells whether the design is now unlocked: false after the first of two
    // adverts, true after the second.
    EXPECT_FALSE(prices.AddCustomAction("faces_panda")) << "one of two adverts";
    // A frame passes before the pointers are compared, so that a rebuild put off to the next frame
    // would show.
    rig.tw.Step();
    EXPECT_EQ(rig.Card("faces_love"), priced) << "the row was not rebuilt";
    EXPECT_EQ(BadgeText(*priced, "Cost"), "hidden");
    EXPECT_EQ(BadgeText(*advert, "Ads"), "1/2");
    ASSERT_TRUE(prices.AddCustomAction("faces_panda"));
    // No frame has run since the second advert, so the card must have changed within the call
    // itself.
    EXPECT_EQ(BadgeText(*advert, "Ads"), "hidden");
}

TEST_F(HomeScreen, SeeAllOpensTheCategoryPageAndTheHeaderBackReturns) {
    HomeRig rig;
    rig.StartUp();
    SequinCategoryHolder* faces = rig.Row("Faces");
    ASSERT_TRUE(faces);
    rig.ClickPath(home_test::PathOf(*faces) + "/Button");
    rig.Settle();
    EXPECT_TRUE(rig.home().GetSpecialOpenPanel());
    // The list of rows is switched off while the page is open, and the back button below must
    // bring it back.
    EXPECT_FALSE(rig.Active("Categories"));
    EXPECT_EQ(rig.Query("SpecificText")["text"], "Faces");
    engine::GameObject* page = rig.world().Find("SpecificCategory");
    ASSERT_TRUE(page);
    // The page shows one card for each design of the row's category.
    EXPECT_EQ(home_test::ButtonsUnder(*page).size(), faces->GetCategories().slimes.size());
    EXPECT_TRUE(rig.Active("BackButton"));

    rig.Click("BackButton");
    rig.Settle();
    EXPECT_FALSE(rig.home().GetSpecialOpenPanel());
    EXPECT_TRUE(rig.Active("Categories"));
    EXPECT_FALSE(rig.Active("BackButton")) << "the home header is back";
}

TEST_F(HomeScreen, CategoryPageCardsStopFollowingTheirRecordsWhenTheyGo) {
    HomeRig rig;
    rig.StartUp();
    SequinCategoryHolder* faces = rig.Row("Faces");
    ASSERT_TRUE(faces);
    CostElement& record = PriceManager::instance->GetCostElement("faces_love");
    // The row's own card already listens to the record, so this count is the base. It serves for
    // both events below, which relies on a card adding one listener to each.
    const std::size_t withRowOnly = record.OnUnlocked.size();
    // Every visit fills the page with new cards, and the two frames let the former ones go.
    for (int visit = 0; visit < 3; ++visit) {
        rig.home().OpenSpecific(faces->GetCategories());
        rig.tw.Step(2);
    }
    // One more than the base is the card of the last visit. Had the earlier cards kept listening,
    // three visits would have added three.
    EXPECT_EQ(record.OnUnlocked.size(), withRowOnly + 1);
    EXPECT_EQ(record.OnCustomAction.size(), withRowOnly + 1);
    // A purchase reaches the live cards only (a freed one would be a use after free).
    PriceManager::instance->AddCoins(1000);
    ASSERT_TRUE(PriceManager::instance->BoughtElementByCost("faces_love"));
    engine::GameObject* page = rig.world().Find("SpecificCategory");
    SequinButton* onPage = home_test::ButtonOf(*page, "faces_love");
    ASSERT_TRUE(onPage);
    // The purchase must reach the page's card as well as the row's, again without a frame in
    // between.
    EXPECT_EQ(BadgeText(*onPage, "Cost"), "hidden");
}

TEST_F(HomeScreen, OneDesignOnThePageAlignsLeftAndSevenMakeFourRowsAndATitle) {
    HomeRig rig;
    rig.StartUp();
    SequinCategories one;
    one.name = "Colors";
    one.slimes = {rig.scene.rmodel->GetSequinInfo("colors_mint")};
    rig.home().OpenSpecific(one);
    // Searched under the page because the list of rows has a "Holder" of its own.
    engine::GameObject* holder = AppUIManager::GetTransform(rig.world().Find("SpecificCategory"), "Holder");
    auto* grid = holder->GetComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(grid->childAlignment, engine::TextAnchor::UpperLeft);

    SequinCategories seven = one;
    // The same design seven times: here the number of cards matters, not which they are.
    seven.slimes.assign(7, one.slimes.front());
    rig.home().OpenSpecific(seven);
    // Read through the grid found before the second opening, so the page must reuse its grid and
    // set the alignment anew each time.
    EXPECT_EQ(grid->childAlignment, engine::TextAnchor::UpperCenter);
    const auto* page = rig.world().Find("SpecificCategory")->GetComponent<engine::ScrollRect>();
    // Seven cards in two columns need four rows, each a cell plus its spacing. The title takes 0.4
    // inch more, 64 pixels at 160 to the inch.
    EXPECT_FLOAT_EQ(page->content()->sizeDelta().y, 4 * (grid->cellSize.y + grid->spacing.y) + 0.4f * 160);
    // Cells are 0.45 of the screen's width.
    EXPECT_FLOAT_EQ(grid->cellSize.x, 0.45f * 540);
}

TEST_F(HomeScreen, RowsAndPageCellsFollowTheShorterSideSoThatALandscapeWindowShowsSeveral) {
    struct Case {
        int width, height;
        float rowInches;  // expected row height
        float pageCell;   // expected side of the category page's cells, pixels
        int pageColumns;
    };
    // Upright, the row is 0.32 of the width (the divisor 2.7) and the page has two columns of
    // 0.45 of it; in a landscape window the shorter side gives the same sizes unless the list
    // is too low for two and a half rows, or 1.6 page cells, and the page takes more columns.
    const float upright = 540 / 160.0f * (1 - 0.05f * 2.7f) / 2.7f;
    const float lowList = 540 - 160 * (0.4f + 0.8f);  // pixels between the header and the bar
    // In the 960 by 540 window 348 pixels are left for the list. The row is then 348 / 160 / 2.5 =
    // 0.87 inch, less than the upright 1.08, and the page's cell 348 / 1.6 = 217.5 pixels, less
    // than 243. The 1920 by 1200 window is high enough to keep the sizes its shorter side gives.
    const Case cases[] = {{540, 960, upright, 0.45f * 540, 2},
                          {960, 540, lowList / 160 / 2.5f, lowList / 1.6f, 4},
                          {1920, 1200, 1200 / 160.0f * (1 - 0.135f) / 2.7f, 0.45f * 1200, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        HomeRig rig(ShellOptions{.width = c.width, .height = c.height});
        rig.StartUp();
        EXPECT_NEAR(rig.home()._categoryButtonSize, c.rowInches, 1e-4f);
        engine::GameObject* list = rig.world().Find("Categories");
        auto* grid = AppUIManager::GetTransform(list, "Holder")->GetComponent<engine::GridLayoutGroup>();
        // The field above is in inches and the grid in pixels, so the expected height is
        // multiplied by 160.
        EXPECT_FLOAT_EQ(grid->cellSize.y, c.rowInches * 160);
        const float view = engine::RectTransform::Of(*list)->rect().height;
        EXPECT_GE(view / (grid->cellSize.y + grid->spacing.y), 2.0f) << "at least two whole rows in view";

        SequinCategories seven;
        seven.name = "Colors";
        seven.slimes.assign(7, rig.scene.rmodel->GetSequinInfo("colors_mint"));
        rig.home().OpenSpecific(seven);
        // A frame for the layout to place the cells, whose positions are measured below.
        rig.tw.Step();
        engine::GameObject* holder = AppUIManager::GetTransform(rig.world().Find("SpecificCategory"), "Holder");
        auto* page = holder->GetComponent<engine::GridLayoutGroup>();
        EXPECT_NEAR(page->cellSize.x, c.pageCell, 1e-3f);
        EXPECT_EQ(page->constraintCount, c.pageColumns);
        const auto* scroll = rig.world().Find("SpecificCategory")->GetComponent<engine::ScrollRect>();
        // Integer division rounded up: seven cards make 4 rows in two columns, 3 in three and 2 in
        // four.
        const int rows = (7 + c.pageColumns - 1) / c.pageColumns;
        EXPECT_FLOAT_EQ(scroll->content()->sizeDelta().y, rows * (page->cellSize.y + page->spacing.y) + 0.4f * 160);
        // Every column fits across the page.
        const float right = engine::RectTransform::Of(*holder->GetChild(static_cast<std::size_t>(c.pageColumns - 1)))
                                ->WorldRect().max().x;
        // The child at index columns - 1 is the last of the first row, so its right edge is the
        // furthest. Half a pixel is allowed for rounding.
        EXPECT_LE(right, static_cast<float>(c.width) + 0.5f);
    }
}

TEST_F(HomeScreen, FeaturedStripPopsInWithCardsOnlyForKnownDesigns) {
    HomeRig rig;
    rig.StartUp();
    EXPECT_FALSE(rig.Active("FeaturedContainer"));
    SequinCategories trending;
    trending.identifier = "Trending";
    // An identifier the catalogue lacks comes back as an empty entry.
    trending.slimes = {rig.scene.rmodel->GetSequinInfo("trend_galaxy_star"), SequinInfo{},
                       rig.scene.rmodel->GetSequinInfo("colors_mint")};
    const float rowTopBefore =
        engine::RectTransform::Of(rig.home().Rows().front()->gameObject())->WorldRect().max().y;
    // The rows' top was measured just before this call, as opening the strip pushes them down.
    rig.home().OpenFeaturedCategory(trending);
    EXPECT_TRUE(rig.Active("FeaturedContainer"));
    // True while the pop-in runs; the 0.7 seconds that follow are enough for it to end and clear
    // the flag.
    EXPECT_TRUE(rig.home().openFeature);
    rig.tw.StepSeconds(0.7);
    EXPECT_FALSE(rig.home().openFeature) << "the pop-in ran once";
    engine::GameObject* strip = rig.world().Find("Tranding Scroll View");
    const auto cards = home_test::ButtonsUnder(*strip);
    // Three entries went in and the empty one gets no card. An ASSERT, because the cards are
    // indexed next.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->GetSequinJson().ID, "trend_galaxy_star");
    EXPECT_TRUE(cards[0]->GetSequinJson().featured);
    // The pop-in must end at exactly full size, not close to it.
    EXPECT_EQ(engine::RectTransform::Of(*rig.world().Find("FeaturedContainer"))->gameObject().transform().localScale(),
              glm::vec3(1));
    const float rowTopAfter =
        engine::RectTransform::Of(rig.home().Rows().front()->gameObject())->WorldRect().max().y;
    // The rows slid down by the strip's height: (row + 0.5 inch) less the 0.1 inch before.
    EXPECT_NEAR(rowTopBefore - rowTopAfter, (rig.home()._categoryButtonSize + 0.4f) * 160, 1.0f);
}

TEST_F(HomeScreen, AVerticalDragOnARowScrollsTheListAndAHorizontalOneTheRow) {
    HomeRig rig;
    rig.StartUp();
    SequinButton* card = rig.Card("faces_love");
    ASSERT_TRUE(card);
    auto* list = rig.world().Find("Categories")->GetComponent<engine::ScrollRect>();
    auto* strip = rig.Row("Faces")->_revizHolder.get();
    // Copies, not references, so that they keep the positions from before the drags.
    const glm::vec2 listBefore = list->content()->anchoredPosition();
    const glm::vec2 stripBefore = strip->content()->anchoredPosition();

    // The finger starts on a card, inside both the row's strip and the list, so the direction of
    // the drag has to decide which of them moves.
    rig.Run(R"({"cmd":"drag","path":")" + home_test::PathOf(*card) + R"(","by":[-200,0],"frames":10})");
    // Time for the scrolling to come to rest before the positions are compared.
    rig.tw.Step(120);
    // A loose bound, 50 of the 200 pixels dragged, so that the check does not hang on the exact
    // distance. The list, in contrast, must not have moved at all.
    EXPECT_LT(strip->content()->anchoredPosition().x, stripBefore.x - 50) << "the row scrolled";
    EXPECT_EQ(list->content()->anchoredPosition(), listBefore);

    // Another row, whose strip the first drag has not touched.
    auto* fruits = rig.Row("Fruits")->_revizHolder.get();
    const glm::vec2 fruitsBefore = fruits->content()->anchoredPosition();
    rig.Run(R"({"cmd":"drag","path":")" + home_test::PathOf(*rig.Card("fruits_citrus")) +
            R"(","by":[0,120],"frames":10})");
    rig.tw.Step(120);
    EXPECT_GT(list->content()->anchoredPosition().y, listBefore.y + 50) << "the list scrolled up";
    EXPECT_EQ(fruits->content()->anchoredPosition(), fruitsBefore) << "the dragged row stayed";
}

TEST_F(HomeScreen, ACardOpensItsDesign) {
    HomeRig rig;
    rig.StartUp();
    SequinButton* card = rig.Card("colors_mint");
    ASSERT_TRUE(card);
    rig.ClickPath(home_test::PathOf(*card));
    rig.Settle();
    EXPECT_EQ(rig.ui().currentSequinJson.ID, "colors_mint");
    // The whole list is compared, so home must have closed as well as the design's screen opened.
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"InGamePanel"});
}

TEST_F(HomeScreen, CardsDrawTheirPreviewPixelForPixelAtThePicturesSize) {
    // The window grows with the density, 540 by 960 pixels and then 1080 by 1920, so its size in
    // inches stays the same while a card covers twice the pixels each way.
    for (float dpi : {160.0f, 320.0f}) {
        SCOPED_TRACE(dpi);
        ShellOptions options = WithFavourites();
        options.width = static_cast<int>(540 * dpi / 160);
        options.height = static_cast<int>(960 * dpi / 160);
        options.dpi = dpi;
        HomeRig rig(options);
        rig.StartUp();
        // Mint Candy is both in the favourites and in its own row, at the same size.
        std::vector<SequinButton*> cards;
        // Collected by hand because Card() would return just the first of the two.
        for (SequinButton* card : home_test::ButtonsUnder(rig.home().gameObject()))
            if (card->GetSequinJson().ID == "colors_mint") cards.push_back(card);
        ASSERT_EQ(cards.size(), 2u);
        const engine::Image& picture = *cards[0]->_homeImage.get();
        const engine::Rect& box = engine::RectTransform::Of(picture.gameObject())->rect();
        const engine::SpritePtr& shown = picture.overrideSprite();
        ASSERT_TRUE(shown);
        // The scene's canvas has one unit per pixel.
        EXPECT_NEAR(shown->rect().width, box.width, 1.0f);
        EXPECT_NEAR(shown->rect().height, box.height, 1.0f);
        // The longer side rounded up, plus one pixel of slack. Showing the full-size preview
        // itself would fail here if it is larger than the card.
        EXPECT_LE(shown->texture()->width(), static_cast<int>(std::ceil(std::max(box.width, box.height))) + 1)
            << "no larger than the card needs";
        // Compares the sprite pointers, not the pixels: equal pictures in two separate copies
        // would fail.
        EXPECT_EQ(cards[1]->_homeImage->overrideSprite(), shown) << "one copy for both cards";

        // The copy is the preview made smaller: their mean colours agree.
        const engine::SpritePtr preview = rig.scene.rmodel->GetSpecificSequinSprite("Mint Candy");
        // Pixels are four values each. The fourth is left out of the sum, so the mean covers the
        // three colour channels.
        auto mean = [](const engine::Texture& t) {
            glm::dvec3 sum(0);
            const auto& px = t.pixels();
            for (std::size_t i = 0; i < px.size(); i += 4) sum += glm::dvec3(px[i], px[i + 1], px[i + 2]);
            return sum / static_cast<double>(px.size() / 4);
        };
        const glm::dvec3 large = mean(*preview->texture()), small = mean(*shown->texture());
        // Scaling down averages neighbouring pixels, which moves the overall mean very little; 4
        // levels a channel leave room for rounding, while a wrong picture would likely differ by
        // more.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(small[c], large[c], 4.0) << "channel " << c;
    }
}
