#pragma once
// The server's data: registered devices, their own designs, play statistics, ratings, the
// operator's featured list and the remote settings. Everything any server process needs lives
// in the store, so several processes over one database answer alike. Safe to call from many
// request threads. Two kinds: an SQLite file on this machine (the default) and a PostgreSQL
// server shared by several machines.
#include "server/storage/DeviceCache.h"
#include "server/storage/StoreLimits.h"
#include "server/storage/StoreRows.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ServerStore {
public:
    // A "postgresql://" (or "postgres://") URI opens a PostgreSQL store, anything else is an
    // SQLite file. The schema is brought up to date either way; none on failure, with a message
    // that never shows a password. `connections` bounds the connections held at once.
    static std::unique_ptr<ServerStore> Open(const std::string& database, const StoreLimits& limits = {},
                                             std::size_t connections = 8);
    virtual ~ServerStore() = default;
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Records a new device or renames a known one; first seen stays, last seen moves.
    bool RegisterDevice(std::string_view deviceId, std::string_view name);
    // Also moves the device's last-seen time (at most one write per device and minute).
    // Devices known to this process are answered from memory: devices are never removed, and
    // every request but the registration asks this first.
    DeviceLookup FindDevice(std::string_view deviceId);

    // Keyed by (device, design ID): a resubmission replaces the stored body and keeps the record
    // id. Over the limits of one design or of the device's designs nothing is stored.
    virtual SaveOutcome SaveDesign(std::int64_t device, std::string_view designId, std::string_view body) = 0;
    virtual std::optional<std::vector<DesignRow>> Designs(std::int64_t device) = 0;
    // Only the given device's design goes; deleting what is not there succeeds.
    virtual bool DeleteDesign(std::int64_t device, std::string_view designId) = 0;

    // All entries or none are added.
    virtual bool AddPlays(StatsKind kind, const std::vector<PlayCount>& plays) = 0;
    virtual std::optional<std::vector<PlayTotal>> PlayTotals() = 0;

    virtual bool AddRating(std::int64_t device, std::int64_t rating, std::string_view msg,
                           std::string_view ratingGroup) = 0;
    virtual std::optional<std::vector<RatingRow>> Ratings() = 0;

    // Empty when the operator never set a list (or cleared it).
    virtual std::optional<std::vector<std::string>> Featured() = 0;
    // Replaces the list; an empty list clears it.
    virtual bool SetFeatured(const std::vector<std::string>& identifiers) = 0;

    // In key order.
    virtual std::optional<std::vector<SettingRow>> Settings() = 0;
    // Adds the setting or replaces its value.
    virtual bool SetSetting(const SettingRow& setting) = 0;
    // Stores all of them when the store holds no settings yet, else nothing; false only when
    // the store failed.
    virtual bool SeedSettings(const std::vector<SettingRow>& settings) = 0;

    // Keeps the device's push token, replacing the one it kept; a device new to push messages
    // is given those sent from now on, one that gives a new token those it has not taken yet.
    virtual bool SetPushToken(std::int64_t device, std::string_view token) = 0;
    // The messages sent since the device last took them (at most kPushBatch, oldest first),
    // when `token` is the one it keeps; they then count as delivered.
    static constexpr int kPushBatch = 100;
    virtual PushTake TakePushMessages(std::int64_t device, std::string_view token) = 0;
    // A message for every device that keeps a token; its id.
    virtual std::optional<std::int64_t> AddPushMessage(std::string_view sender, std::string_view text) = 0;

protected:
    ServerStore() = default;
    // Inserts the device or updates its name and last seen.
    virtual bool UpsertDevice(std::string_view deviceId, std::string_view name, const std::string& now) = 0;
    virtual DeviceLookup LoadDevice(std::string_view deviceId) = 0;
    virtual bool MarkSeen(std::int64_t device, const std::string& now) = 0;

private:
    // Moves last seen when the minute changed; true when it did.
    bool TouchDevice(DeviceRow& row);

    DeviceCache devices_;
};
