#pragma once
// The shape shared by the answers that carry a list: `data` is absent until it is read or
// assigned (written as an empty array while absent), and GetData is the answer itself.
#include "app/records/APIResponse.h"

#include <optional>
#include <vector>

template <class T>
class APIListResponse : public APIResponse {
public:
    std::optional<std::vector<T>> data;

    ResponseData GetData() const override { return this; }
    void WriteJson(nlohmann::ordered_json& j) const override;
    void ReadJson(const nlohmann::ordered_json& j) override;

    friend bool operator==(const APIListResponse& a, const APIListResponse& b) {
        return a.status == b.status && a.data == b.data;
    }
};
