#pragma once
// A push message as the app's server delivers it: who sent it and its text.
#include <nlohmann/json_fwd.hpp>

#include <string>

struct PushMessage {
    std::string sender;
    std::string text;

    friend bool operator==(const PushMessage&, const PushMessage&) = default;
};

void to_json(nlohmann::ordered_json& j, const PushMessage& m);
void from_json(const nlohmann::ordered_json& j, PushMessage& m);
