#pragma once
// Devices this process has already looked up. Devices are never removed, so a device found once
// stays found; whatever another process changes (a new name, last seen) is only ever read back
// from the store, never from here. Bounded, so that forgetting costs a lookup, not memory.
#include "server/storage/StoreRows.h"

#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class DeviceCache {
public:
    std::optional<DeviceRow> Find(std::string_view deviceId) const;
    void Remember(std::string_view deviceId, const DeviceRow& row);
    void Forget(std::string_view deviceId);

private:
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, DeviceRow> rows_;
};
