// Choosing the design the app opens at start, on the shipped catalogue.
#include "app/model/RModel.h"
#include "app/records/JsonForm.h"
#include "app/ui/shell/LandingDesign.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Checks LandingDesign::Choose, which picks the design to open from the stored preferences and the
// model's LandingPageSequinName. A stored design wins, then the catalogue is searched by shape,
// and no match gives an empty result. The model object is declared before the component that is
// added to it, since members are built in that order.
class LandingDesignTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    engine::GameObject& model = tw.world().CreateObject("Model");
    RModel& runtime = model.AddComponent<RModel>(tw.world().services());
    engine::PlayerPrefs prefs{std::filesystem::path()};
};

}  // namespace

TEST_F(LandingDesignTest, TheStoredDesignComesFirst) {
    SequinJson stored;
    stored.ID = "patterns_dots";
    stored.deafult = true;
    prefs.SetString(LandingDesign::kStoredKey, JsonForm::Write(stored));
    // The shape name would give "animals_cat" by itself, so getting the stored record back shows
    // which source comes first.
    runtime.LandingPageSequinName = "Cat";
    EXPECT_EQ(LandingDesign::Choose(prefs, runtime), stored);
}

TEST_F(LandingDesignTest, WithoutAStoredDesignTheShapeNamesTheFirstCatalogueEntryOfThatShape) {
    struct Case {
        const char* shape;
        const char* id;  // "" for none
    };
    // "Unicorn" is a shape no catalogue entry has, and an empty name matches none either. Both
    // must give no design instead of some default one.
    for (const Case c : {Case{"Cat", "animals_cat"}, Case{"Heart", "trend_rainbow_heart"},
                         Case{"FullScreen", "trend_kitty_party"}, Case{"Unicorn", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.shape);
        runtime.LandingPageSequinName = c.shape;
        const std::optional<SequinJson> design = LandingDesign::Choose(prefs, runtime);
        ASSERT_EQ(design.has_value(), *c.id != '\0');
        // An empty optional must not be read, so the cases that expect none stop here.
        if (!design) continue;
        EXPECT_EQ(design->ID, c.id);
        EXPECT_EQ(design->ShapeName, c.shape);
        EXPECT_TRUE(design->deafult);
    }
}

TEST_F(LandingDesignTest, AStoredTextThatIsNoDesignFallsBackToTheShapeWithAWarning) {
    prefs.SetString(LandingDesign::kStoredKey, "{not json");
    runtime.LandingPageSequinName = "Cat";
    // The capture has to exist before Choose runs, or the warning would be missed.
    testing_support::LogCapture log;
    const std::optional<SequinJson> design = LandingDesign::Choose(prefs, runtime);
    ASSERT_TRUE(design);
    EXPECT_EQ(design->ID, "animals_cat");
    EXPECT_TRUE(log.Contains("is not a design"));
}
