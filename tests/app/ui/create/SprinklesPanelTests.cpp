// The sprinkles step in the shell's scene: its "TopText", and its colour overlay whose three
// choices send their notifications (which change nothing) and give the strip back.
#include "app/base/SequinNotifications.h"
#include "app/i18n/LocalizedText.h"
#include "app/records/Color.h"
#include "app/records/JsonForm.h"
#include "app/ui/create/ColorPickerView.h"
#include "app/ui/create/SprinklesCreatingPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriangleColorPicker.h"
#include "engine/ui/UiObject.h"
#include "tests/app/surface/PlayRig.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::UiObject;
using play_test::PlayRig;

namespace {

// The image is added first because the button takes it as its target graphic. The three buttons
// made here land on the same centred 80 by 40 spot, which does no harm as the tests call Press()
// on the component and do not click by position.
engine::Button& OverlayButton(GameObject& parent, const char* name) {
    GameObject& o = UiObject::Create(parent.world(), name, &parent);
    UiObject::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 40});
    engine::Image& image = o.AddComponent<engine::Image>();
    engine::Button& button = o.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    return button;
}

class Sprinkles : public testing::Test {
protected:
    // Lays out the children first, then adds the panel to a switched-off screen, fills in its
    // overlay and button fields by hand, and opens it last, so that opening finds them set.
    Sprinkles() {
        GameObject& holder = *rig.world().Find("CanvasHolder");
        GameObject& screen = UiObject::Create(rig.world(), "SprinklesPanel", &holder);
        UiObject::Fill(screen);
        UiObject::Create(rig.world(), "TopText", &screen).AddComponent<engine::Text>();
        strip = &UiObject::Create(rig.world(), "Scroll View", &screen);
        strip->AddComponent<engine::ScrollRect>();
        overlay = &UiObject::Create(rig.world(), "ColorOverlay", &screen);
        UiObject::Fill(*overlay);
        // "Title" must be the overlay's child 0 and "Random" its child 1: the label test reads
        // them by index. The buttons follow them.
        UiObject::Create(rig.world(), "Title", overlay).AddComponent<engine::Text>();
        UiObject::Create(rig.world(), "Random", overlay).AddComponent<engine::Text>().gameObject()
            .AddComponent<LocalizedText>();
        multi = &OverlayButton(*overlay, "MultiButton");
        select = &OverlayButton(*overlay, "SelectButton");
        close = &OverlayButton(*overlay, "CloseColorButton");
        screen.SetActive(false);
        panel = &screen.AddComponent<SprinklesCreatingPanel>();
        panel->_colorButtonHolder.Reset(overlay);
        panel->_multiColor = multi;
        panel->_selectColor = select;
        panel->_closeColor = close;
        panel->ForceOpen();
        // Drops whatever building and opening the screen sent, so that a test can compare the
        // recorded names with a list of exactly one.
        rig.recorder->names.clear();
        rig.recorder->data.clear();
    }
    // Opening swaps the strip for the overlay and also turns on the picker, which is not a child
    // of the overlay, so its state is checked apart. ExpectClosed checks the reverse.
    void OpenOverlay() {
        panel->SetColorPicker(true);
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_FALSE(strip->activeSelf());
        EXPECT_TRUE(Picker().gameObject().activeSelf());
    }
    // The triangle belongs to the app's ColorPickerView, not to this screen, and is looked up
    // again at each call.
    engine::TriangleColorPicker& Picker() { return *rig.scene.app->GetView<ColorPickerView>()->_triangle; }
    void ExpectClosed() {
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FALSE(Picker().gameObject().activeSelf());
        EXPECT_TRUE(strip->activeSelf()) << "the strip comes back after every choice";
    }

    // Declared before the pointers, which refer to objects in its world and are good only while
    // the rig lives.
    PlayRig rig;
    GameObject* strip = nullptr;
    GameObject* overlay = nullptr;
    engine::Button* multi = nullptr;
    engine::Button* select = nullptr;
    engine::Button* close = nullptr;
    SprinklesCreatingPanel* panel = nullptr;
};

}  // namespace

TEST_F(Sprinkles, TheTopTextShowsOnlyWhenOneSprinkleIsLeft) {
    EXPECT_FALSE(panel->_topTite->gameObject().activeSelf()) << "three by default";
    // One is the count that shows the text; going on to two must hide it again, so the panel has
    // to act on each call and not just on the first.
    panel->SetTilte(1);
    EXPECT_TRUE(panel->_topTite->gameObject().activeSelf());
    panel->SetTilte(2);
    EXPECT_FALSE(panel->_topTite->gameObject().activeSelf());
}

TEST_F(Sprinkles, TheOverlayAsksForAColourOrManyAndLabelsItsRandomButtonMulti) {
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(overlay->GetChild(0)->GetComponent<engine::Text>()->text(), SprinklesCreatingPanel::kOverlayTitle);
    // The fixture adds the LocalizedText without a key, so "Multi" can only come from the panel,
    // and the text below is what that key gives in English.
    EXPECT_EQ(overlay->GetChild(1)->GetComponent<LocalizedText>()->key, "Multi");
    EXPECT_EQ(overlay->GetChild(1)->GetComponent<engine::Text>()->text(), "Many Colors");
}

TEST_F(Sprinkles, MultiSendsTrue) {
    OpenOverlay();
    multi->Press();
    // The whole list is compared, so opening the overlay must send nothing and the press must send
    // one notification.
    ASSERT_EQ(rig.recorder->names, std::vector<std::string>{SequinNotifications::SetTempSprinklesMulti});
    ExpectClosed();
}

TEST_F(Sprinkles, SelectSendsThePickersColourAsJson) {
    OpenOverlay();
    Picker().SetColor({0.2f, 0.4f, 0.6f, 1});
    // Read back from the picker instead of reusing the numbers above: the JSON is compared as
    // exact text, and rounding inside the picker would otherwise fail it.
    const glm::vec4 picked = Picker().color();
    select->Press();
    ASSERT_EQ(rig.recorder->names, std::vector<std::string>{SequinNotifications::SetTempSprinklesColor});
    // An ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(rig.recorder->data.size(), 1u);
    const std::string* text = NotifyArg<std::string>(rig.recorder->data.front(), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, JsonForm::Write(Color{picked.x, picked.y, picked.z, picked.w}));
    ExpectClosed();
}

TEST_F(Sprinkles, CloseSendsAnEmptyTypeAndGivesTheHeaderBack) {
    OpenOverlay();
    // Turned off first, so that the back button being usable at the end proves that closing gave
    // it back.
    rig.header().ButtonsState(false);
    close->Press();
    ASSERT_EQ(rig.recorder->names, std::vector<std::string>{SequinNotifications::SetTempSprinklesType});
    const std::string* text = NotifyArg<std::string>(rig.recorder->data.front(), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "");
    ExpectClosed();
    EXPECT_TRUE(rig.header()._backButton->interactable());
}
