#pragma once
// The identity the app reports to its server: a generated identifier kept in the data
// directory (the same on every run of one installation), the host name as the device's name,
// and the build's version text. Each can be set from outside (command line, tests).
#include <string>

namespace engine {

class Paths;

class DeviceInfo {
public:
    // The identifier lives in `paths`' data directory, which outlives this.
    explicit DeviceInfo(const Paths& paths);

    // Read from "device_id" in the data directory, made and stored there on first use.
    const std::string& UniqueIdentifier();
    const std::string& Name();
    const std::string& Version() const { return version_; }

    void SetUniqueIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetVersion(std::string version) { version_ = std::move(version); }

private:
    const Paths& paths_;
    std::string identifier_;
    std::string name_;
    std::string version_;
};

}  // namespace engine
