/*
 * Extends the status answer's JSON form with one optional text: the base class goes first, then
 * this class's table handles its field in the same object.
 */
#include "app/records/APISpecificImage.h"

#include "app/records/JsonFieldTable.h"

namespace {

// After the status; written as "" while absent.
constexpr JsonFieldTable kFields{JsonFieldOf<&APISpecificImage::data>("data")};

}  // namespace

void APISpecificImage::WriteJson(nlohmann::ordered_json& j) const {
    APIResponse::WriteJson(j);
    kFields.Append(j, *this);
}

void APISpecificImage::ReadJson(const nlohmann::ordered_json& j) {
    APIResponse::ReadJson(j);
    kFields.Read(j, *this);
}
