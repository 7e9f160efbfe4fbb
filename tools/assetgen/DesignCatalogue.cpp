/*
 * Reads the JSON catalogue source into categories and designs and refuses it at the first entry
 * that breaks a rule. Load fetches the text and passes it to Parse, which reads each category, and
 * through it each design, and checks for duplicates once the whole tree is built. A failure
 * travels up as an empty optional with the reason in the caller's error text, so no partly read
 * catalogue is returned.
 */
#include "tools/assetgen/DesignCatalogue.h"
#include "tools/assetgen/TextFile.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using nlohmann::json;

// A missing key, a value that is not a string and an entry that is not a JSON object all give an
// empty string, so callers test required fields for emptiness and need no type checks.
std::string Text(const json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<HexColor> Color(const json& object, const char* key, const std::string& owner, std::string& error)
{
    auto color = HexColor::Parse(Text(object, key));
    if (!color)
        error = owner + ": \"" + key + "\" must be a colour written #RRGGBB";
    return color;
}

std::optional<SourceDesign> ReadDesign(const json& entry, std::string& error)
{
    SourceDesign design;
    design.identifier = Text(entry, "identifier");
    design.name = Text(entry, "name");
    if (design.identifier.empty() || design.name.empty()) {
        error = "a design needs an identifier and a name";
        return std::nullopt;
    }
    auto front = Color(entry, "front", design.identifier, error);
    auto back = Color(entry, "back", design.identifier, error);
    // Both colours are read before this test, so when both are bad the message about "back"
    // replaces the one about "front".
    if (!front || !back)
        return std::nullopt;
    design.front = *front;
    design.back = *back;
    design.frontImage = Text(entry, "frontImage");
    design.backImage = Text(entry, "backImage");
    design.cutout = Text(entry, "cutout");
    design.background = Text(entry, "background");
    return design;
}

std::optional<SourceCategory> ReadCategory(const json& entry, std::string& error)
{
    SourceCategory category;
    category.name = Text(entry, "name");
    category.identifier = Text(entry, "identifier");
    // contains has to come before the index, because operator[] on a const json must not be given
    // a missing key.
    if (category.name.empty() || category.identifier.empty() || !entry.contains("view_order") ||
        !entry["view_order"].is_number()) {
        error = "a category needs a name, an identifier and a numeric view_order";
        return std::nullopt;
    }
    category.viewOrder = entry["view_order"].get<double>();
    auto color = Color(entry, "color", category.identifier, error);
    if (!color)
        return std::nullopt;
    category.color = *color;
    const auto designs = entry.find("designs");
    if (designs == entry.end() || !designs->is_array()) {
        error = category.identifier + ": \"designs\" must be a list";
        return std::nullopt;
    }
    for (const json& item : *designs) {
        auto design = ReadDesign(item, error);
        if (!design)
            return std::nullopt;
        category.designs.push_back(std::move(*design));
    }
    return category;
}

bool CheckUnique(const std::vector<SourceCategory>& categories, std::string& error)
{
    // Both sets outlive the category loop, so designs in different categories clash too.
    std::set<std::string> identifiers;
    std::set<std::string> names;
    for (const SourceCategory& category : categories) {
        for (const SourceDesign& design : category.designs) {
            if (!identifiers.insert(design.identifier).second) {
                error = "design identifier used twice: " + design.identifier;
                return false;
            }
            // Names double as preview picture names, so two equal names would share a picture.
            if (!names.insert(design.name).second) {
                error = "design name used twice: " + design.name;
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<DesignCatalogue> DesignCatalogue::Parse(const std::string& text, std::string& error)
{
    // The last argument turns exceptions off; malformed text yields a discarded value, which the
    // next line catches.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("categories") || !root["categories"].is_array()) {
        error = "the catalogue source must be an object with a \"categories\" list";
        return std::nullopt;
    }
    DesignCatalogue catalogue;
    // Optional: without it the creation text stays empty and parsing goes on.
    catalogue._created = Text(root, "created");
    for (const json& entry : root["categories"]) {
        auto category = ReadCategory(entry, error);
        if (!category)
            return std::nullopt;
        catalogue._categories.push_back(std::move(*category));
    }
    if (!CheckUnique(catalogue._categories, error))
        return std::nullopt;
    return catalogue;
}

std::optional<DesignCatalogue> DesignCatalogue::Load(const std::string& path, std::string& error)
{
    const auto text = TextFile::Read(path, error);
    if (!text)
        return std::nullopt;
    return Parse(*text, error);
}

// The pointer refers to a design stored inside this catalogue, so it must not be used after the
// catalogue is gone; an unknown identifier gives null.
const SourceDesign* DesignCatalogue::Find(const std::string& identifier) const
{
    for (const SourceCategory& category : _categories) {
        for (const SourceDesign& design : category.designs) {
            if (design.identifier == identifier)
                return &design;
        }
    }
    return nullptr;
}
