// The effect-volume control: slider, mute button, sprites, and what reaches the player.
#include "app/audio/SoundPanel.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"
#include "tests/app/audio/AudioRig.h"

#include <gtest/gtest.h>

namespace audio_tests {
namespace {

// Each call builds its own 2 by 2 texture and a sprite on it, so the three pictures of the fixture
// are distinct objects and the comparisons on picture->sprite() can tell them apart.
engine::SpritePtr Picture(const char* name) {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(2, 2), name);
}

// The card as a settings screen lays it out: the speaker button (its picture "Mute" and the
// crossed-out overlay "Image") beside the slider.
class SoundPanelTest : public testing::Test {
protected:
    // The stored preferences come in as an argument so that a derived fixture can start from
    // another volume; they reach the rig before MakePlayer and the panel read them. By default the
    // volume is 0.6.
    explicit SoundPanelTest(std::vector<engine::PlayerPrefs::Entry> stored = {{"SFX Volume", 0.6f}}) : rig(stored) {
        rig.MakePlayer();
        engine::World& w = rig.tw.world();
        engine::GameObject& canvas = engine::UiObject::CreateCanvas(w);
        card = &engine::UiObject::Create(w, "Sound", &canvas);
        engine::UiObject::Place(*card, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 80});
        // Hidden before the panel is added, so nothing binds until Show. A test can still change
        // the panel's sprites in between, as the missing-sprite test does.
        card->SetActive(false);
        // Creation order is what the helpers rely on: this is the card's child 0, and below it the
        // icon is child 0 and the overlay child 1.
        engine::GameObject& button = engine::UiObject::Create(w, "MuteButton", card);
        engine::UiObject::Place(button, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {60, 60});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        engine::GameObject& icon = engine::UiObject::Create(w, "Mute", &button);
        engine::UiObject::Fill(icon);
        picture = &icon.AddComponent<engine::Image>();
        // The icon fills the button and lies over it. With raycasts off here and on the overlay, a
        // touch hits the button's own Image.
        picture->raycastTarget = false;
        picture->SetSprite(original);
        engine::GameObject& overlay = engine::UiObject::Create(w, "Image", &button);
        engine::UiObject::Fill(overlay);
        overlay.AddComponent<engine::Image>().raycastTarget = false;
        slider = &engine::Widgets::MakeSlider(*card, "Slider");
        engine::RectTransform::Of(slider->gameObject())->SetAnchoredPosition({60, 0});
        panel = &card->AddComponent<SoundPanel>();
        panel->mute = muteSprite;
        panel->speaker = speakerSprite;
    }

    // Activating starts the binding, and the frame after it lets that work finish before a test
    // reads the slider or the picture.
    void Show() {
        card->SetActive(true);
        rig.tw.Step();
    }
    // Touches the middle of the object with finger 0. Layout is updated first, because the world
    // rectangle is read from it, and the two phases go into separate frames so that press and
    // release are both seen.
    void Tap(engine::GameObject& object) {
        canvasOf(object).UpdateLayout();
        const glm::vec2 at = engine::RectTransform::Of(object)->WorldRect().center();
        rig.tw.Touch(0, engine::TouchPhase::Began, at);
        rig.tw.Step();
        rig.tw.Touch(0, engine::TouchPhase::Ended, at);
        rig.tw.Step();
    }
    static engine::Canvas& canvasOf(engine::GameObject& object) { return *engine::Canvas::Of(object); }
    engine::GameObject& MuteButton() { return *card->GetChild(0); }
    // Reads the overlay's own switch, which the panel sets, not whether its parents are active.
    bool OverlayShown() { return MuteButton().GetChild(1)->activeSelf(); }
    // The fallback of -1 is no possible volume, so a key that was never written cannot pass for a
    // stored 0.
    float Stored() { return rig.prefs().GetFloat("SFX Volume", -1); }

    audio_rig::AudioRig rig;
    engine::GameObject* card = nullptr;
    engine::Image* picture = nullptr;
    engine::Slider* slider = nullptr;
    SoundPanel* panel = nullptr;
    // These initialisers run before the constructor's body, which hands the sprites to the icon
    // and the panel.
    engine::SpritePtr original = Picture("template");
    engine::SpritePtr muteSprite = Picture("mute");
    engine::SpritePtr speakerSprite = Picture("speaker");
};

