#pragma once
// The identity carried in the header of every request.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>

struct APIsHeader {
    explicit APIsHeader(std::string deviceId = {}) : device_id(std::move(deviceId)) {}

    std::string device_id;

    friend bool operator==(const APIsHeader&, const APIsHeader&) = default;
};

void to_json(nlohmann::ordered_json& j, const APIsHeader& h);
void from_json(const nlohmann::ordered_json& j, APIsHeader& h);
