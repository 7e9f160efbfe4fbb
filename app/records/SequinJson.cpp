#include "app/records/SequinJson.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const SequinJson& s) {
    j = nlohmann::ordered_json::object();
    j["category"] = s.category;
    j["ID"] = s.ID;
    j["Name"] = s.Name;
    j["FrontColor"] = s.FrontColor;
    j["BackColor"] = s.BackColor;
    j["FrontImage"] = s.FrontImage;
    j["BackImage"] = s.BackImage;
    j["CutoutImage"] = s.CutoutImage;
    j["Icon"] = s.Icon;
    j["Background"] = s.Background;
    j["deafult"] = s.deafult;
    j["ShapeName"] = s.ShapeName;
    j["Type"] = s.Type;
    j["Locked"] = s.Locked;
    j["featured"] = s.featured;
}

void from_json(const nlohmann::ordered_json& j, SequinJson& s) {
    JsonFields::Read(j, "category", s.category);
    JsonFields::Read(j, "ID", s.ID);
    JsonFields::Read(j, "Name", s.Name);
    JsonFields::Read(j, "FrontColor", s.FrontColor);
    JsonFields::Read(j, "BackColor", s.BackColor);
    JsonFields::Read(j, "FrontImage", s.FrontImage);
    JsonFields::Read(j, "BackImage", s.BackImage);
    JsonFields::Read(j, "CutoutImage", s.CutoutImage);
    JsonFields::Read(j, "Icon", s.Icon);
    JsonFields::Read(j, "Background", s.Background);
    JsonFields::Read(j, "deafult", s.deafult);
    JsonFields::Read(j, "ShapeName", s.ShapeName);
    JsonFields::Read(j, "Type", s.Type);
    JsonFields::Read(j, "Locked", s.Locked);
    JsonFields::Read(j, "featured", s.featured);
}
