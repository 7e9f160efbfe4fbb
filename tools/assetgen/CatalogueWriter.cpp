#include "tools/assetgen/CatalogueWriter.h"

#include <cstdint>
#include <cstdio>

using nlohmann::ordered_json;

ordered_json CatalogueWriter::Write(const DesignCatalogue& catalogue)
{
    ordered_json data = ordered_json::array();
    for (const SourceCategory& category : catalogue.Categories())
        data.push_back(Category(category, catalogue.Created()));
    ordered_json root;
    root["status"] = 200;
    root["data"] = std::move(data);
    return root;
}

ordered_json CatalogueWriter::Category(const SourceCategory& category, const std::string& created)
{
    ordered_json slimes = ordered_json::array();
    for (const SourceDesign& design : category.designs)
        slimes.push_back(Entry(design, category, created));
    ordered_json out;
    out["_id"] = RecordId("category:" + category.identifier);
    out["name"] = category.name;
    out["identifier"] = category.identifier;
    out["view_order"] = category.viewOrder;
    out["active"] = true;
    out["created"] = created;
    out["modified"] = created;
    out["slimes"] = std::move(slimes);
    out["color"] = Color(category.color);
    return out;
}

ordered_json CatalogueWriter::Entry(const SourceDesign& design, const SourceCategory& category,
                                    const std::string& created)
{
    ordered_json out;
    out["_id"] = RecordId("design:" + design.identifier);
    out["cat_identifier"] = category.identifier;
    out["name"] = design.name;
    out["identifier"] = design.identifier;
    out["data"] = "";
    out["use_count"] = 0.0;
    out["active"] = true;
    out["created"] = created;
    out["modified"] = created;
    out["json"] = Design(design, category);
    return out;
}

ordered_json CatalogueWriter::Design(const SourceDesign& design, const SourceCategory& category)
{
    const bool shaped = !design.cutout.empty();
    const bool pictured = !design.frontImage.empty() || !design.backImage.empty();
    ordered_json out;
    out["category"] = category.identifier;
    out["ID"] = design.identifier;
    out["Name"] = "";
    out["FrontColor"] = Color(design.front);
    out["BackColor"] = Color(design.back);
    out["FrontImage"] = design.frontImage;
    out["BackImage"] = design.backImage;
    out["CutoutImage"] = design.cutout;
    out["Icon"] = "";
    out["Background"] = design.background;
    out["deafult"] = true;
    out["ShapeName"] = shaped ? design.cutout : "FullScreen";
    out["Type"] = shaped ? "Shape" : (pictured ? "Image" : "Color");
    out["Locked"] = false;
    out["featured"] = false;
    return out;
}

ordered_json CatalogueWriter::Color(const HexColor& color)
{
    ordered_json out;
    out["r"] = color.Channel(0);
    out["g"] = color.Channel(1);
    out["b"] = color.Channel(2);
    out["a"] = 1.0;
    return out;
}

std::string CatalogueWriter::RecordId(const std::string& seed)
{
    // Two FNV-1a passes with different offsets give 96 well-mixed bits.
    auto fnv = [&seed](std::uint64_t hash) {
        for (unsigned char c : seed) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        return hash;
    };
    const std::uint64_t a = fnv(14695981039346656037ull);
    const std::uint64_t b = fnv(0x9e3779b97f4a7c15ull);
    char text[25];
    std::snprintf(text, sizeof text, "%016llx%08llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b & 0xffffffffull));
    return text;
}
