#include "app/records/SequinJsonOwnResponse.h"

#include "app/records/JsonFieldTable.h"

namespace {

// After all the keys of the design.
constexpr JsonFieldTable kFields{JsonFieldOf<&SequinJsonOwnResponse::_id>("_id")};

}  // namespace

SequinJson SequinJsonOwnResponse::ConvertTo() const {
    // The whole design but for how it was opened, which keeps a new design's values.
    SequinJson out = *this;
    const SequinJson opened;
    out.category = opened.category;
    out.deafult = opened.deafult;
    out.featured = opened.featured;
    return out;
}

void to_json(nlohmann::ordered_json& j, const SequinJsonOwnResponse& s) {
    to_json(j, static_cast<const SequinJson&>(s));
    kFields.Append(j, s);
}

void from_json(const nlohmann::ordered_json& j, SequinJsonOwnResponse& s) {
    from_json(j, static_cast<SequinJson&>(s));
    kFields.Read(j, s);
}
