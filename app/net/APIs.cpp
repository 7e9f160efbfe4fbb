#include "app/net/APIs.h"

#include "app/records/APIsHeader.h"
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

namespace {

APIsConfig& State() {
    static APIsConfig config;
    return config;
}

engine::HttpClient*& Client() {
    static engine::HttpClient* http = nullptr;
    return http;
}

// Encrypts while `encrypted` is on; a text the cipher refuses becomes an empty body.
std::string Seal(std::string_view text) {
    if (!APIs::encrypted) return std::string(text);
    return APIs::Encrypt(text).value_or(std::string());
}

}  // namespace

void APIs::Configure(APIsConfig config) {
    if (!config.url.empty() && config.url.back() != '/') config.url += '/';
    State() = std::move(config);
}

const APIsConfig& APIs::config() { return State(); }
const std::string& APIs::_url() { return State().url; }
std::string APIs::RegistrationUrl() { return _url() + "api/v1/devices/init"; }
void APIs::UseHttpClient(engine::HttpClient* http) { Client() = http; }

std::optional<std::string> APIs::EncryptHeader(std::string_view info) {
    return TamblinAES::AesEncrypt(info, State().headerKey);
}

std::optional<std::string> APIs::Encrypt(std::string_view info) {
    return TamblinAES::AesEncrypt(info, TamblinAES::GenerateKey(State().deviceId));
}

std::optional<std::string> APIs::Decrypt(std::string_view info) {
    return TamblinAES::AesDecrypt(info, TamblinAES::GenerateKey(State().deviceId));
}

engine::HttpHeaders APIs::CommonHeader() {
    const std::string identity = JsonForm::Write(APIsHeader(State().deviceId));
    return {{"User-Agent", "Android"}, {"deviceid", EncryptHeader(identity).value_or(std::string())}};
}

engine::HttpHeaders APIs::CommonForm() {
    const std::string data = R"({"device_name":")" + JsonStringContent(State().deviceName) + R"("})";
    return {{"data", Seal(data)}};
}

std::string APIs::JsonStringContent(std::string_view text) {
    // Invalid UTF-8 becomes U+FFFD instead of failing the whole request.
    const std::string quoted = nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                                     nlohmann::json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

APIRequest APIs::FormRequest(std::string_view path) {
    APIRequest request;
    request.url = _url() + std::string(path);
    request.headers = CommonHeader();
    request.isForm = true;
    request.form = CommonForm();
    return request;
}

APIRequest APIs::RawRequest(std::string_view path, std::string_view json) {
    APIRequest request;
    request.url = _url() + std::string(path);
    request.headers = CommonHeader();
    request.body = Seal(json);
    return request;
}

APIRequest APIs::InitDevice() { return FormRequest("api/v1/devices/init"); }
APIRequest APIs::GetDevicePutties() { return FormRequest("api/v1/sequins/own"); }
APIRequest APIs::GetCategoriezedSlime() { return FormRequest("api/v1/sequins/all"); }

APIRequest APIs::PostCustomSequin(const SequinJson& pj) {
    return RawRequest("api/v1/sequins/submit_own", JsonForm::Write(pj));
}

APIRequest APIs::DeleteCustomSequin(std::string_view id) {
    return RawRequest("api/v1/sequins/delete_own", R"({"ID":")" + JsonStringContent(id) + R"("})");
}

APIRequest APIs::GetFeaturedItems() {
    return RawRequest("api/v1/sequins/featured",
                      R"({"app_version": ")" + JsonStringContent(State().appVersion) + R"("})");
}

APIRequest APIs::GetSpecificImage(std::string_view /*id*/, std::string_view newID) {
    return RawRequest("api/v1/sequins/image_own", R"({"_id": ")" + JsonStringContent(newID) + R"("})");
}

APIRequest APIs::PostRating(int stars, std::string_view msg, std::string_view appVersion) {
    Rating rating;
    rating.rating = stars;
    rating.msg = std::string(msg);
    rating.rating_group = std::string(appVersion);
    return RawRequest("api/v1/feed/submit", JsonForm::Write(rating));
}

std::string APIs::StatsArrayText(StatsHolder& statsHolder) {
    for (auto& entry : statsHolder.holder) entry.app_version = State().appVersion;
    if (statsHolder.holder.empty()) return std::string(kEmptyStatsBody);
    // The "holder" array written on its own: an identifier holding a bracket stays inside its
    // string instead of ending the array early.
    nlohmann::ordered_json written;
    to_json(written, statsHolder);
    return JsonText::Write(written["holder"]);
}

APIRequest APIs::StatsRequest(std::string_view path, StatsHolder& statsHolder) {
    const std::string body = StatsArrayText(statsHolder);
    APIRequest request = RawRequest(path, body);
    engine::Log::Debugf("{} Encrypted = {}", body, request.body);
    return request;
}

APIRequest APIs::PostState(StatsHolder& statsHolder) { return StatsRequest("api/v1/stats", statsHolder); }

APIRequest APIs::PostFeaturedState(StatsHolder& statsHolder) {
    return StatsRequest("api/v1/stats/featured", statsHolder);
}

engine::Routine APIs::CheckInternetConnection(std::function<void(bool)> action) {
    engine::HttpClient* http = Client();
    if (http == nullptr) {
        engine::Log::Warning("APIs: no HTTP client to probe the connection with");
        if (action) action(false);
        co_return;
    }
    const engine::HttpTransfer probe(*http, http->Get(State().connectivityUrl));
    co_await probe.Ended();
    // Any answer at all, even an HTTP error, means the network is there.
    if (action) action(probe->status() != 0);
}

std::string APIs::InternalAppLink() {
    const std::string store = engine::PlayerPrefs::Current().GetString("store");
    const APIsConfig& c = State();
    if (store == "googleplay") return c.googleplayLink;
    if (store == "amazon") return c.amazonLink;
    if (store == "apple") return c.appleLink;
    return c.webLink;
}
