#pragma once
// The launches of one app version per calendar day, and the block that a version earns when it
// is launched too often in one day: from then on every launch of that version is blocked, on
// every later day too. Other versions are not affected.
#include <ctime>
#include <string>

namespace engine {
class PlayerPrefs;
}

class LaunchCounter {
public:
    static constexpr int kDefaultBlockThreshold = 100;

    LaunchCounter(engine::PlayerPrefs& prefs, std::string version, const std::tm& today,
                  int blockThreshold = kDefaultBlockThreshold);

    // The day as "yyyy/MM/dd".
    static std::string DateText(const std::tm& day);
    // "open_count_" + date + "_" + version.
    std::string OpenCountKey() const;
    // "block_forever_" + version.
    std::string BlockKey() const;

    // Counts this launch (1 on the day's first) and saves.
    void Count();
    // This version is blocked: blocked before, or launched `blockThreshold` times today.
    bool Blocked() const;
    // Stores the block for good and saves.
    void Block();

private:
    engine::PlayerPrefs& prefs_;
    std::string version_;
    std::string date_;
    int blockThreshold_;
};
