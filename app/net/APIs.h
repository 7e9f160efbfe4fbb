#pragma once
// Builds every request the app sends to its own server, and three small network utilities.
// Bodies are JSON texts, encrypted with the device key; the identity header is encrypted with
// the header key. Values put into hand-built bodies are written as JSON string content, so a
// quote or backslash in them cannot change the shape of the body.
#include "app/net/APIRequest.h"
#include "app/net/APIsConfig.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine { class HttpClient; }
struct SequinJson;
struct StatsHolder;

class APIs {
public:
    static constexpr bool encrypted = true;
    // Sent for an empty statistics list.
    static constexpr std::string_view kEmptyStatsBody =
        R"([{"identifier": "fruitsslime-WaterMelon", "used_count": "0"}])";

    static void Configure(APIsConfig config);
    static const APIsConfig& config();
    static const std::string& _url();
    static std::string RegistrationUrl();
    // The client that CheckInternetConnection uses; the frame loop polls it.
    static void UseHttpClient(engine::HttpClient* http);

    static engine::HttpHeaders CommonHeader();
    static engine::HttpHeaders CommonForm();
    static std::optional<std::string> EncryptHeader(std::string_view info);
    static std::optional<std::string> Encrypt(std::string_view info);
    static std::optional<std::string> Decrypt(std::string_view info);

    static APIRequest InitDevice();
    static APIRequest GetDevicePutties();
    static APIRequest PostCustomSequin(const SequinJson& pj);
    static APIRequest DeleteCustomSequin(std::string_view id);
    static APIRequest GetFeaturedItems();
    // Both stamp the app's version on every entry of the caller's holder.
    static APIRequest PostState(StatsHolder& statsHolder);
    static APIRequest PostFeaturedState(StatsHolder& statsHolder);
    static APIRequest PostRating(int stars, std::string_view msg, std::string_view appVersion);
    static APIRequest GetCategoriezedSlime();
    static APIRequest GetSpecificImage(std::string_view id, std::string_view newID);

    // The statistics body before encryption.
    static std::string StatsArrayText(StatsHolder& statsHolder);
    // Text written as the inside of a JSON string (no surrounding quotes).
    static std::string JsonStringContent(std::string_view text);

    // Calls action(true) when the public page answered at all, action(false) when it could
    // not be reached. No time limit of its own.
    static engine::Routine CheckInternetConnection(std::function<void(bool)> action);
    static bool CheckConnectivity() { return true; }
    // This app's page in the store named by the preference "store".
    static std::string InternalAppLink();

private:
    static APIRequest FormRequest(std::string_view path);
    static APIRequest RawRequest(std::string_view path, std::string_view json);
    static APIRequest StatsRequest(std::string_view path, StatsHolder& statsHolder);
};
