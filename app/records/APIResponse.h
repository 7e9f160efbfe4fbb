#pragma once
// A server answer: a status (200 is success) and, in the derived answers, a `data` payload.
// GetData gives what a response handler receives: the answer itself for the list answers,
// an empty text for the others.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <variant>

class APIResponse;
using ResponseData = std::variant<std::string, const APIResponse*>;

class APIResponse {
public:
    APIResponse() = default;
    APIResponse(const APIResponse&) = default;
    APIResponse& operator=(const APIResponse&) = default;
    virtual ~APIResponse() = default;

    int status = 0;

    virtual ResponseData GetData() const;

    // The JSON form of the dynamic type: "status", then the derived answer's "data".
    virtual void WriteJson(nlohmann::ordered_json& j) const;
    virtual void ReadJson(const nlohmann::ordered_json& j);
};

void to_json(nlohmann::ordered_json& j, const APIResponse& r);
void from_json(const nlohmann::ordered_json& j, APIResponse& r);
