#pragma once
// One sequin design: its colours, face pictures, cut-out and background, named by the asset
// registry. Its JSON form is the body of a design submission.
#include "app/records/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

struct SequinJson {
    std::string category;
    std::string ID;
    std::string Name;
    Color FrontColor = Color::Blue();
    Color BackColor = Color::Red();
    std::string FrontImage;
    std::string BackImage;
    std::string CutoutImage;
    std::string Icon;
    std::string Background;
    bool deafult = false;
    std::string ShapeName;
    std::string Type = "Shape";
    bool Locked = false;
    bool featured = false;

    friend bool operator==(const SequinJson&, const SequinJson&) = default;
};

void to_json(nlohmann::ordered_json& j, const SequinJson& s);
void from_json(const nlohmann::ordered_json& j, SequinJson& s);
