#pragma once
// The records the stores hand out and take in, the same for every kind of store.
#include <cstdint>
#include <string>
#include <vector>

enum class StatsKind { All, Featured };

enum class SaveOutcome { Saved, OverLimit, Failed };

struct DeviceRow {
    std::int64_t id = 0;
    std::string name;
    std::string firstSeen;
    std::string lastSeen;
};

struct DeviceLookup {
    enum class Outcome { Found, Unknown, Failed };
    Outcome outcome = Outcome::Failed;
    DeviceRow row;
};

struct DesignRow {
    std::int64_t recordId = 0;
    std::string body;
};

struct PlayCount {
    std::string identifier;
    std::string appVersion;
    std::int64_t usedCount = 0;
    std::int64_t timeSpent = 0;
};

struct PlayTotal {
    StatsKind kind = StatsKind::All;
    PlayCount count;
};

struct RatingRow {
    std::int64_t id = 0;
    std::int64_t rating = 0;
    std::string msg;
    std::string ratingGroup;
    std::string created;
};

// One remote setting: its key and its value as a JSON text (a boolean, an integer or a text).
struct SettingRow {
    std::string key;
    std::string value;

    bool operator==(const SettingRow&) const = default;
};

// A message an operator sent to the devices that keep a push token.
struct PushRow {
    std::int64_t id = 0;
    std::string sender;
    std::string text;
};

// The messages a device had not taken yet, if the token it gave is the one it keeps.
struct PushTake {
    enum class Outcome { Taken, UnknownToken, Failed };
    Outcome outcome = Outcome::Failed;
    std::vector<PushRow> messages;
};

inline const char* StatsKindText(StatsKind kind) { return kind == StatsKind::Featured ? "featured" : "all"; }
