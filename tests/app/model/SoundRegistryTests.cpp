// The registry's sounds: LoadAudioData from the resource folders and GetSoundByName.
#include "engine/audio/AudioClip.h"
#include "tests/app/model/ModelFixture.h"
#include "tests/engine/audio/SoundFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace model_tests {
namespace {

using audio_tests::Vorbis;
using audio_tests::Wave;

// Reduces clips to their names in list order, so that one comparison checks content, order and
// count. The pointers must not be null, since each is dereferenced.
std::vector<std::string> Names(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    std::vector<std::string> names;
    for (const auto& clip : clips) names.push_back(clip->name());
    return names;
}

TEST_F(ModelFixture, LoadAudioDataFillsMusicAndEffectsInResourceOrder) {
    // The argument counts samples, at 44100 a second: 44100 * 24 gives the 24.0 seconds checked
    // below, and the 88200 of SequinMotion give 2.0.
    assets.Write("Music/Theme.ogg", Vorbis(44100 * 24));
    assets.Write("Music/Calm.wav", Wave(44100));
    assets.Write("Sfx/SequinMotion.wav", Wave(88200));
    assets.Write("Sfx/Click.wav", Wave(2205));
    assets.Write("Sfx/liquiMain.wav", Wave(132300));
    assets.Write("Sfx/Cheers.wav", Wave(44100));
    // Shares its stem with Click.wav. If the loader ignored the extension, "Click" would appear
    // twice in the list.
    assets.Write("Sfx/Click.txt", "not a sound");
    registry.LoadAudioData();
    EXPECT_EQ(Names(registry.MusicClips), (std::vector<std::string>{"Calm", "Theme"}));
    // The files were written in another order than this. The order is by character code, where
    // capitals come before small letters, so "liquiMain" follows "SequinMotion".
    EXPECT_EQ(Names(registry.SfxClips), (std::vector<std::string>{"Cheers", "Click", "SequinMotion", "liquiMain"}));
    EXPECT_NEAR(registry.MusicClips[1]->length(), 24.0, 1e-9);
    EXPECT_NEAR(registry.GetSoundByName("SequinMotion")->length(), 2.0, 1e-9);
}

TEST_F(ModelFixture, LoadAudioDataWithoutSoundFoldersLeavesBothListsEmpty) {
    // A leftover clip shows that loading replaces the list: it must be gone even when there is
    // nothing to put in its place.
    registry.SfxClips = {std::make_shared<engine::AudioClip>("Old", std::filesystem::path(), 1)};
    registry.LoadAudioData();
    EXPECT_TRUE(registry.MusicClips.empty());
    EXPECT_TRUE(registry.SfxClips.empty());
}

TEST_F(ModelFixture, GetSoundByNameIsExactAndTracesMissesInDebugOnly) {
    auto clip = [](const char* name) { return std::make_shared<engine::AudioClip>(name, std::filesystem::path(), 1); };
    auto click = clip("Click");
    auto lower = clip("click");
    // Two clips are named "Click", and the cases expect the first one by pointer. "click" is a
    // different name and must be found behind them.
    registry.SfxClips = {clip("Cheers"), click, clip("Click"), lower};
    registry.MusicClips = {clip("MainTheme")};
    testing_support::LogCapture log;
    engine::Log::SetDebugEnabled(true);
    // A null `found` marks a miss. The misses cover other case, a trailing space, a name that
    // exists only among the music clips, and the empty name.
    const struct {
        const char* name;
        std::shared_ptr<engine::AudioClip> found;
    } cases[] = {{"Click", click}, {"click", lower}, {"CLICK", nullptr}, {"Click ", nullptr}, {"MainTheme", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        // Needed in each round, because the miss branch compares the complete log and a line from
        // an earlier case would break the match.
        log.Clear();
        EXPECT_EQ(registry.GetSoundByName(c.name), c.found) << c.name;
        if (c.found) {
            EXPECT_TRUE(log.lines().empty()) << c.name;
        } else {
            EXPECT_EQ(log.lines(), (std::vector<std::string>{std::string("debug: File Does Not Exist in SFX array ") + c.name}));
        }
    }
    engine::Log::SetDebugEnabled(false);
    log.Clear();
    EXPECT_EQ(registry.GetSoundByName("Missing"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// Every effect the app plays by name is in the shipped Sfx folder, and the music is there.
TEST_F(ModelFixture, ShippedSoundsCoverTheEffectsTheAppPlays) {
    const char* dir = std::getenv("SEQUINS_ASSETS_DIR");
    // The test needs this environment variable to point at the shipped assets. It stops here when
    // unset, since building a path from a null pointer is undefined.
    ASSERT_NE(dir, nullptr);
    // Must come before LoadAudioData, so that the load reads the shipped folders.
    engine::Paths::SetAssetsDir(dir);
    testing_support::LogCapture log;
    // With debug on, a failed lookup leaves a line in the log, which the last check would then
    // report.
    engine::Log::SetDebugEnabled(true);
    registry.LoadAudioData();
    EXPECT_EQ(Names(registry.MusicClips), (std::vector<std::string>{"MainTheme"}));
    for (const char* name : {"Click", "Cheers", "SequinMotion", "liquiMain", "SprinklesSound"}) {
        const auto clip = registry.GetSoundByName(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0) << name;
    }
    // front() on an empty log would be undefined, but gtest evaluates the streamed message only
    // when the check fails, and then there is at least one line.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
}  // namespace model_tests
