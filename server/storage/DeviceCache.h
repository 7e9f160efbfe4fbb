#pragma once
// Devices this process has already looked up. Devices are never removed and their ids never
// change, so a device found once stays found, whichever process registered it; a device not
// found is never remembered, so one registered elsewhere meanwhile is found at the next call.
// Bounded, so that forgetting costs a lookup, not memory.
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
