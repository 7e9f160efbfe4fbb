// The music controls: the volume slider and the switch that runs the player's music mute.
#include "app/audio/MusicPanel.h"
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

// Builds a small settings screen with a slider and a switch, adds a MusicPanel to it and checks
// that the panel and the player stay in step. The panel finds and binds its controls when the
// screen is first shown, so the fixture leaves the screen hidden and each test calls Show after
// its own preparation. From there the slider is set directly and the switch is tapped by simulated
// touches, and the results are read from the knob, the track colour, the store and the music
// source. Fades need frames, so tests step time before they judge the sound.
constexpr float kInset = 3;

// The controls as a settings screen lays them out: a slider, and a switch whose knob rests
// against the trailing end of its track.
class MusicPanelTest : public testing::Test {
protected:
    // A list passed in replaces the default one entirely, so a fixture that gives its own entries
    // has no stored volume unless it names one.
    explicit MusicPanelTest(std::vector<engine::PlayerPrefs::Entry> stored = {{"Music Volume", 0.7f}}) : rig(stored) {
        rig.wmodel->music_volume_max = 0.5f;
        rig.MakePlayer("MainTheme");
        engine::World& w = rig.tw.world();
        engine::GameObject& canvas = engine::UiObject::CreateCanvas(w);
        screen = &engine::UiObject::Create(w, "Settings", &canvas);
        engine::UiObject::Fill(*screen);
        // Hidden before the panel is added, so that adding it does not bind yet.
        screen->SetActive(false);
        slider = &engine::Widgets::MakeSlider(*screen, "MusicSlider");
        engine::RectTransform::Of(slider->gameObject())->SetAnchoredPosition({0, 100});
        engine::GameObject& toggle = engine::UiObject::Create(w, "MusicSwitch", screen);
        engine::UiObject::Place(toggle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {80, 40});
        track = &toggle.AddComponent<engine::Image>();
        toggle.AddComponent<engine::Button>().SetTargetGraphic(track);
        engine::GameObject& knobObject = engine::UiObject::Create(w, "Knob", &toggle);
        knob = &engine::UiObject::Place(knobObject, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-kInset, 0}, {34, 34});
        // Keeps the knob from taking touches meant for the button on the track beneath it.
        knobObject.AddComponent<engine::Image>().raycastTarget = false;
        panel = &screen->AddComponent<MusicPanel>();
    }

    void Show() {
        screen->SetActive(true);
        rig.tw.Step();
    }
    void TapSwitch() {
        // The rectangle is read outside a frame, so the layout is brought up to date first; a
        // stale one would put the touch in the wrong place.
        engine::Canvas::Of(*screen)->UpdateLayout();
        const glm::vec2 at = engine::RectTransform::Of(track->gameObject())->WorldRect().center();
        // Press and release go into separate frames, so a tap costs two frames, which already
        // count towards the fade it starts.
        rig.tw.Touch(0, engine::TouchPhase::Began, at);
        rig.tw.Step();
        rig.tw.Touch(0, engine::TouchPhase::Ended, at);
        rig.tw.Step();
    }
    // Anchors, pivot and inset all change sides together. On the 80 wide track the 34 wide knob
    // spans 43 to 77 when on and 3 to 37 when off.
    void ExpectSwitch(bool on) {
        const float end = on ? 1.0f : 0.0f;
        EXPECT_EQ(knob->anchorMin(), glm::vec2(end, 0.5f));
        EXPECT_EQ(knob->anchorMax(), glm::vec2(end, 0.5f));
        EXPECT_EQ(knob->pivot(), glm::vec2(end, 0.5f));
        EXPECT_EQ(knob->anchoredPosition(), glm::vec2(on ? -kInset : kInset, 0));
        EXPECT_EQ(track->color(), on ? panel->onColor : panel->offColor);
    }
    engine::AudioSource& music() { return *rig.player->music; }

    audio_rig::AudioRig rig;
    engine::GameObject* screen = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* track = nullptr;
    engine::RectTransform* knob = nullptr;
    MusicPanel* panel = nullptr;
};

TEST_F(MusicPanelTest, BindsWhenFirstShownWithTheStoredVolumeAndTheSwitchOn) {
    EXPECT_FALSE(panel->_musicSlider) << "hidden: not bound yet";
    Show();
    EXPECT_EQ(panel->_musicSlider.get(), slider);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    ExpectSwitch(true);
    // Showing the screen a second time must not add another listener, or each slider move would be
    // handled twice.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 1u) << "bound once";
}

TEST_F(MusicPanelTest, TheSliderSetsTheMusicVolumeOnly) {
    Show();
    // Lets the 0.3 s fade-in finish, so the volume read below comes from the slider and not from a
    // fade still running.
    rig.tw.StepSeconds(0.5);
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(*rig.StoredFloat("Music Volume"), 0.3f);
    // 0.3 from the slider × 0.5 from the registry.
    EXPECT_FLOAT_EQ(music().volume(), 0.15f) << "times the registry's factor";
    EXPECT_FLOAT_EQ(rig.player->sfx->volume(), AudioAssistant::kDefaultSfxVolume);
}

TEST_F(MusicPanelTest, TheSwitchFadesTheMusicOutAndBackInAndStoresIt) {
    Show();
    rig.tw.StepSeconds(0.5);
    ASSERT_TRUE(music().isPlaying());
    TapSwitch();
    ExpectSwitch(false);
    EXPECT_EQ(rig.prefs().GetInt("Mute", -1), 1);
    // Twice the 0.1 s fade-out, after which the source has stopped.
    rig.tw.StepSeconds(0.2);
    EXPECT_FALSE(music().isPlaying());

    TapSwitch();
    ExpectSwitch(true);
    EXPECT_EQ(rig.prefs().GetInt("Mute", -1), 0);
    rig.tw.StepSeconds(0.5);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip()->name(), "MainTheme");
    // Back at the stored 0.7 × 0.5, so muting did not touch the stored volume.
    EXPECT_FLOAT_EQ(music().volume(), 0.35f);
}

class MutedStartPanel : public MusicPanelTest {
protected:
    MutedStartPanel() : MusicPanelTest({{"Mute", 1}}) {}
};

TEST_F(MutedStartPanel, StoredMuteShowsTheSwitchOffAndTheDefaultVolume) {
    Show();
    ExpectSwitch(false);
    // Only Mute was stored, so the slider shows the default that the player fell back to.
    EXPECT_FLOAT_EQ(slider->value(), AudioAssistant::kDefaultMusicVolume);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(MusicPanelTest, AMissingKnobWarnsOnceAndTheRestStillWorks) {
    // Renamed before the first Show, because the panel looks for its parts at that moment; under
    // the new name the knob is not found.
    knob->gameObject().SetName("Thumb");
    testing_support::LogCapture log;
    Show();
    Show();
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("a part is missing") != std::string::npos; }),
              1);
    // Without a knob the switch still mutes the player and recolours the track.
    TapSwitch();
    EXPECT_TRUE(rig.player->mute);
    EXPECT_EQ(track->color(), panel->offColor);
}

}  // namespace
}  // namespace audio_tests
