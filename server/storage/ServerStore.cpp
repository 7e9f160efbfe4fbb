/*
 * Picks the database kind and holds the device handling common to both. FindDevice takes a row
 * from the cache or LoadDevice, lets TouchDevice move its last-seen time, and caches it again if
 * it was loaded or moved. RegisterDevice writes to the store first, then drops the cached row.
 */
#include "server/storage/ServerStore.h"

#include "server/storage/DatabaseUri.h"
#include "server/storage/PostgresStore.h"
#include "server/storage/SqliteStore.h"
#include "server/storage/StoreClock.h"

#include <spdlog/spdlog.h>

std::unique_ptr<ServerStore> ServerStore::Open(const std::string& database, const StoreLimits& limits,
                                               std::size_t connections) {
    if (DatabaseUri::IsPostgres(database)) return PostgresStore::Open(database, limits, connections);
    return SqliteStore::Open(database, limits);
}

bool ServerStore::RegisterDevice(std::string_view deviceId, std::string_view name) {
    const bool ok = UpsertDevice(deviceId, name, StoreClock::Now());
    // The next lookup reads the new name from the store.
    devices_.Forget(deviceId);
    return ok;
}

DeviceLookup ServerStore::FindDevice(std::string_view deviceId) {
    DeviceLookup lookup;
    bool loaded = false;
    if (auto known = devices_.Find(deviceId)) {
        lookup = {DeviceLookup::Outcome::Found, std::move(*known)};
    } else {
        lookup = LoadDevice(deviceId);
        if (lookup.outcome != DeviceLookup::Outcome::Found) return lookup;
        loaded = true;
    }
    // TouchDevice comes first because || would skip it for a freshly loaded device if loaded were
    // tested before it.
    if (TouchDevice(lookup.row) || loaded) devices_.Remember(deviceId, lookup.row);
    return lookup;
}

bool ServerStore::TouchDevice(DeviceRow& row) {
    const std::string now = StoreClock::Now();
    if (StoreClock::Minute(now) == StoreClock::Minute(row.lastSeen)) return false;
    // On failure lastSeen stays unchanged, so a later lookup tries again.
    if (!MarkSeen(row.id, now)) {
        spdlog::warn("storage: last-seen update failed");
        return false;
    }
    row.lastSeen = now;
    return true;
}
