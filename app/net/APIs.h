#pragma once
// Builds every request the app sends to its own server, and three small network utilities.
// Bodies are JSON texts, encrypted with the device key; the identity header is encrypted with
// the header key. Values put into hand-built bodies are written as JSON string content, so a
// quote or backslash in them cannot change the shape of the body.
//
// The server and the identity come in with the configuration it is made with (the root makes
// one from its world's services); nothing is configured process-wide.
#include "app/net/APIRequest.h"
#include "app/net/APIsConfig.h"
#include "app/records/PayloadCodec.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
class PlayerPrefs;
}  // namespace engine
struct SequinJson;
struct StatsHolder;

class APIs {
public:
    static constexpr bool encrypted = true;
    // Sent for an empty statistics list.
    static constexpr std::string_view kEmptyStatsBody =
        R"([{"identifier": "fruitsslime-WaterMelon", "used_count": "0"}])";

    explicit APIs(APIsConfig config);

    const APIsConfig& config() const { return config_; }
    const std::string& _url() const { return config_.url; }
    std::string RegistrationUrl() const;
    // Empty when no server is configured.
    std::string RemoteSettingsUrl() const;

    engine::HttpHeaders CommonHeader() const;
    engine::HttpHeaders CommonForm() const;
    // Text under the header key; a body under this device's key, and the text of an answer
    // without the cipher's filler (none when it is not a whole encryption under that key).
    std::optional<std::string> EncryptHeader(std::string_view info) const;
    std::optional<std::string> Encrypt(std::string_view info) const;
    std::optional<std::string> Decrypt(std::string_view info) const;

    APIRequest InitDevice() const;
    APIRequest GetDevicePutties() const;
    APIRequest PostCustomSequin(const SequinJson& pj) const;
    APIRequest DeleteCustomSequin(std::string_view id) const;
    APIRequest GetFeaturedItems() const;
    // Both stamp the app's version on every entry of the caller's holder.
    APIRequest PostState(StatsHolder& statsHolder) const;
    APIRequest PostFeaturedState(StatsHolder& statsHolder) const;
    APIRequest PostRating(int stars, std::string_view msg, std::string_view appVersion) const;
    APIRequest GetCategoriezedSlime() const;
    APIRequest GetSpecificImage(std::string_view id, std::string_view newID) const;
    // The push token kept for this device, and the messages sent to it since it last asked.
    APIRequest PostPushToken(std::string_view token) const;
    APIRequest GetPushMessages(std::string_view token) const;

    // The statistics body before encryption.
    std::string StatsArrayText(StatsHolder& statsHolder) const;
    // Text written as the inside of a JSON string (no surrounding quotes).
    static std::string JsonStringContent(std::string_view text);

    // Calls action(true) when the public page answered at all, action(false) when it could
    // not be reached. No time limit of its own. The client must be polled while it runs (the
    // world's is).
    engine::Routine CheckInternetConnection(engine::HttpClient& http, std::function<void(bool)> action) const;
    static bool CheckConnectivity() { return true; }
    // This app's page in the store named by the preference "store".
    std::string InternalAppLink(const engine::PlayerPrefs& prefs) const;

private:
    // The address of an endpoint; empty when no server is configured.
    std::string Endpoint(std::string_view path) const;
    APIRequest FormRequest(std::string_view path) const;
    APIRequest RawRequest(std::string_view path, std::string_view json) const;
    APIRequest StatsRequest(std::string_view path, StatsHolder& statsHolder) const;
    // Encrypts while `encrypted` is on; a text the cipher refuses becomes an empty body.
    std::string Seal(std::string_view text) const;

    APIsConfig config_;
    PayloadCodec codec_;
};
