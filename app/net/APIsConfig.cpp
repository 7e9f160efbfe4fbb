/*
 * Collects the server settings and the device identity into one plain record, once, so later
 * changes to the settings do not reach it. Values are copied as they are found; the final slash of
 * the URL is added later by APIs.
 */
#include "app/net/APIsConfig.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"

APIsConfig APIsConfig::From(const engine::Settings& settings, engine::DeviceInfo& device) {
    APIsConfig c;
    c.url = settings.GetString("server.baseUrl");
    c.caFile = settings.GetString("server.caFile");
    c.deviceId = device.UniqueIdentifier();
    c.deviceName = device.Name();
    c.appVersion = device.Version();
    c.headerKey = settings.GetString("keys.header", TamblinAES::DefaultHeaderKey());
    // Any page that answers shows the network is there; the app's own server is one.
    c.connectivityUrl = settings.GetString("server.probeUrl", c.url);
    c.googleplayLink = settings.GetString("links.store.googleplay");
    c.amazonLink = settings.GetString("links.store.amazon");
    c.appleLink = settings.GetString("links.store.apple");
    c.webLink = settings.GetString("links.store.web");
    return c;
}
