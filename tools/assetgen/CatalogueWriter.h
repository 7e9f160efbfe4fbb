#pragma once
// Expands the catalogue source into the catalogue text that the app reads: a catalogue answer
// with status 200 made of the content records themselves, so it is written by their own JSON
// forms.
#include <nlohmann/json.hpp>

#include "app/records/CategoryHolder.h"
#include "tools/assetgen/DesignCatalogue.h"

class CatalogueWriter {
public:
    static nlohmann::ordered_json Write(const DesignCatalogue& catalogue);
    static CategoryHolder Catalogue(const DesignCatalogue& catalogue);

private:
    static SequinCategories Category(const SourceCategory& category, const std::string& created);
    static SequinInfo Entry(const SourceDesign& design, const SourceCategory& category, const std::string& created);
    static SequinJson Design(const SourceDesign& design, const SourceCategory& category);
    static Color ToColor(const HexColor& color);
    // A stable 24-digit hexadecimal record id in the style of the server's ids.
    static std::string RecordId(const std::string& seed);
};
