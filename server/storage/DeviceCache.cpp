/*
 * Keeps device rows in memory by id under a reader-writer lock: lookups share it, while Remember
 * and Forget take it alone.
 */
#include "server/storage/DeviceCache.h"

#include <mutex>

std::optional<DeviceRow> DeviceCache::Find(std::string_view deviceId) const {
    std::shared_lock lock(mutex_);
    const auto found = rows_.find(std::string(deviceId));
    if (found == rows_.end()) return std::nullopt;
    // Returns a copy made under the lock, so a later clear or erase cannot touch what the caller
    // holds.
    return found->second;
}

void DeviceCache::Remember(std::string_view deviceId, const DeviceRow& row) {
    // A bound on memory, not a policy: forgetting only costs a lookup.
    constexpr size_t kMaxKnownDevices = 100000;
    std::unique_lock lock(mutex_);
    if (rows_.size() >= kMaxKnownDevices) rows_.clear();
    rows_[std::string(deviceId)] = row;
}

void DeviceCache::Forget(std::string_view deviceId) {
    std::unique_lock lock(mutex_);
    rows_.erase(std::string(deviceId));
}
