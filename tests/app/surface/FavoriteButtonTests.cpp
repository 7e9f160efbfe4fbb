// The favourite button of the play screen: the design being played goes into the favourites
// that home lists, in their stored form, and out again; the button shows which holds.
#include "app/i18n/LocalizedText.h"
#include "app/records/JsonForm.h"
#include "app/surface/FavoriteButton.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "tests/app/surface/PlayRig.h"

#include <gtest/gtest.h>

using play_test::PlayRig;

namespace {

// Presses the favourite button in the play screen's extra menu and checks three places that must
// agree: the identifiers stored under "DeviceFavorite", the favourites row on home, and the
// button's own heart and label. The fixture's helpers each read one of these places, so a test can
// tell a design that was stored from one that is also shown. The menu has to be opened and settled
// before the button can be pressed, and opened again before its icon and label are read.
constexpr const char* kDesign = "faces_smile_wink";

class Favorites : public testing::Test {
protected:
    // Goes through the whole menu round: open, settle, press, settle. The menu is closed again
    // afterwards, so each call can start the same way.
    void PressFavorite() {
        rig.Click("ExtraButtons");
        rig.SettleMenu();
        rig.Click("FavoriteButton");
        rig.SettleMenu();
    }
    FavoriteButton& button() { return *rig.Extra("FavoriteButton").GetComponent<FavoriteButton>(); }
    // The identifiers stored under "DeviceFavorite", in their order.
    std::vector<std::string> Stored() {
        // Text that cannot be read fails the test at the next check and still returns an empty
        // list, so the caller goes on without touching a missing value.
        const auto stored = JsonForm::Read<SequinCategories>(rig.world().services().prefs().GetString("DeviceFavorite"));
        EXPECT_TRUE(stored);
        std::vector<std::string> ids;
        if (stored)
            for (const SequinInfo& s : stored->slimes) ids.push_back(s.identifier);
        return ids;
    }
    // The designs of home's favourites row; nullopt without the row.
    std::optional<std::vector<std::string>> FavoritesRow() {
        // Reads the cards that home shows, not the preferences. A missing row gives nullopt, which
        // differs from a row without cards, and the tests expect the row to vanish with its last
        // design.
        for (SequinCategoryHolder* row : rig.home().Rows()) {
            if (row->GetCategories().name != "Favorite") continue;
            std::vector<std::string> ids;
            for (SequinButton* card : home_test::ButtonsUnder(row->gameObject())) ids.push_back(card->GetSequinJson().ID);
            return ids;
        }
        return std::nullopt;
    }
    bool ShowsFilledHeart() {
        auto* icon = engine::ObjectSearch::FindComponent<engine::Image>(button().gameObject(), "Icon");
        // Compares sprite pointers, which relies on the library handing out the same sprite for
        // the same name.
        return icon->sprite() == engine::SpriteLibrary::Get(FavoriteButton::kRemoveSprite);
    }
    std::string LabelKey() {
        // The key is compared, not the shown text, so the check does not depend on the language
        // loaded.
        return engine::ObjectSearch::FindComponent<LocalizedText>(button().gameObject(), "Text")->key;
    }

    PlayRig rig;
};

}  // namespace

TEST_F(Favorites, APressAddsThePlayedDesignToHomesFavouritesRowAndASecondTakesItOut) {
    rig.Play(kDesign);
    EXPECT_FALSE(FavoritesRow()) << "no favourites yet: no row";
    PressFavorite();
    EXPECT_EQ(Stored(), std::vector<std::string>{kDesign});
    ASSERT_TRUE(FavoritesRow());
    EXPECT_EQ(*FavoritesRow(), std::vector<std::string>{kDesign});
    // The favourites have to come before the other rows, not just be among them.
    EXPECT_EQ(rig.home().Rows().front()->GetCategories().name, "Favorite");
    EXPECT_TRUE(button().ShowsFavorite());

    // The next time the menu opens the button says so.
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    EXPECT_TRUE(ShowsFilledHeart());
    EXPECT_EQ(LabelKey(), FavoriteButton::kRemoveKey);
    rig.Click("FavoriteButton");
    rig.SettleMenu();
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(FavoritesRow());
    EXPECT_FALSE(button().ShowsFavorite());
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    EXPECT_FALSE(ShowsFilledHeart());
    EXPECT_EQ(LabelKey(), FavoriteButton::kAddKey);
}

TEST_F(Favorites, TwoDesignsKeepTheOrderTheyWereAddedInAndTheRowOpensThem) {
    rig.Play(kDesign);
    PressFavorite();
    // A second design can only be picked from home, so the play screen is left first.
    rig.BackKey();
    rig.Settle();
    rig.Play("colors_blue_red");
    PressFavorite();
    EXPECT_EQ(Stored(), (std::vector<std::string>{kDesign, "colors_blue_red"}));
    ASSERT_TRUE(FavoritesRow());
    EXPECT_EQ(FavoritesRow()->size(), 2u);

    rig.BackKey();
    rig.Settle();
    // Only the first row is searched, since the same design may also have a card in another row
    // and the favourites' card is the one to press.
    SequinButton* card = home_test::ButtonOf(rig.home().Rows().front()->gameObject(), kDesign);
    ASSERT_NE(card, nullptr);
    rig.ClickPath(home_test::PathOf(*card));
    rig.Settle();
    EXPECT_EQ(rig.ui().currentSequinJson.ID, kDesign);
    EXPECT_TRUE(rig.ui().inGame());
}

TEST_F(Favorites, TheNotificationItSendsChangesNothingOnItsOwn) {
    rig.Play(kDesign);
    // The notification is sent by name without pressing the button. Storing the design is the
    // button's work, so neither the preference nor the row may change.
    rig.Run(R"({"cmd":"notify","name":"AddFavorite","data":[]})");
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(FavoritesRow());
}

TEST(FavoritesStored, AStartWithStoredFavouritesShowsTheRowAndTheButtonKnowsTheDesign) {
    std::string stored;
    {
        // The inner scope ends the first rig before the second is built; only the stored text
        // passes from one to the other.
        PlayRig first;
        first.Play(kDesign);
        first.Click("ExtraButtons");
        first.SettleMenu();
        first.Click("FavoriteButton");
        // Read straight after the click, without settling the menu: the press itself has to store
        // the design.
        stored = first.world().services().prefs().GetString("DeviceFavorite");
    }
    shell_test::ShellOptions options = play_test::SeenBefore();
    auto seen = options.stored;
    // The earlier callback is copied first and then called from the new one, so its preferences
    // are kept and the favourites are added after them. Calling options.stored here instead would
    // make the function call itself.
    options.stored = [seen, stored](engine::PlayerPrefs& prefs) {
        seen(prefs);
        prefs.SetString("DeviceFavorite", stored);
    };
    PlayRig rig(options);
    ASSERT_FALSE(rig.home().Rows().empty());
    EXPECT_EQ(rig.home().Rows().front()->GetCategories().name, "Favorite");
    rig.Play(kDesign);
    rig.Click("ExtraButtons");
    rig.SettleMenu();
    EXPECT_TRUE(rig.Extra("FavoriteButton").GetComponent<FavoriteButton>()->ShowsFavorite());
}
