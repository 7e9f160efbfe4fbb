#pragma once
// One entry of the catalogue. Only `name` (its preview picture), `identifier` and the design
// are read by the app; the rest is carried for the server.
#include "app/records/SequinJson.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct SequinInfo {
    std::string _id;
    std::string cat_identifier;
    std::string name;
    std::string identifier;
    std::string data;
    float use_count = 0.0f;
    bool active = false;
    std::string created;
    std::string modified;
    // A new entry has no design; one read from JSON always has one.
    std::optional<SequinJson> json;

    friend bool operator==(const SequinInfo&, const SequinInfo&) = default;
};

void to_json(nlohmann::ordered_json& j, const SequinInfo& s);
void from_json(const nlohmann::ordered_json& j, SequinInfo& s);
