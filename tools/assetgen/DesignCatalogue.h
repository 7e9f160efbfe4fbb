#pragma once
// The catalogue source: categories with their designs in a compact, hand-edited form. Loading
// checks what the app relies on (unique identifiers and names, readable colours) so that a
// slip in the source stops the build instead of shipping a broken catalogue.
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/HexColor.h"

struct SourceDesign {
    std::string identifier;
    std::string name;
    HexColor front;
    HexColor back;
    std::string frontImage;
    std::string backImage;
    std::string cutout;
    std::string background;
};

struct SourceCategory {
    std::string name;
    std::string identifier;
    double viewOrder = 0;
    HexColor color;
    std::vector<SourceDesign> designs;
};

class DesignCatalogue {
public:
    static std::optional<DesignCatalogue> Parse(const std::string& text, std::string& error);
    static std::optional<DesignCatalogue> Load(const std::string& path, std::string& error);

    const std::string& Created() const { return _created; }
    const std::vector<SourceCategory>& Categories() const { return _categories; }
    const SourceDesign* Find(const std::string& identifier) const;

private:
    std::string _created;
    std::vector<SourceCategory> _categories;
};
