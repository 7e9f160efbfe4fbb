#pragma once
// An answer carrying one text; handlers receive an empty text, as for a plain status answer.
#include "app/records/APIResponse.h"

#include <optional>
#include <string>

class APISpecificImage : public APIResponse {
public:
    std::optional<std::string> data;

    void WriteJson(nlohmann::ordered_json& j) const override;
    void ReadJson(const nlohmann::ordered_json& j) override;

    friend bool operator==(const APISpecificImage& a, const APISpecificImage& b) {
        return a.status == b.status && a.data == b.data;
    }
};