TEST_F(SoundPanelTest, BindsWhenFirstShownWithTheSliderAtTheStoredVolume) {
    EXPECT_FALSE(panel->_soundSlider) << "hidden: not bound yet";
    Show();
    EXPECT_EQ(panel->_soundSlider.get(), slider);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(picture->sprite(), speakerSprite);
    EXPECT_FALSE(panel->_muteBool);
    // Hiding and showing again must not add a second listener, or one slider move would be handled
    // twice.
    card->SetActive(false);
    card->SetActive(true);
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 1u) << "bound once";
}

TEST_F(SoundPanelTest, TheSliderSetsTheEffectVolume) {
    Show();
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(Stored(), 0.3f);
    EXPECT_FLOAT_EQ(rig.player->sfx->volume(), 0.3f);
    EXPECT_FLOAT_EQ(rig.player->LoopedSfx->volume(), 0.3f);
    // The music stands at 0.25, which differs from both the stored 0.6 and the new 0.3, so a write
    // of either to it would show.
    EXPECT_FLOAT_EQ(rig.player->music->volume(), 0.25f) << "the music is not this control's";
}

struct SnapCase {
    float value;
    // Expected both on the slider and in the preferences: a snapped value is written back to the
    // control as well as stored.
    float shown;
    bool muted;
};

class SliderSnap : public SoundPanelTest, public testing::WithParamInterface<SnapCase> {};

// Setting 0.005 must leave 0 on the slider, 0 in the store and the muted picture; 0.011 stays
// 0.011 with the speaker.
TEST_P(SliderSnap, AtOrBelowAHundredthSnapsToZeroAndShowsMuted) {
    Show();
    slider->SetValue(GetParam().value);
    EXPECT_FLOAT_EQ(slider->value(), GetParam().shown);
    EXPECT_FLOAT_EQ(Stored(), GetParam().shown);
    EXPECT_EQ(panel->_muteBool, GetParam().muted);
    EXPECT_EQ(OverlayShown(), GetParam().muted);
    EXPECT_EQ(picture->sprite(), GetParam().muted ? muteSprite : speakerSprite);
}

// The limit itself belongs to the muted side: 0.01 snaps, 0.011 does not.
INSTANTIATE_TEST_SUITE_P(Values, SliderSnap,
                         testing::Values(SnapCase{0.01f, 0, true}, SnapCase{0.005f, 0, true}, SnapCase{0, 0, true},
                                         SnapCase{0.011f, 0.011f, false}, SnapCase{1, 1, false}));

TEST_F(SoundPanelTest, PressingTheTrackAtItsStartMutes) {
    Show();
    canvasOf(*card).UpdateLayout();
    const engine::Rect track = engine::RectTransform::Of(slider->gameObject())->WorldRect();
    // One unit inside the left edge, so the touch still lands on the slider. The result must be
    // exactly 0, not a small remainder.
    rig.tw.Touch(0, engine::TouchPhase::Began, {track.x + 1, track.center().y});
    rig.tw.Step();
    rig.tw.Touch(0, engine::TouchPhase::Ended, {track.x + 1, track.center().y});
    rig.tw.Step();
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(panel->_muteBool);
}

TEST_F(SoundPanelTest, TheMuteButtonMutesThenRestoresALowVolumeToAFifth) {
    Show();
    Tap(MuteButton());
    EXPECT_TRUE(panel->_muteBool);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(picture->sprite(), muteSprite);
    // The second press does not bring back the 0.6 from before the mute. It finds the slider at 0
    // and raises it to 0.2.
    Tap(MuteButton());
    EXPECT_FALSE(panel->_muteBool);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_FLOAT_EQ(Stored(), 0.2f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(picture->sprite(), speakerSprite);
}

class SilentStartPanel : public SoundPanelTest {
protected:
    SilentStartPanel() : SoundPanelTest({{"SFX Volume", 0.0f}}) {}
};

TEST_F(SilentStartPanel, AStoredZeroShowsMutedFromTheStart) {
    Show();
    EXPECT_TRUE(panel->_muteBool);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(picture->sprite(), muteSprite);
}

TEST_F(SoundPanelTest, AMissingSpriteKeepsThePicture) {
    // Cleared before the first showing. Muting then still changes the state, but the icon keeps
    // the speaker picture it got in Show instead of going blank.
    panel->mute = nullptr;
    Show();
    Tap(MuteButton());
    EXPECT_TRUE(panel->_muteBool);
    EXPECT_EQ(picture->sprite(), speakerSprite) << "kept the picture it had";
}

}  // namespace
}  // namespace audio_tests
