#include "app/records/SequinJsonOwnResponse.h"

#include "app/records/JsonFields.h"

SequinJson SequinJsonOwnResponse::ConvertTo() const {
    SequinJson out;
    out.ID = ID;
    out.Type = Type;
    out.Name = Name;
    out.ShapeName = ShapeName;
    out.Icon = Icon;
    out.Background = Background;
    out.Locked = Locked;
    out.FrontColor = FrontColor;
    out.BackColor = BackColor;
    out.CutoutImage = CutoutImage;
    out.BackImage = BackImage;
    out.FrontImage = FrontImage;
    return out;
}

void to_json(nlohmann::ordered_json& j, const SequinJsonOwnResponse& s) {
    to_json(j, static_cast<const SequinJson&>(s));
    j["_id"] = s._id;
}

void from_json(const nlohmann::ordered_json& j, SequinJsonOwnResponse& s) {
    from_json(j, static_cast<SequinJson&>(s));
    JsonFields::Read(j, "_id", s._id);
}
