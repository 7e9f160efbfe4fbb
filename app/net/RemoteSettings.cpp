/*
 * Fetches a set of named values from a server and answers typed reads from the copy it holds.
 * ForceUpdate starts the Update routine on the owner; Update waits for the transfer, passes its
 * text to Accept, and raises UpdateCompleted once the new map is in place. The Get methods share
 * Typed, which finds the key and checks its JSON type, so a missing or mistyped key gives the
 * caller's default. Each failure path of an update ends before the held map is touched.
 */
#include "app/net/RemoteSettings.h"

#include "app/net/TransferDeadline.h"
#include "app/records/JsonReader.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpTransfer.h"

#include <limits>

namespace {

// The answer is one flat object; anything deeper is not settings.
constexpr int kMaxDepth = 2;

bool IsBool(const nlohmann::ordered_json& v) { return v.is_boolean(); }
bool IsText(const nlohmann::ordered_json& v) { return v.is_string(); }
bool IsNumber(const nlohmann::ordered_json& v) { return v.is_number(); }
// The JSON library stores parsed integers without a minus sign as unsigned, so these are compared
// as 64-bit unsigned values first; read as int64, one of 2^63 or more would wrap. 3000000000 is
// above 2147483647 and fails, and so does 2.0, which is stored as a float.
bool IsInt(const nlohmann::ordered_json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

RemoteSettings::RemoteSettings(engine::Component& owner, std::string url) : owner_(owner), url_(std::move(url)) {}

const RemoteSettings::Json* RemoteSettings::Typed(std::string_view key, bool (*fits)(const Json&),
                                                  const char* kind) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (fits(it->second)) return &it->second;
    // emplace reports true only when the key was not yet in the set, so a mistyped value that is
    // read every frame logs once, until Accept clears the set.
    if (warned_.emplace(key).second)
        engine::Log::Warningf("Remote settings: \"{}\" is not {}; its default is used", key, kind);
    return nullptr;
}

bool RemoteSettings::GetBool(std::string_view key, bool def) const {
    const Json* v = Typed(key, &IsBool, "a boolean");
    return v ? v->get<bool>() : def;
}

int RemoteSettings::GetInt(std::string_view key, int def) const {
    const Json* v = Typed(key, &IsInt, "a whole number");
    return v ? v->get<int>() : def;
}

float RemoteSettings::GetFloat(std::string_view key, float def) const {
    const Json* v = Typed(key, &IsNumber, "a number");
    return v ? v->get<float>() : def;
}

std::string RemoteSettings::GetString(std::string_view key, std::string def) const {
    const Json* v = Typed(key, &IsText, "a text");
    return v ? v->get<std::string>() : std::move(def);
}

void RemoteSettings::ForceUpdate() {
    if (url_.empty()) {
        engine::Log::Debug("Remote settings: no server to ask");
        return;
    }
    if (Updating()) return;
    update_ = owner_.StartRoutine(Update());
}

engine::Routine RemoteSettings::Update() {
    engine::HttpClient& http = owner_.world().services().http();
    // Held by this routine: stopping it cancels the transfer.
    engine::HttpTransfer transfer(http, http.Get(url_));
    bool late = false;
    co_await TransferDeadline::Await(transfer, owner_.world(), kTimeLimitSeconds, late);
    if (late) {
        engine::Log::Warningf("Remote settings: no answer within {} s; the settings held stay", kTimeLimitSeconds);
        co_return;
    }
    if (transfer->hasError()) {
        engine::Log::Warningf("Remote settings: the server did not answer ({}); the settings held stay",
                              transfer->error());
        co_return;
    }
    if (!Accept(transfer->text())) {
        engine::Log::Warning("Remote settings: the answer is not a JSON object; the settings held stay");
        co_return;
    }
    // Set before the event is raised, so a handler that asks Completed gets true. A later update
    // that fails does not reset it, because the values of the earlier answer are still held.
    completed_ = true;
    engine::Log::Debugf("Remote settings: {} values", values_.size());
    UpdateCompleted.Invoke();
}

bool RemoteSettings::Accept(const std::string& text) {
    std::optional<nlohmann::ordered_json> answer = JsonReader::Parse(text, kMaxDepth);
    if (!answer || !answer->is_object()) return false;
    // Built aside and then moved in whole: a key that the new answer lacks disappears and reads as
    // its default again, instead of keeping its old value.
    std::map<std::string, Json, std::less<>> values;
    for (auto& [key, value] : answer->items()) values[key] = std::move(value);
    values_ = std::move(values);
    warned_.clear();
    return true;
}
