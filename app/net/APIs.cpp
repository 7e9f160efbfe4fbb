/*
 * Turns app data into requests: each builder picks a path and a JSON text, and FormRequest or
 * RawRequest adds the address, the common headers and the sealed payload. Sending is left to the
 * caller, except for the connectivity probe, which starts its own transfer and waits for it. The
 * configuration is fixed at construction, so the builders share no changing state, though the
 * statistics builders write into the holder they are given.
 */
#include "app/net/APIs.h"

#include "app/net/RemoteSettings.h"

#include "app/records/JsonForm.h"
#include "app/records/JsonText.h"
#include "app/records/Rating.h"
#include "app/records/SequinJson.h"
#include "app/records/StatsHolder.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpTransfer.h"

#include <nlohmann/json.hpp>

// The codec reads its key from config_, since the parameter has already been moved from; config_
// must therefore stay declared before codec_. An empty URL gets no slash, because Endpoint takes
// emptiness to mean that there is no server. A base ending in "/app" becomes "/app/", so that
// "api/v1/stats" can be appended directly.
APIs::APIs(APIsConfig config) : config_(std::move(config)), codec_(config_.headerKey) {
    if (!config_.url.empty() && config_.url.back() != '/') config_.url += '/';
}

std::string APIs::Endpoint(std::string_view path) const {
    // Without a server no call has an address, so none goes out (the driver ends it at once).
    return _url().empty() ? std::string() : _url() + std::string(path);
}

std::string APIs::RegistrationUrl() const { return Endpoint("api/v1/devices/init"); }

std::string APIs::RemoteSettingsUrl() const {
    return Endpoint(RemoteSettings::kPath);
}

std::string APIs::Seal(std::string_view text) const {
    if (!encrypted) return std::string(text);
    return Encrypt(text).value_or(std::string());
}

std::optional<std::string> APIs::EncryptHeader(std::string_view info) const { return codec_.EncryptHeaderText(info); }

// The device id itself is the body key in both directions, so an answer can be read only with the
// deviceId it was encrypted for. The header key plays no part here.
std::optional<std::string> APIs::Encrypt(std::string_view info) const {
    return PayloadCodec::EncryptBody(info, config_.deviceId);
}

std::optional<std::string> APIs::Decrypt(std::string_view info) const {
    return PayloadCodec::DecryptBody(info, config_.deviceId);
}

// An id the codec cannot encrypt yields an empty "deviceid" value; the header is still present and
// the request is still built.
engine::HttpHeaders APIs::CommonHeader() const {
    return {{"User-Agent", "Android"}, {"deviceid", codec_.EncryptHeader(config_.deviceId).value_or(std::string())}};
}

engine::HttpHeaders APIs::CommonForm() const {
    const std::string data = R"({"device_name":")" + JsonStringContent(config_.deviceName) + R"("})";
    return {{"data", Seal(data)}};
}

