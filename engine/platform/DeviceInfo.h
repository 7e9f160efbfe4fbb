#pragma once
// The identity the app reports to its server: a generated identifier kept in the data
// directory (the same on every run of one installation), the host name as the device's name,
// the build's version text and the system language's English name. Each can be set from
// outside (command line, tests).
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
    // Read from the locale environment on first use (SystemLanguage).
    const std::string& Language();

    void SetUniqueIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetVersion(std::string version) { version_ = std::move(version); }
    void SetLanguage(std::string language) { language_ = std::move(language); }

private:
    const Paths& paths_;
    std::string identifier_;
    std::string name_;
    std::string version_;
    std::string language_;
};

}  // namespace engine
