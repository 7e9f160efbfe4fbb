/*
 * Reads and writes the status and supplies the default payload. The free to_json and from_json
 * call the virtual methods, so converting through a base reference includes the fields of the
 * derived answer.
 */
#include "app/records/APIResponse.h"

#include "app/records/JsonFieldTable.h"

namespace {

constexpr JsonFieldTable kFields{JsonFieldOf<&APIResponse::status>("status")};

}  // namespace

ResponseData APIResponse::GetData() const { return std::string(); }

void APIResponse::WriteJson(nlohmann::ordered_json& j) const { kFields.Write(j, *this); }

void APIResponse::ReadJson(const nlohmann::ordered_json& j) { kFields.Read(j, *this); }

void to_json(nlohmann::ordered_json& j, const APIResponse& r) { r.WriteJson(j); }

void from_json(const nlohmann::ordered_json& j, APIResponse& r) { r.ReadJson(j); }
