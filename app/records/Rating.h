#pragma once
// A rating sent to the server: stars, the user's comment and the version it was given for.
#include <nlohmann/json_fwd.hpp>

#include <string>

struct Rating {
    Rating();

    int rating = 1;
    std::string msg;
    std::string rating_group;

    friend bool operator==(const Rating&, const Rating&) = default;
};

void to_json(nlohmann::ordered_json& j, const Rating& r);
void from_json(const nlohmann::ordered_json& j, Rating& r);