// Dumping the text as a JSON string does the escaping, and cutting the first and last character
// removes the added quotes: a"b is dumped as "a\"b" and returned as a\"b. Callers must supply the
// surrounding quotes themselves.
std::string APIs::JsonStringContent(std::string_view text) {
    // Invalid UTF-8 becomes U+FFFD instead of failing the whole request.
    const std::string quoted = nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                                     nlohmann::json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

APIRequest APIs::FormRequest(std::string_view path) const {
    APIRequest request;
    request.url = Endpoint(path);
    request.headers = CommonHeader();
    request.isForm = true;
    request.form = CommonForm();
    return request;
}

// Expects a complete JSON text and seals it as a whole, so values have to be escaped before they
// get here. With no server the URL is empty, but the request is built all the same.
APIRequest APIs::RawRequest(std::string_view path, std::string_view json) const {
    APIRequest request;
    request.url = Endpoint(path);
    request.headers = CommonHeader();
    request.body = Seal(json);
    return request;
}

// RegistrationUrl returns this same address, so the two paths have to be changed together.
APIRequest APIs::InitDevice() const { return FormRequest("api/v1/devices/init"); }
APIRequest APIs::GetDevicePutties() const { return FormRequest("api/v1/sequins/own"); }
APIRequest APIs::GetCategoriezedSlime() const { return FormRequest("api/v1/sequins/all"); }

APIRequest APIs::PostCustomSequin(const SequinJson& pj) const {
    return RawRequest("api/v1/sequins/submit_own", JsonForm::Write(pj));
}

APIRequest APIs::DeleteCustomSequin(std::string_view id) const {
    return RawRequest("api/v1/sequins/delete_own", R"({"ID":")" + JsonStringContent(id) + R"("})");
}

APIRequest APIs::GetFeaturedItems() const {
    return RawRequest("api/v1/sequins/featured",
                      R"({"app_version": ")" + JsonStringContent(config_.appVersion) + R"("})");
}

APIRequest APIs::GetSpecificImage(std::string_view /*id*/, std::string_view newID) const {
    return RawRequest("api/v1/sequins/image_own", R"({"_id": ")" + JsonStringContent(newID) + R"("})");
}

APIRequest APIs::PostPushToken(std::string_view token) const {
    return RawRequest("api/v1/push/register", R"({"token":")" + JsonStringContent(token) + R"("})");
}

APIRequest APIs::GetPushMessages(std::string_view token) const {
    APIRequest request = RawRequest("api/v1/push/messages", R"({"token":")" + JsonStringContent(token) + R"("})");
    request.traceAnswer = false;
    return request;
}

// The app version travels in the rating_group field.
APIRequest APIs::PostRating(int stars, std::string_view msg, std::string_view appVersion) const {
    Rating rating;
    rating.rating = stars;
    rating.msg = std::string(msg);
    rating.rating_group = std::string(appVersion);
    return RawRequest("api/v1/feed/submit", JsonForm::Write(rating));
}

// The stamping happens in the caller's entries, before the text is built, so the version stays in
// them afterwards. An empty holder has nothing to stamp and gets the fixed body instead.
std::string APIs::StatsArrayText(StatsHolder& statsHolder) const {
    for (auto& entry : statsHolder.holder) entry.app_version = config_.appVersion;
    if (statsHolder.holder.empty()) return std::string(kEmptyStatsBody);
    // The "holder" array written on its own: an identifier holding a bracket stays inside its
    // string instead of ending the array early.
    nlohmann::ordered_json written;
    // An ordered document keeps the fields in the order to_json adds them, where the plain json
    // type would sort them by name. Of {"holder":[…]} only the inner array is sent.
    to_json(written, statsHolder);
    return JsonText::Write(written["holder"]);
}

APIRequest APIs::StatsRequest(std::string_view path, StatsHolder& statsHolder) const {
    const std::string body = StatsArrayText(statsHolder);
    APIRequest request = RawRequest(path, body);
    engine::Log::Debugf("{} Encrypted = {}", body, request.body);
    return request;
}

APIRequest APIs::PostState(StatsHolder& statsHolder) const { return StatsRequest("api/v1/stats", statsHolder); }

APIRequest APIs::PostFeaturedState(StatsHolder& statsHolder) const {
    return StatsRequest("api/v1/stats/featured", statsHolder);
}

// The callback is taken by value so that it lives in the routine across the wait; the client is
// only referenced and must outlive it.
engine::Routine APIs::CheckInternetConnection(engine::HttpClient& http, std::function<void(bool)> action) const {
    // Nothing of this object is read after the first wait.
    const engine::HttpTransfer probe(http, http.Get(config_.connectivityUrl));
    co_await probe.Ended();
    // Any answer at all, even an HTTP error, means the network is there.
    if (action) action(probe->status() != 0);
}

// The store name must match exactly, including case; an unset or unknown name falls through to
// webLink.
std::string APIs::InternalAppLink(const engine::PlayerPrefs& prefs) const {
    const std::string store = prefs.GetString("store");
    const APIsConfig& c = config_;
    if (store == "googleplay") return c.googleplayLink;
    if (store == "amazon") return c.amazonLink;
    if (store == "apple") return c.appleLink;
    return c.webLink;
}
