/*
 * Parses the shipped configuration into a tree and measures assignments against it. Check splits
 * an assignment at its first equals sign, lets Find walk the dotted key down the tree, and
 * compares the parsed value with the default found there. It hands back either a normalised
 * assignment or a problem text, and changes nothing in the tree. When the key is unknown, the
 * message lists the leaves that Keys collects.
 */
#include "app/main/OverrideCheck.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// Walks depth first and joins names with dots: {"a":{"b":1,"c":{}}} gives a.b and a.c. An empty
// object counts as a leaf, or its key would never be listed.
void CollectLeaves(const Json& node, const std::string& prefix, std::vector<std::string>& out) {
    if (!node.is_object() || node.empty()) {
        out.push_back(prefix);
        return;
    }
    for (const auto& [name, value] : node.items()) CollectLeaves(value, prefix.empty() ? name : prefix + "." + name, out);
}

// What a value of the default's kind is called in a message; empty when `value` is of that kind.
std::string Mismatch(const Json& defaultValue, const Json& value) {
    if (defaultValue.is_boolean()) return value.is_boolean() ? "" : "true or false";
    // Integers are also numbers to the library, so this test must precede the general one; a
    // default of 5 refuses 5.5, while a default of 0.5 accepts 5.
    if (defaultValue.is_number_integer()) return value.is_number_integer() ? "" : "a whole number";
    if (defaultValue.is_number()) return value.is_number() ? "" : "a number";
    if (defaultValue.is_object()) return value.is_object() ? "" : "a JSON object";
    if (defaultValue.is_array()) return value.is_array() ? "" : "a JSON array";
    return "";
}

}  // namespace

std::optional<OverrideCheck> OverrideCheck::FromFile(const std::filesystem::path& shipped) {
    std::ifstream in(shipped, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json defaults = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!in || !defaults.is_object()) {
        std::fprintf(stderr, "sequins: the shipped configuration %s is missing or not a JSON object\n",
                     shipped.string().c_str());
        return std::nullopt;
    }
    return OverrideCheck(std::move(defaults));
}

const Json* OverrideCheck::Find(std::string_view key) const {
    // For "a.b" the first round takes "a" and moves start to 2, the second takes "b" and moves it
    // past the end. An empty part, as in "a.", is looked up as an empty name. The walk may also
    // stop at an inner object, which Keys does not list.
    const Json* node = &defaults_;
    for (size_t start = 0; start <= key.size();) {
        const size_t end = std::min(key.find('.', start), key.size());
        if (!node->is_object()) return nullptr;
        const auto it = node->find(std::string(key.substr(start, end - start)));
        if (it == node->end()) return nullptr;
        node = &*it;
        start = end + 1;
    }
    return node;
}

OverrideCheck::Result OverrideCheck::Check(std::string_view assignment) const {
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return {"", std::string("\"").append(assignment).append("\" is not of the form key=value")};
    const std::string key(assignment.substr(0, equals));
    const std::string text(assignment.substr(equals + 1));
    const Json* defaultValue = Find(key);
    if (!defaultValue) {
        std::string known;
        for (const std::string& k : Keys()) known += "\n  " + k;
        return {"", "unknown setting \"" + key + "\"; the settings are:" + known};
    }
    // Text that is not JSON gives a discarded value, which is of no kind, so Mismatch refuses it
    // for flags, numbers, objects and arrays.
    const Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // For a text default, 8080 becomes "8080" in quotes, while an already quoted "8080" passes
    // unchanged. Invalid UTF-8 is replaced, because dump would otherwise throw.
    if (defaultValue->is_string() || defaultValue->is_null()) {
        // A text as the user typed it, unless it was already written as a JSON string.
        return {key + "=" + (value.is_string() ? text : Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)), ""};
    }
    if (const std::string wanted = Mismatch(*defaultValue, value); !wanted.empty())
        return {"", "\"" + key + "\" wants " + wanted + " (got \"" + text + "\")"};
    return {key + "=" + text, ""};
}

std::vector<std::string> OverrideCheck::Keys() const {
    std::vector<std::string> keys;
    CollectLeaves(defaults_, "", keys);
    return keys;
}
