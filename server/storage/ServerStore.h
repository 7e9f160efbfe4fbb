#pragma once
// The server's data: registered devices, their own designs, play statistics, ratings and the
// operator's featured list. Safe to call from many request threads: reads run on a pool of
// connections beside each other, writes go through one connection in shared transactions.
// A file that is damaged, or that was emptied, is refused at start rather than used.
#include "server/storage/StoreLimits.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SqliteConnection;
class WalCheckpointer;
class WriteBatcher;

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

class ServerStore {
public:
    // Opens or creates the database, checks it and brings its schema up to date; none on
    // failure, with a message that says how to restore the file when it is damaged.
    static std::unique_ptr<ServerStore> Open(const std::string& path, const StoreLimits& limits = {});
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Records a new device or renames a known one; first seen stays, last seen moves.
    bool RegisterDevice(std::string_view deviceId, std::string_view name);
    // Also moves the device's last-seen time (at most one write per device and minute).
    // Known devices are answered from memory: devices are never removed, and every request
    // but the registration asks this first.
    DeviceLookup FindDevice(std::string_view deviceId);

    // Keyed by (device, design ID): a resubmission replaces the stored body and keeps the record
    // id. Over the limits of one design or of the device's designs nothing is stored.
    SaveOutcome SaveDesign(std::int64_t device, std::string_view designId, std::string_view body);
    std::optional<std::vector<DesignRow>> Designs(std::int64_t device);
    // Only the given device's design goes; deleting what is not there succeeds.
    bool DeleteDesign(std::int64_t device, std::string_view designId);

    // All entries or none are added.
    bool AddPlays(StatsKind kind, const std::vector<PlayCount>& plays);
    std::optional<std::vector<PlayTotal>> PlayTotals();

    bool AddRating(std::int64_t device, std::int64_t rating, std::string_view msg,
                   std::string_view ratingGroup);
    std::optional<std::vector<RatingRow>> Ratings();

    // Empty when the operator never set a list (or cleared it).
    std::optional<std::vector<std::string>> Featured();
    // Replaces the list; an empty list clears it.
    bool SetFeatured(const std::vector<std::string>& identifiers);

private:
    class ReaderLease;

    ServerStore(std::string path, const StoreLimits& limits, std::unique_ptr<SqliteConnection> writer,
                std::unique_ptr<SqliteConnection> checkpointer);
    std::unique_ptr<SqliteConnection> AcquireReader();
    void ReleaseReader(std::unique_ptr<SqliteConnection> connection);
    DeviceLookup LoadDevice(std::string_view deviceId);
    // Moves last seen when the minute changed; true when it did.
    bool TouchDevice(DeviceRow& row);
    void RememberDevice(const std::string& deviceId, const DeviceRow& row);

    std::string path_;
    StoreLimits limits_;
    std::unique_ptr<WriteBatcher> writes_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
    std::shared_mutex devicesMutex_;
    std::unordered_map<std::string, DeviceRow> knownDevices_;
};
