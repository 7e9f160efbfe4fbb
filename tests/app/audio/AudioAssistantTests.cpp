// The sound player: stored volumes, one-shots, the looped effect, music fades and the mute
// switch, heard through the silent device in frame time.
#include "tests/app/audio/AudioRig.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace audio_tests {
namespace {

using audio_rig::AudioRig;
using engine::PlayerPrefs;

// Drives a real AudioAssistant through an AudioRig and checks what comes out: the voices of the
// silent device, the player's own sources, the preference store and captured log lines. A test
// seeds the store, makes the player, calls it and then steps frames, because fades and clip
// positions advance with frame time. The rig's clips have known lengths, so expected positions and
// endings follow from the number of frames stepped. The music tests share one fixture whose full
// volume is 0.25, and their fade expectations are fractions of it.
constexpr float kTolerance = 1e-5f;
constexpr int kFadeOutFrames = 6;  // 0.1 s at 60 frames a second
constexpr int kFadeInFrames = 18;  // 0.3 s

struct StartCase {
    const char* name;
    std::vector<PlayerPrefs::Entry> stored;
    float music, sfx;
    bool mute;
};

class PlayerStart : public testing::TestWithParam<StartCase> {};

TEST_P(PlayerStart, StoresAndAppliesTheVolumes) {
    AudioRig rig(GetParam().stored);
    // Set before the player is made, because the volumes are checked right after with no frame in
    // between.
    rig.wmodel->music_volume_max = 0.5f;
    AudioAssistant& player = rig.MakePlayer();
    // StoredFloat gives an empty optional for a missing key, so the FirstStart row also proves
    // that the defaults are written to the store.
    EXPECT_EQ(rig.StoredFloat("Music Volume"), GetParam().music);
    EXPECT_EQ(rig.StoredFloat("SFX Volume"), GetParam().sfx);
    EXPECT_FLOAT_EQ(player.music->volume(), GetParam().music * 0.5f);
    EXPECT_FLOAT_EQ(player.sfx->volume(), GetParam().sfx);
    EXPECT_FLOAT_EQ(player.LoopedSfx->volume(), GetParam().sfx);
    EXPECT_EQ(player.mute, GetParam().mute);
}

// A stored Mute of 2 counts as not muted, and volumes outside 0 to 1 are clamped both in the store
// and on the sources: 3.0 becomes 1.0 and -1.0 becomes 0.0. The literal types matter, since the
// rig stores an int entry with SetInt and a float entry with SetFloat.
INSTANTIATE_TEST_SUITE_P(
    Stores, PlayerStart,
    testing::Values(StartCase{"FirstStart", {}, 0.5f, 0.4f, false},
                    StartCase{"StoredBefore", {{"Music Volume", 0.8f}, {"SFX Volume", 0.1f}, {"Mute", 1}}, 0.8f, 0.1f, true},
                    StartCase{"MuteOtherThanOne", {{"Mute", 2}}, 0.5f, 0.4f, false},
                    StartCase{"OutOfRange", {{"Music Volume", 3.0f}, {"SFX Volume", -1.0f}}, 1.0f, 0.0f, false}),
    [](const testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

TEST(AudioAssistant, ShotsOverlapAtTheEffectVolumeAndEndWithTheirClips) {
    AudioRig rig;
    AudioAssistant& player = rig.MakePlayer();
    player.ChangeSFXVolume(0.7f);
    player.Shot("Cheers");
    rig.tw.Step(30);
    player.Shot("Cheers");
    auto cheers = rig.voicesOf("Cheers");
    ASSERT_EQ(cheers.size(), 2u);
    EXPECT_FLOAT_EQ(cheers[0].volume, 0.7f);
    EXPECT_FALSE(cheers[0].loop);
    // The first shot is now 61 frames old, past the 60 frames of its 1 s clip; the second is 31
    // frames old and still sounds.
    rig.tw.Step(31);
    EXPECT_EQ(rig.voicesOf("Cheers").size(), 1u) << "the first one ended after its second";
}

TEST(AudioAssistant, AMissingEffectPlaysNothingWithOneDebugTrace) {
    AudioRig rig;
    AudioAssistant& player = rig.MakePlayer();
    // Enabled after the player is made, with the capture opened just before the call, so the
    // single line counted comes from Shot. The rig's destructor turns debug logging off again.
    engine::Log::SetDebugEnabled(true);
    testing_support::LogCapture log;
    player.Shot("Clack");
    EXPECT_TRUE(rig.voices().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("File Does Not Exist in SFX array Clack"), std::string::npos);
}

TEST(AudioAssistant, PlayLoopedKeepsTheSameLoopReplaysWithEmptyAndReplacesWithAnother) {
    AudioRig rig;
    AudioAssistant& player = rig.MakePlayer();
    player.PlayLooped("SequinMotion");
    // Half a second in, so a restart would show as position 0 instead of 0.5.
    rig.tw.Step(30);
    player.PlayLooped("SequinMotion");
    ASSERT_EQ(rig.voicesOf("SequinMotion").size(), 1u);
    EXPECT_NEAR(rig.voicesOf("SequinMotion")[0].position, 0.5, 1e-6) << "not restarted";
    EXPECT_TRUE(rig.voicesOf("SequinMotion")[0].loop);
    EXPECT_FLOAT_EQ(rig.voicesOf("SequinMotion")[0].volume, 0.4f);

    player.PlayLooped("");
    ASSERT_EQ(rig.voicesOf("SequinMotion").size(), 1u);
    EXPECT_EQ(rig.voicesOf("SequinMotion")[0].position, 0) << "\"\" replays the remembered loop";
    EXPECT_EQ(player.CurrentLoop, "SequinMotion");

    player.PlayLooped("liquiMain");
    EXPECT_TRUE(rig.voicesOf("SequinMotion").empty());
    EXPECT_EQ(rig.voicesOf("liquiMain").size(), 1u);
    // 200 frames are about 3.33 s, so a one-shot of this 3 s clip would have ended by now.
    rig.tw.Step(200);
    EXPECT_EQ(rig.voicesOf("liquiMain").size(), 1u) << "loops past its 3 s";
}

TEST(AudioAssistant, StopLoopedSilencesTheLoopAndForgetsIt) {
    AudioRig rig;
    AudioAssistant& player = rig.MakePlayer();
    player.PlayLooped("SequinMotion");
    player.StopLooped();
    EXPECT_FALSE(player.LoopedSfx->isPlaying());
    EXPECT_EQ(player.CurrentLoop, "");
    // The same name again must start from 0: had StopLooped kept CurrentLoop, this request could
    // pass for the loop already playing.
    player.PlayLooped("SequinMotion");
    EXPECT_TRUE(player.LoopedSfx->isPlaying());
    EXPECT_EQ(rig.voicesOf("SequinMotion")[0].position, 0);
}

TEST(AudioAssistant, AMissingLoopAskedForEveryFrameTracesOnce) {
    AudioRig rig;
    AudioAssistant& player = rig.MakePlayer();
    engine::Log::SetDebugEnabled(true);
    testing_support::LogCapture log;
    // A caller may repeat its request every frame, so a missing clip must not fill the log: ten
    // requests, one line.
    for (int i = 0; i < 10; ++i) {
        player.PlayLooped("Rustle");
        rig.tw.Step();
    }
    EXPECT_TRUE(rig.voices().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioAssistant, ChangingTheVolumesStoresThemAndAppliesTheMusicFactor) {
    AudioRig rig;
    rig.wmodel->music_volume_max = 0.8f;
    AudioAssistant& player = rig.MakePlayer();
    player.ChangeMusicVolume(0.25f);
    player.ChangeSFXVolume(0.9f);
    EXPECT_EQ(rig.StoredFloat("Music Volume"), 0.25f);
    EXPECT_EQ(rig.StoredFloat("SFX Volume"), 0.9f);
    // The factor reaches the source but not the store: 0.25 × 0.8 = 0.2 is heard while 0.25 stays
    // stored. Effects have no such factor.
    EXPECT_FLOAT_EQ(player.music->volume(), 0.2f);
    EXPECT_FLOAT_EQ(player.sfx->volume(), 0.9f);
    EXPECT_FLOAT_EQ(player.LoopedSfx->volume(), 0.9f);
}

// ---- Music ----

class MusicTest : public testing::Test {
protected:
    // The body runs after the member initialisers, so the player already exists when the factor
    // changes. The tests still reach 0.25, which holds only if the factor is read again when music
    // fades in.
    MusicTest() { rig.wmodel->music_volume_max = 0.5f; }
    // Full volume: 0.5 stored × 0.5.
    static constexpr float kFull = 0.25f;

    float MusicVolume() { return player.music->volume(); }
    std::string MusicClip() { return player.music->clip() ? player.music->clip()->name() : ""; }
    // The music volume after each of `frames` frames.
    std::vector<float> Volumes(int frames) {
        // Element i is the volume after i + 1 frames, which is why the expectations below use i +
        // 1.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            rig.tw.Step();
            out.push_back(MusicVolume());
        }
        return out;
    }

    // Must stay declared before player, whose initialiser calls MakePlayer on it.
    AudioRig rig;
    AudioAssistant& player = rig.MakePlayer();
};

TEST_F(MusicTest, FadesInOverAThirdOfASecondToTheFullVolume) {
    player.PlayMusic("MainTheme");
    EXPECT_EQ(MusicClip(), "MainTheme") << "nothing played before: no fade-out";
    EXPECT_TRUE(player.music->isPlaying());
    EXPECT_EQ(MusicVolume(), 0);
    const std::vector<float> v = Volumes(kFadeInFrames);
    // A linear ramp: the first frame gives 0.25 × 1/18, about 0.014. The last frame is checked
    // apart, with the tighter comparison, because it must land on the full volume.
    for (int i = 0; i < kFadeInFrames - 1; ++i)
        EXPECT_NEAR(v[i], kFull * static_cast<float>(i + 1) / kFadeInFrames, kTolerance) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(v.back(), kFull) << "full after 0.3 s";
    EXPECT_TRUE(rig.voicesOf("MainTheme")[0].loop);
}

TEST_F(MusicTest, CrossFadesOutFromTheFullVolumeOverATenthThenIn) {
    player.PlayMusic("MainTheme");
    // 60 frames, well past the 18 of the fade-in, so the fade-out starts from the full volume.
    rig.tw.StepSeconds(1);
    ASSERT_FLOAT_EQ(MusicVolume(), kFull);
    player.PlayMusic("Calm");
    const std::vector<float> out = Volumes(kFadeOutFrames - 1);
    // The old track falls by a sixth of full per frame, from 0.25 × 5/6 after the first frame to
    // 0.25 × 1/6 after the fifth. The sixth frame swaps the clip at volume 0.
    for (int i = 0; i < kFadeOutFrames - 1; ++i) {
        EXPECT_NEAR(out[i], kFull * static_cast<float>(kFadeOutFrames - 1 - i) / kFadeOutFrames, kTolerance)
            << "frame " << i + 1;
        EXPECT_EQ(MusicClip(), "MainTheme");
    }
    rig.tw.Step();
    EXPECT_EQ(MusicClip(), "Calm") << "switched 0.1 s after the call";
    EXPECT_EQ(MusicVolume(), 0);
    EXPECT_EQ(rig.voicesOf("MainTheme").size(), 0u);
    const std::vector<float> in = Volumes(kFadeInFrames);
    EXPECT_NEAR(in[kFadeInFrames / 2 - 1], kFull / 2, kTolerance);
    EXPECT_FLOAT_EQ(in.back(), kFull);
    EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
    EXPECT_NEAR(rig.voicesOf("Calm")[0].position, kFadeInFrames * engine::kFixedStep, 1e-6)
        << "the last clip of that name";
    // The registry holds two clips named "Calm", of 20 s and 30 s; the length tells which one was
    // picked.
    EXPECT_EQ(player.music->clip()->length(), 30.0);
}

TEST_F(MusicTest, TheSameTrackWhilePlayingIsLeftAlone) {
    player.PlayMusic("MainTheme");
    rig.tw.StepSeconds(1);
    player.PlayMusic("MainTheme");
    rig.tw.Step();
    EXPECT_FLOAT_EQ(MusicVolume(), kFull);
    // 61 frames without a break: a restart would have put the position back near 0.
    EXPECT_NEAR(rig.voicesOf("MainTheme")[0].position, 1.0 + engine::kFixedStep, 1e-6);
}

TEST_F(MusicTest, AMissingTrackFadesTheMusicOutAndStopsItWithOneTrace) {
    player.PlayMusic("MainTheme");
    rig.tw.StepSeconds(1);
    engine::Log::SetDebugEnabled(true);
    testing_support::LogCapture log;
    player.PlayMusic("Polka");
    // One frame more than the fade-out, so the stop at its end has happened too.
    rig.tw.Step(kFadeOutFrames + 1);
    EXPECT_FALSE(player.music->isPlaying());
    EXPECT_TRUE(rig.voices().empty());
    EXPECT_EQ(player.currentTrack, "Polka");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Polka"), std::string::npos);
}

TEST_F(MusicTest, AnEmptyTrackFadesOutAndKeepsTheTrackAskedForBefore) {
    player.PlayMusic("MainTheme");
    rig.tw.StepSeconds(1);
    player.PlayMusic("");
    rig.tw.Step(kFadeOutFrames + 1);
    EXPECT_FALSE(player.music->isPlaying());
    // Unlike a missing name, an empty one does not replace currentTrack, the track that unmuting
    // goes back to.
    EXPECT_EQ(player.currentTrack, "MainTheme");
}

TEST_F(MusicTest, MuteFadesOutStoresAndSavesUnmuteFadesTheTrackBackIn) {
    player.PlayMusic("MainTheme");
    rig.tw.StepSeconds(1);
    player.MuteButton();
    EXPECT_TRUE(player.mute);
    EXPECT_EQ(rig.prefs().GetInt("Mute", -1), 1);
    // A second PlayerPrefs reads the file itself, so this passes only if the value has already
    // left memory. The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs(rig.prefsFile()).GetInt("Mute", -1), 1) << "the switch is saved at once";
    rig.tw.Step(kFadeOutFrames + 1);
    EXPECT_TRUE(rig.voices().empty());

    // Asked for while muted: nothing sounds, but the request is remembered, and unmuting below
    // starts "Calm" rather than "MainTheme".
    player.PlayMusic("Calm");
    rig.tw.StepSeconds(1);
    EXPECT_TRUE(rig.voices().empty()) << "muted music stays silent";

    player.MuteButton();
    EXPECT_FALSE(player.mute);
    EXPECT_EQ(rig.prefs().GetInt("Mute", -1), 0);
    // Nothing was playing, so there is no fade-out to wait for: the clip is in place at once and
    // the 18 frames of fade-in start from 0.
    EXPECT_EQ(MusicClip(), "Calm");
    EXPECT_EQ(MusicVolume(), 0);
    rig.tw.Step(kFadeInFrames);
    EXPECT_FLOAT_EQ(MusicVolume(), kFull);
}

TEST(AudioAssistantStart, PlaysTheStartTrackUnlessMutedAndUnmutePlaysItThen) {
    AudioRig rig({{"Mute", 1}});
    AudioAssistant& player = rig.MakePlayer("MainTheme");
    rig.tw.StepSeconds(1);
    EXPECT_TRUE(rig.voices().empty());
    // The start track is recorded even though mute keeps it silent; that record is what MuteButton
    // plays next.
    EXPECT_EQ(player.currentTrack, "MainTheme");
    player.MuteButton();
    rig.tw.StepSeconds(1);
    EXPECT_EQ(rig.voicesOf("MainTheme").size(), 1u);
}

TEST(AudioAssistantStart, UnmutingBeforeAnyTrackWasAskedForPlaysNothing) {
    AudioRig rig({{"Mute", 1}});
    AudioAssistant& player = rig.MakePlayer();
    player.MuteButton();
    rig.tw.StepSeconds(1);
    EXPECT_TRUE(rig.voices().empty());
}

}  // namespace
}  // namespace audio_tests
