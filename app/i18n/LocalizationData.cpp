/*
 * Turns the JSON text of a language table into a LocalizationData and back. Parse checks the root,
 * then the optional language name, then hands each array element to ReadItem; the first fault ends
 * the reading with a reason in `error`. ToJson writes the same shape, with the keys in the order
 * they are added.
 */
#include "app/i18n/LocalizationData.h"

#include <nlohmann/json.hpp>

#include <fmt/core.h>

namespace {

using Json = nlohmann::ordered_json;

bool ReadItem(const Json& item, std::size_t index, LocalizationItem& out, std::string& error) {
    if (!item.is_object()) {
        error = fmt::format("item {} is not an object", index);
        return false;
    }
    const auto key = item.find("key");
    const auto value = item.find("value");
    if (key == item.end() || !key->is_string()) {
        error = fmt::format("item {} has no text \"key\"", index);
        return false;
    }
    if (value == item.end() || !value->is_string()) {
        // The key was checked first, so the message can name the faulty entry by it instead of by
        // its index.
        error = fmt::format("the value of \"{}\" is not text", key->get_ref<const std::string&>());
        return false;
    }
    out.key = key->get<std::string>();
    out.value = value->get<std::string>();
    return true;
}

}  // namespace

std::optional<LocalizationData> LocalizationData::Parse(std::string_view text, std::string& error) {
    // With exceptions off, a syntax error gives a discarded value, which is tested next.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    LocalizationData data;
    // A table without a "Language" is accepted and leaves the field empty; only one of another
    // type is refused.
    if (const auto language = root.find("Language"); language != root.end()) {
        if (!language->is_string()) {
            error = "\"Language\" is not text";
            return std::nullopt;
        }
        data.Language = language->get<std::string>();
    }
    const auto items = root.find("items");
    if (items == root.end() || !items->is_array()) {
        error = "no \"items\" array";
        return std::nullopt;
    }
    // Sized up front so that ReadItem fills each slot in place, keeping the file's order; one bad
    // item drops the whole table.
    data.items.resize(items->size());
    for (std::size_t i = 0; i < items->size(); ++i)
        if (!ReadItem((*items)[i], i, data.items[i], error)) return std::nullopt;
    return data;
}

std::string LocalizationData::ToJson() const {
    Json root = Json::object();
    root["Language"] = Language;
    Json list = Json::array();
    for (const LocalizationItem& item : items) list.push_back(Json{{"key", item.key}, {"value", item.value}});
    root["items"] = std::move(list);
    return root.dump(2);
}
