#pragma once
// The identity the app reports to its server: a generated identifier kept in the data
// directory (the same on every run of one installation), the host name as the device's name,
// and the build's version text. Each can be set from outside (command line, tests).
#include <string>

namespace engine {

class DeviceInfo {
public:
    // Read from "device_id" in the data directory, made and stored there on first use.
    static const std::string& UniqueIdentifier();
    static const std::string& Name();
    static const std::string& Version();

    static void SetUniqueIdentifier(std::string identifier);
    static void SetName(std::string name);
    static void SetVersion(std::string version);
    // Forgets what was read or set, so the next read asks the data directory and host again.
    static void Reset();
};

}  // namespace engine
