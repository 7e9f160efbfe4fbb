#pragma once
// Expands the catalogue source into the catalogue text that the app reads: a catalogue answer
// with status 200 whose categories, entries and designs carry every key of the content
// records, in their declaration order.
#include <nlohmann/json.hpp>

#include "tools/assetgen/DesignCatalogue.h"

class CatalogueWriter {
public:
    static nlohmann::ordered_json Write(const DesignCatalogue& catalogue);

private:
    static nlohmann::ordered_json Category(const SourceCategory& category, const std::string& created);
    static nlohmann::ordered_json Entry(const SourceDesign& design, const SourceCategory& category,
                                        const std::string& created);
    static nlohmann::ordered_json Design(const SourceDesign& design, const SourceCategory& category);
    static nlohmann::ordered_json Color(const HexColor& color);
    // A stable 24-digit hexadecimal record id in the style of the server's ids.
    static std::string RecordId(const std::string& seed);
};
