#include "server/api/RemoteSettings.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

bool IsTyped(const Json& value) { return value.is_boolean() || value.is_number() || value.is_string(); }

}  // namespace

std::optional<std::vector<SettingRow>> RemoteSettings::FromObject(std::string_view json) {
    const Json object = Json::parse(json, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    std::vector<SettingRow> rows;
    for (const auto& [key, value] : object.items()) {
        if (!IsTyped(value)) return std::nullopt;
        rows.push_back({key, value.dump()});
    }
    return rows;
}

std::string RemoteSettings::ToObject(const std::vector<SettingRow>& settings) {
    Json object = Json::object();
    for (const SettingRow& setting : settings) {
        Json value = Json::parse(setting.value, nullptr, false);
        // Only values written through this class are stored; a row edited by hand into
        // something else is served as its text rather than breaking the whole answer.
        object[setting.key] = IsTyped(value) ? std::move(value) : Json(setting.value);
    }
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> RemoteSettings::ValueFromText(std::string_view text) {
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!IsTyped(value)) return std::nullopt;
    return value.dump();
}
