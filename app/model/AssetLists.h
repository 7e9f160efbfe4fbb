#pragma once
// Fills the registry's picture arrays and the model's preview and category pictures from the
// shipped list resource "registry": {"<List>": {"folder": "...", "items": ["name", ...]}}, in
// its order. A picture that is missing or is not a PNG file is left out with a warning; the
// others are decoded when first used.
#include <string_view>

class RModel;
class WModel;

class AssetLists {
public:
    // False (with a warning) when the list resource is missing or does not parse.
    static bool Fill(WModel& registry, RModel& model, std::string_view listResource = "registry");
};
