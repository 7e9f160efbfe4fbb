// Clips by resource name and the lengths read from sound files.
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundFileProbe.h"
#include "engine/platform/Paths.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace audio_tests {
namespace {

using engine::AudioClip;
using engine::SoundFileProbe;
using platform_tests::TempFolder;

// One sound file given as its raw bytes, with the length the probe should report; nullopt means it
// should report none. The name becomes part of the test's name, so it is limited to letters and
// digits, and no two cases may share one.
struct ProbeCase {
    const char* name;
    std::string bytes;
    std::optional<double> seconds;
};

class ProbeLength : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeLength, ReadsTheHeaders) {
    // The file is written without an extension, so the probe has only the content to tell Wave
    // from Vorbis.
    TempFolder folder;
    const auto file = folder.Write("sound", GetParam().bytes);
    const auto seconds = SoundFileProbe::Length(file);
    // Comparing presence first, fatally, means both optionals hold a value whenever the lengths
    // are compared.
    ASSERT_EQ(seconds.has_value(), GetParam().seconds.has_value());
    if (seconds) {
        EXPECT_NEAR(*seconds, *GetParam().seconds, 1e-9);
    }
}

// Lengths are frames divided by rate: 12000 at 8000 Hz give 1.5 s, 96000 at 48000 Hz give 2.0 s.
// The wave with an inflated size must be measured by what it really holds, 4410 frames or 0.1 s.
// Literals with embedded zero bytes pass an explicit length, as the string would otherwise end at
// the first zero.
INSTANTIATE_TEST_SUITE_P(
    Files, ProbeLength,
    testing::Values(
        ProbeCase{"WaveMono16", Wave(22050), 0.5},
        ProbeCase{"WaveStereo8At8k", Wave(12000, {8000, 2, 8}), 1.5},
        ProbeCase{"WaveWithChunkBeforeFmt", Wave(96000, {48000, 2, 16}, true), 2.0},
        ProbeCase{"WaveClaimingMoreThanItHolds", Wave(4410, {}, false, 0xffffffffu / 2), 0.1},
        ProbeCase{"WaveWithoutFmt", std::string("RIFF\x10\0\0\0WAVEdata\0\0\0\0", 20), std::nullopt},
        ProbeCase{"Vorbis", Vorbis(88200), 2.0},
        ProbeCase{"VorbisAt48k", Vorbis(48000 * 24, 48000), 24.0},
        // Another stream's later page and a final page on which no packet ends are not the count.
        ProbeCase{"VorbisWithOtherStreamAndOpenPage",
                  Vorbis(44100) + OggPage(9, 999999, "x") + OggPage(7, ~std::uint64_t{0}, "y"), 1.0},
        ProbeCase{"OggThatIsNotVorbis", OggPage(7, 0, "OpusHead....") + OggPage(7, 48000, "z"), std::nullopt},
        ProbeCase{"TruncatedOgg", std::string("OggS\0\0", 6), std::nullopt},
        ProbeCase{"NotASound", "plain text, no sound", std::nullopt}),
    [](const testing::TestParamInfo<ProbeCase>& p) { return std::string(p.param.name); });

TEST(ProbeLength, MissingFileHasNone) { EXPECT_FALSE(SoundFileProbe::Length("/nonexistent/Click.wav")); }

// The assets folder is a process-wide setting, so each test points it at its own temporary folder
// and clears it afterwards. The destructor body runs before the members are destroyed, so the
// setting never outlasts the folder object.
class ClipsFromResources : public testing::Test {
protected:
    ClipsFromResources() { engine::Paths::SetAssetsDir(assets.path()); }
    ~ClipsFromResources() override { engine::Paths::SetAssetsDir({}); }
    TempFolder assets;
    engine::NullAudioDevice device;
};

TEST_F(ClipsFromResources, FolderListsEverySoundByNameInResourceOrder) {
    // Written out of alphabetical order, so the sorted result has to come from LoadAll.
    assets.Write("Sfx/liquiMain.wav", Wave(44100 * 3));
    assets.Write("Sfx/Click.wav", Wave(441));
    // The two Click files differ in length, 441 frames or 0.01 s against 4410 or 0.1 s, which
    // shows which of them was taken.
    assets.Write("Sfx/Click.ogg", Vorbis(4410));  // .ogg comes first for the same name
    assets.Write("Sfx/Cheers.wav", Wave(66150));
    assets.Write("Sfx/readme.txt", "not a sound");
    // Neither the text file nor the sound in the nested folder may appear, which leaves three
    // clips from six files.
    assets.Write("Sfx/Nested/Deep.wav", Wave(10));
    const auto clips = AudioClip::LoadAll(device, "Sfx");
    // Fatal, because the loop uses the clip index to read a table of three entries.
    ASSERT_EQ(clips.size(), 3u);
    const struct {
        const char* name;
        const char* file;
        double seconds;
    } expected[] = {{"Cheers", "Cheers.wav", 1.5}, {"Click", "Click.ogg", 0.1}, {"liquiMain", "liquiMain.wav", 3.0}};
    for (std::size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i]->name(), expected[i].name);
        EXPECT_EQ(clips[i]->file(), assets / "Sfx" / expected[i].file);
        EXPECT_NEAR(clips[i]->length(), expected[i].seconds, 1e-9) << expected[i].name;
    }
}

TEST_F(ClipsFromResources, MissingSoundsAndFoldersGiveNothingAndAMissingSoundWarns) {
    testing_support::LogCapture log;
    EXPECT_TRUE(AudioClip::LoadAll(device, "Music").empty());
    // A folder that does not exist is an ordinary empty result and logs nothing, unlike the single
    // missing clip below. This has to be checked before that clip adds its warning.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(AudioClip::Load(device, "Sfx/Click"), nullptr);
    EXPECT_TRUE(log.Contains("no sound resource \"Sfx/Click\""));
    EXPECT_EQ(AudioClip::Load(device, "../Sfx/Click"), nullptr);
}

TEST_F(ClipsFromResources, UnreadableLengthIsReported) {
    assets.Write("Sfx/Broken.wav", "RIFF but nothing else");
    testing_support::LogCapture log;
    const auto clip = AudioClip::Load(device, "Sfx/Broken");
    // An unreadable header does not prevent the clip from being made: it exists with length 0, and
    // the log says why.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length(), 0);
    EXPECT_TRUE(log.Contains("cannot tell how long"));
}

// The shipped sounds come from sox; their headers must read as what the recipes make.
TEST(ShippedClips, LengthsOfTheGeneratedSounds) {
    const char* dir = std::getenv("SEQUINS_ASSETS_DIR");
    ASSERT_NE(dir, nullptr);
    engine::Paths::SetAssetsDir(dir);
    engine::NullAudioDevice device;
    const auto music = AudioClip::LoadAll(device, "Music");
    const auto sfx = AudioClip::LoadAll(device, "Sfx");
    // Cleared before the assertions, since a fatal one leaves the test at once and later tests
    // would inherit the shipped folder.
    engine::Paths::SetAssetsDir({});
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->name(), "MainTheme");
    EXPECT_NEAR(music[0]->length(), 24.0, 0.01);
    ASSERT_EQ(sfx.size(), 5u);
    for (const auto& clip : sfx) EXPECT_GT(clip->length(), 0.01) << clip->name();
}

}  // namespace
}  // namespace audio_tests
