#pragma once
// Strict reading of decrypted request bodies. The records' own readers are tolerant (a value of
// the wrong type keeps the default), which suits the app's stored data; a request whose values
// have the wrong types is refused here instead, so that nothing half-read is stored.
#include "app/records/Rating.h"
#include "app/records/SequinJson.h"
#include "server/storage/ServerStore.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BodyReader {
public:
    using Json = nlohmann::ordered_json;

    // The whole text must be one JSON value (blanks around it allowed), nested at most a few
    // levels deep; its cost is linear in its length.
    static std::optional<Json> Parse(std::string_view text);
    // The text value of key in an object.
    static std::optional<std::string> Text(const Json& body, std::string_view key);
    // A design with a non-empty ID whose keys all have the types of the record.
    static std::optional<SequinJson> Design(const Json& body);
    // The statistics array; entries that count nothing (the app's placeholder) are left out.
    static std::optional<std::vector<PlayCount>> Plays(const Json& body);
    // One to five stars, with optional comment and rating group (empty when missing).
    static std::optional<::Rating> StarRating(const Json& body);

    // True when every key of given that canonical also has holds the same kind of value
    // (numbers of any form count as one kind), objects compared key by key.
    static bool SameShape(const Json& given, const Json& canonical);
};
