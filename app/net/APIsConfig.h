#pragma once
// What the request builders need to know about the server and this installation. Filled from
// the configuration (and the command line) at start-up.
#include "app/records/TamblinAES.h"

#include <string>

namespace engine {
class DeviceInfo;
class Settings;
}  // namespace engine

struct APIsConfig {
    // Every endpoint path is appended to it; a missing final "/" is added.
    std::string url;
    std::string deviceId;
    std::string deviceName;
    std::string appVersion;
    std::string headerKey{TamblinAES::DefaultHeaderKey()};
    // PEM file of the authorities that vouch for an HTTPS server; the system's when empty.
    std::string caFile;
    // The public page probed by CheckInternetConnection.
    std::string connectivityUrl;
    // Store pages returned by InternalAppLink, by store name; `webLink` for any other store.
    std::string googleplayLink;
    std::string amazonLink;
    std::string appleLink;
    std::string webLink;

    // "server.baseUrl", "server.caFile", "server.probeUrl", "keys.header" and "links.store.*";
    // the identity from the device (which the command line may have set).
    static APIsConfig From(const engine::Settings& settings, engine::DeviceInfo& device);
};
