// The sounds the app plays by name and the shipped configuration's economy, checked against the
// catalogue it prices.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "tests/assets/AssetsTestSupport.h"

using namespace assets_test;
using nlohmann::ordered_json;

namespace {

// Seconds of sound in a PCM WAV file, or a negative value when it is not one.
double WavSeconds(const std::filesystem::path& path)
{
    // Walks the file's RIFF chunks in order. The first 12 bytes must hold RIFF at offset 0 and
    // WAVE at offset 8; a file that cannot be opened or is shorter fails the read and also gives
    // -1.
    std::ifstream file(path, std::ios::binary);
    std::array<char, 12> head{};
    if (!file.read(head.data(), head.size()) || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "WAVE", 4) != 0)
        return -1;
    // Stays 0 until a format chunk has been read, so a data chunk that comes first gives -1
    // instead of a division by zero.
    std::uint32_t byteRate = 0;
    char id[4];
    std::uint32_t size = 0;
    while (file.read(id, 4) && file.read(reinterpret_cast<char*>(&size), 4)) {
        if (std::memcmp(id, "fmt ", 4) == 0) {
            std::array<char, 16> fmt{};
            file.read(fmt.data(), fmt.size());
            // The byte rate sits at offset 8 of the format chunk, after the format tag (2 bytes),
            // the channel count (2) and the sample rate (4).
            std::memcpy(&byteRate, fmt.data() + 8, 4);
            file.seekg(size - 16, std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The length comes from the header's numbers and the samples are not read: 88200 bytes
            // at 44100 bytes per second give 2.0.
            return byteRate ? static_cast<double>(size) / byteRate : -1;
        } else {
            file.seekg(size, std::ios::cur);
        }
    }
    return -1;
}

// Looks at the first four bytes and nothing more. A file that is too short fails the read, so the
// comparison is never made on a partly filled buffer.
bool IsOgg(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    return file.read(magic, 4) && std::memcmp(magic, "OggS", 4) == 0;
}

} // namespace

TEST(ShippedSounds, EffectsThatTheAppPlaysByNameExist)
{
    // Fatal, because the paths below would otherwise be looked up relative to the working
    // directory.
    ASSERT_FALSE(AssetsDir().empty()) << "SEQUINS_ASSETS_DIR is not set";
    const struct {
        const char* name;
        double atLeast;
    } effects[] = {{"Click", 0.01}, {"Cheers", 0.3}, {"SprinklesSound", 0.3}, {"SequinMotion", 1.0}, {"liquiMain", 1.0}};
    for (const auto& effect : effects) {
        // A missing or malformed file comes back as -1, below each minimum, so this one comparison
        // covers absence, wrong format and short length.
        const double seconds = WavSeconds(AssetsDir() / "Sfx" / (std::string(effect.name) + ".wav"));
        EXPECT_GE(seconds, effect.atLeast) << effect.name << " is missing, not a WAV file or too short to loop";
    }
}

TEST(ShippedSounds, ThereIsMusic)
{
    int tracks = 0;
    // The iterator does not descend into subfolders, and whatever else lies directly in the folder
    // must pass as Ogg too, so a stray text file fails the test.
    for (const auto& file : std::filesystem::directory_iterator(AssetsDir() / "Music")) {
        EXPECT_TRUE(IsOgg(file.path())) << file.path();
        ++tracks;
    }
    EXPECT_GE(tracks, 1);
}

TEST(ShippedConfig, StartingProfilePricesEveryCatalogueDesignOnce)
{
    const auto config = ReadJson(AssetsDir() / "config" / "sequins.json");
    const auto catalogue = ReadJson(AssetsDir() / "SequinApi_ALL_Sample.json");
    ASSERT_TRUE(config && catalogue);
    const ordered_json& economy = (*config)["economy"];
    const ordered_json& profile = economy["startingProfile"];
    // Compared as a vector, so the order of the keys counts as well as their names.
    ASSERT_EQ(Keys(profile),
              (std::vector<std::string>{"coins", "elements", "lastDayOpenedSequin", "lastDayOpenedCoins"}));

    // Being a set, this counts a design once even when several categories list it; a repeat among
    // the priced records below is an error instead.
    std::set<std::string> designs;
    for (const auto& category : (*catalogue)["data"]) {
        for (const auto& entry : category["slimes"])
            designs.insert(entry["identifier"].get<std::string>());
    }
    std::set<std::string> priced;
    int free = 0, coins = 0, adverts = 0;
    for (const auto& element : profile["elements"]) {
        ASSERT_EQ(Keys(element), (std::vector<std::string>{"identifier", "cost", "customAction", "bought", "unlocked",
                                                           "currentAction"}));
        const std::string id = element["identifier"];
        EXPECT_TRUE(designs.count(id)) << id << " is priced but not in the catalogue";
        EXPECT_TRUE(priced.insert(id).second) << id << " is priced twice";
        const int cost = element["cost"];
        const int actions = element["customAction"];
        EXPECT_GE(cost, 0) << id;
        EXPECT_GE(actions, 0) << id;
        // Each condition adds 0 or 1. A record with cost 50 and 2 actions counts under both coins
        // and adverts, so the three numbers need not add up to the number of records.
        free += cost == 0 && actions == 0;
        coins += cost > 0;
        adverts += actions > 0;
    }
    // Every design has a record, so no design button asks for a record that does not exist.
    EXPECT_EQ(priced, designs);
    EXPECT_GT(free, 0);
    EXPECT_GT(coins, 0);
    EXPECT_GT(adverts, 0);
    EXPECT_TRUE(priced.count(economy["sequinOfTheDay"].get<std::string>())) << "the item of the day has no record";
}

TEST(ShippedConfig, NamesTheServerAndEveryStoreLink)
{
    const auto config = ReadJson(AssetsDir() / "config" / "sequins.json");
    ASSERT_TRUE(config);
    const std::string base = (*config)["server"]["baseUrl"];
    // Fatal, since back() on an empty string is undefined.
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(base.back(), '/') << "endpoint paths are appended to the base URL";
    // The empty fallback makes an absent store key fail in the same way as one with an empty link.
    for (const char* store : {"googleplay", "amazon", "apple", "web"})
        EXPECT_FALSE((*config)["links"]["store"].value(store, "").empty()) << store;
    EXPECT_FALSE((*config)["links"].value("termsOfService", "").empty());
}
